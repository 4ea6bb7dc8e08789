// Standard weld-neck nozzle flanges and the completion of the main nozzles'
// flange data.
#include "input/nozzle_flanges.hpp"

#include <array>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/rounding.hpp"
#include "input/input.hpp"

namespace dorvane {
namespace {

// WNFLG: ANSI B16.5 weld-neck flanges, inches. Per nominal size the outside
// diameter and the length through hub (raised face not included) of
// classes 150, 300 and 600, searched in this order.
struct WeldNeckRow {
  float size;
  float od150, len150;
  float od300, len300;
  float od600, len600;
};

constexpr std::array<WeldNeckRow, 20> WNFLG{{
    {0.5f, 3.5f, 1.875f, 3.75f, 2.0625f, 3.75f, 2.0625f},
    {0.75f, 3.875f, 2.0625f, 4.625f, 2.25f, 4.625f, 2.25f},
    {1.0f, 4.25f, 2.1875f, 4.875f, 2.4375f, 4.875f, 2.4375f},
    {1.25f, 4.625f, 2.25f, 5.25f, 2.5625f, 5.25f, 2.625f},
    {1.5f, 5.0f, 2.4375f, 6.125f, 2.6875f, 6.125f, 2.75f},
    {2.0f, 6.0f, 2.5f, 6.5f, 2.75f, 6.5f, 2.875f},
    {2.5f, 7.0f, 2.75f, 7.5f, 3.0f, 7.5f, 3.125f},
    {3.0f, 7.5f, 2.75f, 8.25f, 3.125f, 8.25f, 3.25f},
    {3.5f, 8.5f, 2.8125f, 9.0f, 3.1875f, 9.0f, 3.375f},
    {4.0f, 9.0f, 3.0f, 10.0f, 3.375f, 10.75f, 4.0f},
    {5.0f, 10.0f, 3.5f, 11.0f, 3.875f, 13.0f, 4.5f},
    {6.0f, 11.0f, 3.5f, 12.5f, 3.875f, 14.0f, 4.625f},
    {8.0f, 13.5f, 4.0f, 15.0f, 4.375f, 16.5f, 5.25f},
    {10.0f, 16.0f, 4.0f, 17.5f, 4.625f, 20.0f, 6.0f},
    {12.0f, 19.0f, 4.5f, 20.5f, 5.125f, 22.0f, 6.125f},
    {14.0f, 21.0f, 5.0f, 23.0f, 5.625f, 23.75f, 6.5f},
    {16.0f, 23.5f, 5.0f, 25.5f, 5.75f, 27.0f, 7.0f},
    {18.0f, 25.0f, 5.5f, 28.0f, 6.25f, 29.25f, 7.25f},
    {20.0f, 27.5f, 5.6875f, 30.5f, 6.375f, 32.0f, 7.5f},
    {24.0f, 32.0f, 6.0f, 36.0f, 6.625f, 37.0f, 8.0f},
}};

// The raised face of a class-600 flange is 1/4 in high and not part of the
// tabulated length; in classes 150 and 300 the 1/16 in face is included.
constexpr float kRaisedFace600 = 0.25f;

// Pipe outside diameter of a nominal size in inches (0 when it is none),
// odd sizes 13..23 not accepted.
float pipeOutsideDiameter(float size) {
  float od = 0.0f;
  int32_t ierr = 0;
  PIPEOD(od, size, 0, ierr, 0);
  return od;
}

constexpr int kCompletedRows = 4;  // the main nozzles T1, T2, S1, S2
constexpr int kThirdShellNozzle = 5;

// "channel" for the tube nozzles, "shell" for the shell nozzles.
Text<7> sideWord(int k) { return k <= 2 ? "channel" : "shell"; }

Text6 serviceWord(int k) {
  if (k == kThirdShellNozzle) return "liquid";
  return k % 2 == 1 ? "inlet" : "outlet";
}

void reportUnsupportedRating(State& s, int k) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(1X,'ERROR: FATAL ERROR IN PUTNS - EXECUTION TERMINATED')");
  static const fmt::Format kLine2("(1X,'-----  ',A7,' NOZZLE ',A6,' INCORRECT RATING SPECIFIED: ',A6)");
  // The message names the ratings the nozzle flange table holds, so that a
  // real class it lacks (900#, 1500#) is not taken for a typing error.
  static const fmt::Format kMessage(
      "('Dorvane error: Incorrect rating specified for ',A,1X,'nozzle.  The mark is ',A,"
      "' and the rating is ',A,'.  The nozzle flange table takes the ratings 150#, 300# and 600#.')");
  const Text<7> side = sideWord(k);
  const Text6& mark = s.inp.ND1(k, 1);
  const Text6& rating = s.inp.ND1(k, 2);
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1);
  writeReport(s.io, kLine2, {side, mark, rating});
  postMessage(s.io, Msg::NozzleRatingNotSupported, kSeverityError, kMessage,
              {side.trimmed(), mark.trimmed(), rating.trimmed()});
}

