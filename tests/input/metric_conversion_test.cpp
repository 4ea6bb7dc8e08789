// Conversion of the inch-given input of a metric run: every cell held in
// inches is multiplied by 25.4 exactly once, every other cell keeps its value.
#include <gtest/gtest.h>

#include <memory>

#include "input/input.hpp"

namespace dorvane {
namespace {

constexpr float kMm = 25.4f;

// Gives every numeric cell near the conversion a distinct value, so that a
// cell scaled by mistake, or a listed cell left out, shows.
void fillDistinct(State& s) {
  float v = 1.0f;
  auto next = [&v] { return v += 0.5f; };
  INPCOM& in = s.inp;
  for (int i = 1; i <= 20; ++i)
    for (int j = 1; j <= 6; ++j) in.NS(i, j) = next();
  for (int j = 1; j <= 7; ++j) {
    in.FLNG(j, 1) = next();
    in.FLNG(j, 2) = next();
    in.BOLT(j) = next();
  }
  for (int k = 1; k <= 8; ++k) {
    in.DINS(k) = next();
    in.TRPT(k) = next();
    in.T(k) = next();
  }
  for (int p = 1; p <= 4; ++p) {
    in.ND(p) = next();
    in.FD(p) = next();
  }
  for (float* x : {&in.DSHELL, &in.LE, &in.DREAR, &in.GASD, &in.PDS, &in.PDC, &in.CAS, &in.CAC, &in.SDT, &in.TDC,
                   &in.CLADC, &in.COD, &in.THETA})
    *x = next();
  CALCOM& cal = s.cal;
  for (int k = 1; k <= 15; ++k) cal.SUPP(k) = next();
  for (int k = 1; k <= 8; ++k) cal.L(k) = next();
  for (int k = 1; k <= 20; ++k) {
    cal.C(k) = next();
    cal.D(k) = next();
  }
  for (int k = 1; k <= 6; ++k) cal.DIM(k) = next();
  s.dflt.VDSIZE = next();
  s.msv.SPCIN = next();
  s.msv.SPCCEN = next();
}

// The cells in inches: nozzle flange OD and length of every row, main
// nozzle sizes and flange ODs, girth flanges and their bolts, the cover
// thicknesses, the inside diameters given with the flanges, the gasket
// diameter, the process-data saddle dimensions, the coupling and the outlet
// pipe of a single-pass floating head.
std::unique_ptr<State> expectedAfterConversion(const State& before) {
  auto converted = std::make_unique<State>(before);
  State& e = *converted;
  INPCOM& in = e.inp;
  for (int p = 1; p <= 4; ++p) {
    in.ND(p) *= kMm;
    in.FD(p) *= kMm;
  }
  for (int i = 1; i <= 20; ++i) {
    in.NS(i, 4) *= kMm;
    in.NS(i, 5) *= kMm;
  }
  for (int j = 1; j <= 7; ++j) {
    in.FLNG(j, 1) *= kMm;
    in.FLNG(j, 2) *= kMm;
    in.BOLT(j) *= kMm;
  }
  for (int k : {1, 4}) in.TRPT(k) *= kMm;
  for (int k : {3, 4, 7, 8}) in.DINS(k) *= kMm;
  in.GASD *= kMm;
  in.COD *= kMm;
  e.cal.SUPP(1) *= kMm;
  e.cal.SUPP(2) *= kMm;
  e.dflt.PIPED *= kMm;
  e.dflt.BELOW *= kMm;
  e.dflt.PIPEP *= kMm;
  return converted;
}

template <typename Table>
void expectSame(const Table& actual, const Table& expected, int n, const char* name) {
  for (int k = 0; k < n; ++k) EXPECT_EQ(actual.data()[k], expected.data()[k]) << name << " storage position " << k;
}

void expectSameCells(const State& a, const State& e) {
  expectSame(a.inp.NS, e.inp.NS, 120, "NS");
  expectSame(a.inp.FLNG, e.inp.FLNG, 14, "FLNG");
  expectSame(a.inp.BOLT, e.inp.BOLT, 7, "BOLT");
  expectSame(a.inp.DINS, e.inp.DINS, 8, "DINS");
  expectSame(a.inp.TRPT, e.inp.TRPT, 8, "TRPT");
  expectSame(a.inp.T, e.inp.T, 8, "T");
  expectSame(a.inp.ND, e.inp.ND, 4, "ND");
  expectSame(a.inp.FD, e.inp.FD, 4, "FD");
  expectSame(a.cal.SUPP, e.cal.SUPP, 15, "SUPP");
  expectSame(a.cal.L, e.cal.L, 8, "L");
  expectSame(a.cal.C, e.cal.C, 20, "C");
  expectSame(a.cal.D, e.cal.D, 20, "D");
  expectSame(a.cal.DIM, e.cal.DIM, 6, "DIM");
  const float INPCOM::*scalars[] = {&INPCOM::DSHELL, &INPCOM::LE,  &INPCOM::DREAR, &INPCOM::GASD, &INPCOM::PDS,
                                    &INPCOM::PDC,    &INPCOM::CAS, &INPCOM::CAC,   &INPCOM::SDT,  &INPCOM::TDC,
                                    &INPCOM::CLADC,  &INPCOM::COD, &INPCOM::THETA};
  for (auto member : scalars) EXPECT_EQ(a.inp.*member, e.inp.*member);
  EXPECT_EQ(a.dflt.PIPEP, e.dflt.PIPEP);
  EXPECT_EQ(a.dflt.BELOW, e.dflt.BELOW);
  EXPECT_EQ(a.dflt.PIPED, e.dflt.PIPED);
  EXPECT_EQ(a.dflt.VDSIZE, e.dflt.VDSIZE);
  EXPECT_EQ(a.msv.SPCIN, e.msv.SPCIN);
  EXPECT_EQ(a.msv.SPCCEN, e.msv.SPCCEN);
}

TEST(CONVRT, ScalesEveryInchGivenCellOnceAndNothingElse) {
  auto s = std::make_unique<State>();
  s->msv.UC = 1;
  fillDistinct(*s);
  const auto expected = expectedAfterConversion(*s);
  CONVRT(*s);
  expectSameCells(*s, *expected);

  // A second call in the same run must not scale again.
  CONVRT(*s);
  expectSameCells(*s, *expected);
}

TEST(CONVRT, KnownValuesOfAMetricRun) {
  auto s = std::make_unique<State>();
  s->msv.UC = 1;
  s->inp.FLNG(3, 1) = 1.5f;  // a 1.5 in girth flange from the database
  s->inp.BOLT(2) = 0.75f;    // a 3/4 in bolt from card 208
  CONVRT(*s);
  EXPECT_FLOAT_EQ(s->inp.FLNG(3, 1), 38.1f);
  EXPECT_FLOAT_EQ(s->inp.BOLT(2), 19.05f);
  // The outlet pipe starts every run at 3, 12 and 6 in.
  EXPECT_FLOAT_EQ(s->dflt.PIPEP, 76.2f);
  EXPECT_FLOAT_EQ(s->dflt.BELOW, 304.8f);
  EXPECT_FLOAT_EQ(s->dflt.PIPED, 152.4f);
}

}  // namespace
}  // namespace dorvane
