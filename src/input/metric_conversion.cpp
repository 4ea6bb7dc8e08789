// Conversion of the inch-given input of a metric run.
//
// A metric deck gives most lengths in millimetres, but flange data (girth
// flanges from the deck or the database, nozzle flanges), the main nozzle
// sizes and flange diameters, the coupling diameter, the saddle dimensions
// of the process data and the outlet-pipe dimensions of a single-pass
// floating head are held in inches. They are scaled once, after the main
// nozzle sizes are known and before the first wall thickness, so that every
// design step after it works in millimetres throughout. Nominal nozzle sizes
// in the nozzle table (NS column 3) and the neck diameters (column 6) stay
// in inches; the tube data, insulation and weir distance are millimetres
// already.
#include "input/input.hpp"

namespace dorvane {
namespace {

constexpr float kMmPerInch = 25.4f;

void toMillimetres(float& inches) { inches *= kMmPerInch; }

}  // namespace

void CONVRT(State& s) {
  MAINSV& m = s.msv;
  if (m.inchInputConverted) return;  // a second conversion would scale by 25.4 twice
  m.inchInputConverted = true;

  INPCOM& in = s.inp;
  DEFLTS& d = s.dflt;

  // Main nozzle positions.
  for (int p = 1; p <= 4; ++p) toMillimetres(in.ND(p));
  for (int p = 1; p <= 4; ++p) toMillimetres(in.FD(p));

  // Flange outside diameter and length of every nozzle.
  for (int i = 1; i <= 20; ++i) {
    toMillimetres(in.NS(i, 4));
    toMillimetres(in.NS(i, 5));
  }

  // Girth flanges: thickness and length through hub.
  for (int j = 1; j <= 7; ++j) {
    toMillimetres(in.FLNG(j, 1));
    toMillimetres(in.FLNG(j, 2));
  }

  // Front and rear cover thicknesses.
  toMillimetres(in.TRPT(1));
  toMillimetres(in.TRPT(4));

  // Inside diameters given with the girth flanges.
  toMillimetres(in.DINS(3));
  toMillimetres(in.DINS(7));
  toMillimetres(in.DINS(4));
  toMillimetres(in.DINS(8));

  for (int j = 1; j <= 7; ++j) toMillimetres(in.BOLT(j));
  toMillimetres(in.GASD);

  // Saddle dimensions of the process data.
  toMillimetres(s.cal.SUPP(1));
  toMillimetres(s.cal.SUPP(2));

  toMillimetres(in.COD);

  // Outlet pipe of a single-pass floating head.
  toMillimetres(d.PIPED);
  toMillimetres(d.BELOW);
  toMillimetres(d.PIPEP);
}

}  // namespace dorvane