// The nozzle's size has no standard flange, or the nozzle has no size. A
// nozzle without a nominal size whose flange dimensions are given
// (`flangeGiven`) lacks the size, not the flange, so its block says that the
// size must be given instead of asking for the flange. Sizes are given on
// card 216 and flanges on card 217; the kettle's third nozzle takes cards
// 226 and 227.
void reportSizeNotInTable(State& s, int k, bool flangeGiven) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(1X,'ERROR: FATAL ERROR IN PUTNS - EXECUTION TERMINATED')");
  static const fmt::Format kLine2("(1X,'-----  ',A7,' NOZZLE ',A6,' INCORRECT SIZE SPECIFIED: ',F9.3)");
  static const fmt::Format kLine3("(1X,'       THIS IS NOT A STANDARD ANSI WELD-NECK FLANGE')");
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kLine4("(1X,'       IT IS OK TO USE NON-STANDARD SIZES HOWEVER WITH')");
  static const fmt::Format kLine5("(1X,'       NON-STANDARD NOMINAL FLANGE SIZES NEED TO DEFINE')");
  static const fmt::Format kLine6("(1X,'       FLANGE OD AND LENGTH ON CARD 217')");
  static const fmt::Format kSizeCard("(1X,'       THE NOMINAL SIZE MUST BE GIVEN ON CARD ',I3,': THE FLANGE OD')");
  static const fmt::Format kFlangeCard("(1X,'       AND LENGTH GIVEN ON CARD ',I3,' DO NOT TAKE ITS PLACE')");
  static const fmt::Format kOutsideRange(
      "('Dorvane error: The size of the ',A7,1X,A6,' nozzle ',"
      "'is outside the range supported by the nozzle flange ','selection table.')");
  static const fmt::Format kNotGiven(
      "('Dorvane error: The size of the ',A7,1X,A6,' nozzle ',"
      "'must be specified for the Dorvane calculation.')");
  const Text<7> side = sideWord(k);
  const float size = s.inp.NS(k, 3);
  const bool third = k == kThirdShellNozzle;
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1);
  writeReport(s.io, kLine2, {side, s.inp.ND1(k, 1), size});
  if (flangeGiven) {
    writeReport(s.io, kSizeCard, {third ? 226 : 216});
    writeReport(s.io, kFlangeCard, {third ? 227 : 217});
  } else {
    writeReport(s.io, kLine3);
    writeReport(s.io, kEmpty);
    writeReport(s.io, kLine4);
    writeReport(s.io, kLine5);
    writeReport(s.io, kLine6);
  }
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::NozzleSizeOutsideTable, kSeverityError, size > 0.0f ? kOutsideRange : kNotGiven,
              {side, serviceWord(k)});
}

}  // namespace

NozzleRating RATING(const Text6& TXT) {
  struct Entry {
    const char* text;
    const char* spaced;
    int32_t rating;
    int32_t classIndex;
  };
  static constexpr Entry kRatings[] = {
      {"150#", "150 #", 150, 2}, {"300#", "300 #", 300, 3},     {"600#", "600 #", 600, 4},
      {"900#", "900 #", 900, 5}, {"1500#", "1500 #", 1500, 6},
  };
  for (const Entry& e : kRatings) {
    if (TXT == e.text || TXT == e.spaced) return {e.rating, e.classIndex};
  }
  return {};
}

NozzleFlange FNSIZE(int32_t IRAT, float SIZE, Text6& FACE) {
  NozzleFlange f;
  if (!(FACE == "RF" || FACE == "FF" || FACE == "STUB")) {
    if (FACE[0] == 'F') {
      FACE = "FF";
    } else if (FACE[0] == 'S') {
      FACE = "STUB";
    } else {
      FACE = "RF";
    }
  }

  float WeldNeckRow::*od = nullptr;
  float WeldNeckRow::*length = nullptr;
  float addition = 0.0f;
  f.STD = true;
  switch (IRAT) {
    case 150:
      od = &WeldNeckRow::od150;
      length = &WeldNeckRow::len150;
      break;
    case 300:
      od = &WeldNeckRow::od300;
      length = &WeldNeckRow::len300;
      break;
    case 600:
      od = &WeldNeckRow::od600;
      length = &WeldNeckRow::len600;
      if (FACE == "RF") addition = kRaisedFace600;
      break;
    default:
      f.STD = false;
      return f;
  }

  if (FACE == "STUB") {
    // A lap-joint stub end: the pipe itself stands in for the flange.
    f.FOUND = true;
    f.FLGOD = pipeOutsideDiameter(SIZE);
    if (f.FLGOD == 0.0f) f.FLGOD = SIZE;
    f.NECKOD = f.FLGOD;
    f.FLGTHK = 0.0f;
    return f;
  }

  f.NECKOD = pipeOutsideDiameter(SIZE);
  for (const WeldNeckRow& row : WNFLG) {
    if (row.size == SIZE) {
      f.FOUND = true;
      f.FLGOD = row.*od;
      f.FLGTHK = row.*length + addition;
      break;
    }
  }
  return f;
}

void PUTNS(State& s, int32_t& ISEV) {
  auto& NS = s.inp.NS;
  auto& ND1 = s.inp.ND1;
  const Text1& shell = s.dflt.TSHELL;

  // Nozzle counts: a double split flow shell has two inlets and two outlets;
  // a divided flow shell has one nozzle in the middle and two at the ends.
  if (shell == "H") {
    NS(3, 1) = 2.0f;
    NS(4, 1) = 2.0f;
  } else if (shell == "J") {
    NS(4, 1) = NS(3, 1) == 1.0f ? 2.0f : 1.0f;
  }

  const int lastRow = shell == "K" && NS(kThirdShellNozzle, 1) == 1.0f ? kThirdShellNozzle : kCompletedRows;
  for (int k = 1; k <= lastRow; ++k) {
    // Every later step (the nozzle's pipe, its distance from the flanges,
    // its weight) works from the nominal size: a nozzle without one cannot
    // be laid out, whether its flange is a standard one, a stub end or one
    // given on the deck.
    const bool sized = NS(k, 3) > 0.0f;

    // A nozzle with both flange dimensions given keeps them; one given alone
    // is not a consistent flange and is replaced by the standard one.
    if (NS(k, 4) > 0.0f && NS(k, 5) > 0.0f) {
      if (sized) continue;
      reportSizeNotInTable(s, k, true);
      raiseFatal(ISEV);
      return;
    }

    const NozzleRating rating = RATING(ND1(k, 2));
    const NozzleFlange flange = FNSIZE(rating.IRAT, NS(k, 3), ND1(k, 3));
    // A stub end is its own pipe and always "found"; without a size there
    // is no pipe to find.
    const bool found = flange.FOUND && sized;
    NS(k, 6) = flange.NECKOD;
    if (found) {
      NS(k, 4) = flange.FLGOD;
      NS(k, 5) = flange.FLGTHK;
    }
    if (!flange.STD) {
      reportUnsupportedRating(s, k);
      raiseFatal(ISEV);
      return;
    }
    if (!found) {
      reportSizeNotInTable(s, k, false);
      raiseFatal(ISEV);
      return;
    }
  }
}

}  // namespace dorvane
