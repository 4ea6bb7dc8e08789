// Standard weld-neck nozzle flanges. Expected dimensions are the ANSI B16.5
// weld-neck rows of the built-in table (outside diameter, length through
// hub) and standard pipe outside diameters for the neck.
#include "input/nozzle_flanges.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.hpp"
#include "input/input.hpp"

namespace dorvane {
namespace {

TEST(RATING, RatingNumberAndClassColumn) {
  struct Case {
    const char* text;
    int32_t IRAT, ICL;
  };
  const Case cases[] = {
      {"150#", 150, 2},   {"150 #", 150, 2},   {"300#", 300, 3}, {"300 #", 300, 3},   {"600#", 600, 4},
      {"600 #", 600, 4},  {"900#", 900, 5},    {"900 #", 900, 5}, {"1500#", 1500, 6}, {"1500 #", 1500, 6},
      {" 150#", 0, 0},    {"150  #", 0, 0},    {"150", 0, 0},     {"2500#", 0, 0},    {"", 0, 0},
      {"150LB", 0, 0},
  };
  for (const Case& c : cases) {
    const NozzleRating r = RATING(Text6(c.text));
    EXPECT_EQ(r.IRAT, c.IRAT) << "'" << c.text << "'";
    EXPECT_EQ(r.ICL, c.ICL) << "'" << c.text << "'";
  }
}

struct FlangeCase {
  int32_t IRAT;
  float SIZE;
  const char* faceIn;
  const char* faceOut;
  bool STD, FOUND;
  float NECKOD, FLGOD, FLGTHK;
};

TEST(FNSIZE, FlangeDimensionsAcrossTheTable) {
  const FlangeCase cases[] = {
      // Class 150, 4 in: table row 4 in; neck is 4 in pipe, 4.5 OD.
      {150, 4.0f, "RF", "RF", true, true, 4.5f, 9.0f, 3.0f},
      // Class 600 raised face adds the 1/4 in face to the hub length; flat face does not.
      {600, 4.0f, "RF", "RF", true, true, 4.5f, 10.75f, 4.25f},
      {600, 4.0f, "FF", "FF", true, true, 4.5f, 10.75f, 4.0f},
      // First and last rows; 1/2 in has no pipe OD in the pipe table.
      {150, 0.5f, "RF", "RF", true, true, 0.0f, 3.5f, 1.875f},
      {300, 24.0f, "RF", "RF", true, true, 24.0f, 36.0f, 6.625f},
      {300, 1.25f, "FF", "FF", true, true, 1.66f, 5.25f, 2.5625f},
      // Facing texts are normalised by their first character.
      {300, 0.75f, "FLAT", "FF", true, true, 0.0f, 4.625f, 2.25f},
      {600, 2.5f, "XX", "RF", true, true, 2.875f, 7.5f, 3.375f},
      {150, 4.0f, "", "RF", true, true, 4.5f, 9.0f, 3.0f},
      {150, 4.0f, "rf", "RF", true, true, 4.5f, 9.0f, 3.0f},
      // Stub ends: the pipe stands in for the flange.
      {150, 4.0f, "STUB", "STUB", true, true, 4.5f, 4.5f, 0.0f},
      {600, 0.75f, "SLIPON", "STUB", true, true, 0.75f, 0.75f, 0.0f},
      {300, 7.0f, "STUB", "STUB", true, true, 7.0f, 7.0f, 0.0f},
      // Sizes the table does not hold: no dimensions; the neck is the pipe's if any.
      {300, 4.5f, "RF", "RF", true, false, 0.0f, 0.0f, 0.0f},
      {300, 22.0f, "RF", "RF", true, false, 22.0f, 0.0f, 0.0f},
      {150, 0.25f, "RF", "RF", true, false, 0.0f, 0.0f, 0.0f},
      {150, 0.0f, "RF", "RF", true, false, 0.0f, 0.0f, 0.0f},
      // Ratings outside the table's classes, stub ends included.
      {900, 4.0f, "RF", "RF", false, false, 0.0f, 0.0f, 0.0f},
      {0, 4.0f, "STUB", "STUB", false, false, 0.0f, 0.0f, 0.0f},
  };
  for (const FlangeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.IRAT) + "# size " + std::to_string(c.SIZE) + " '" + c.faceIn + "'");
    Text6 face = c.faceIn;
    const NozzleFlange f = FNSIZE(c.IRAT, c.SIZE, face);
    EXPECT_EQ(face.trimmed(), c.faceOut);
    EXPECT_EQ(f.STD, c.STD);
    EXPECT_EQ(f.FOUND, c.FOUND);
    EXPECT_FLOAT_EQ(f.NECKOD, c.NECKOD);
    EXPECT_FLOAT_EQ(f.FLGOD, c.FLGOD);
    EXPECT_FLOAT_EQ(f.FLGTHK, c.FLGTHK);
  }
}

// Main nozzles of 4, 6, 8 and 10 in, class 150 raised face, no flange data.
void presetNozzles(State& s) {
  static constexpr const char* kMarks[4] = {"T1", "T2", "S1", "S2"};
  static constexpr float kSizes[4] = {4.0f, 6.0f, 8.0f, 10.0f};
  s.dflt.TSHELL = "E";
  for (int i = 1; i <= 4; ++i) {
    s.inp.NS(i, 1) = 1.0f;
    s.inp.NS(i, 3) = kSizes[i - 1];
    s.inp.ND1(i, 1) = kMarks[i - 1];
    s.inp.ND1(i, 2) = "150#";
    s.inp.ND1(i, 3) = "RF";
  }
}

TEST(PUTNS, CompletesMissingFlangeDataAndKeepsGivenFlanges) {
  State s;
  presetNozzles(s);
  // T2: only the outside diameter given, not a consistent flange: both replaced.
  s.inp.NS(2, 4) = 12.0f;
  // S1: both given on the deck: kept, with its neck diameter.
  s.inp.NS(3, 4) = 14.0f;
  s.inp.NS(3, 5) = 4.5f;
  s.inp.NS(3, 6) = 99.0f;
  s.inp.ND1(3, 3) = "XX";
  // S2 flat face in 300#.
  s.inp.ND1(4, 2) = "300 #";
  s.inp.ND1(4, 3) = "F";
  int32_t ISEV = kIsevOk;
  PUTNS(s, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);

  struct Row {
    float od, length, neck;
  };
  const Row expected[4] = {
      {9.0f, 3.0f, 4.5f},        // 4 in class 150
      {11.0f, 3.5f, 6.625f},     // 6 in class 150
      {14.0f, 4.5f, 99.0f},      // as given
      {17.5f, 4.625f, 10.75f},   // 10 in class 300
  };
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(s.inp.NS(k, 4), expected[k - 1].od);
    EXPECT_EQ(s.inp.NS(k, 5), expected[k - 1].length);
    EXPECT_FLOAT_EQ(s.inp.NS(k, 6), expected[k - 1].neck);
  }
  EXPECT_EQ(s.inp.ND1(3, 3).trimmed(), "XX");  // not looked up, so not normalised
  EXPECT_EQ(s.inp.ND1(4, 3).trimmed(), "FF");
}

TEST(PUTNS, ShellNozzleCountsOfDoubleSplitAndDividedFlow) {
  struct Case {
    const char* shell;
    float inletsIn, inlets, outlets;
  };
  const Case cases[] = {
      {"H", 1.0f, 2.0f, 2.0f}, {"J", 1.0f, 1.0f, 2.0f}, {"J", 2.0f, 2.0f, 1.0f}, {"E", 1.0f, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    State s;
    presetNozzles(s);
    s.dflt.TSHELL = c.shell;
    s.inp.NS(3, 1) = c.inletsIn;
    int32_t ISEV = kIsevOk;
    PUTNS(s, ISEV);
    EXPECT_EQ(s.inp.NS(3, 1), c.inlets) << c.shell;
    EXPECT_EQ(s.inp.NS(4, 1), c.outlets) << c.shell;
  }
}

TEST(PUTNS, KettleThirdNozzleIsCompletedOnlyWhenItExists) {
  State s;
  presetNozzles(s);
  s.dflt.TSHELL = "K";
  s.inp.ND1(5, 2) = "300#";
  s.inp.ND1(5, 3) = "RF";
  s.inp.NS(5, 3) = 3.0f;
  int32_t ISEV = kIsevOk;
  PUTNS(s, ISEV);
  EXPECT_EQ(s.inp.NS(5, 4), 0.0f);  // a vent row of a kettle without S3: left alone

  s.inp.NS(5, 1) = 1.0f;
  PUTNS(s, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_EQ(s.inp.NS(5, 4), 8.25f);   // 3 in class 300
  EXPECT_EQ(s.inp.NS(5, 5), 3.125f);
  EXPECT_FLOAT_EQ(s.inp.NS(5, 6), 3.5f);
}

TEST(PUTNS, UnsupportedRatingStopsAtTheFirstFailingRow) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  presetNozzles(s);
  s.inp.ND1(2, 1) = "N2";
  s.inp.ND1(2, 2) = "900#";
  s.inp.ND1(3, 2) = "1500#";  // also wrong, never reached
  int32_t ISEV = kIsevWarning;
  PUTNS(s, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);

  const std::vector<std::string> expected = {
      " " + std::string(79, '-'),
      " ERROR: FATAL ERROR IN PUTNS - EXECUTION TERMINATED",
      " -----  channel NOZZLE N2     INCORRECT RATING SPECIFIED: 900#",
  };
  EXPECT_EQ(host.report(), expected);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text,
            "Dorvane error: Incorrect rating specified for channel nozzle.  The mark is N2 and the rating is 900#.  "
            "The nozzle flange table takes the ratings 150#, 300# and 600#.");
  EXPECT_EQ(entries[0].number, 15031);
  EXPECT_EQ(entries[0].severity, 1);

  EXPECT_EQ(s.inp.NS(1, 4), 9.0f);  // the row before keeps its completed values
  EXPECT_EQ(s.inp.NS(3, 4), 0.0f);  // the rows after are not looked at
}

// The rating is judged before the size, also for a stub end without one.
TEST(PUTNS, UnsupportedRatingOfAStubEndWithoutSizeIsARatingError) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  presetNozzles(s);
  s.inp.NS(3, 3) = 0.0f;
  s.inp.ND1(3, 2) = "900#";
  s.inp.ND1(3, 3) = "STUB";
  int32_t ISEV = kIsevOk;
  PUTNS(s, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, 15031);
}

TEST(PUTNS, SizeOutsideTheTableGivesTheNonStandardSizeBlock) {
  struct Case {
    const char* shell;
    int row;
    float size;
    const char* sizeField;
    const char* message;
    const char* facing = "RF";
    bool flangeGiven = false;  // flange diameter and length given on the deck
  };
  const Case cases[] = {
      {"E", 3, 4.5f, "    4.500",
       "Dorvane error: The size of the shell   inlet  nozzle is outside the range supported by the nozzle "
       "flange selection table."},
      {"E", 4, 0.0f, "    0.000",
       "Dorvane error: The size of the shell   outlet nozzle must be specified for the Dorvane calculation."},
      {"E", 1, 22.0f, "   22.000",
       "Dorvane error: The size of the channel inlet  nozzle is outside the range supported by the nozzle "
       "flange selection table."},
      {"K", 5, 7.0f, "    7.000",
       "Dorvane error: The size of the shell   liquid nozzle is outside the range supported by the nozzle "
       "flange selection table."},
      // Without a size there is no nozzle, whatever its flange: a stub end
      // (which would be its own pipe) and a flange given on the deck (which
      // skips the table) are refused like the raised face.
      {"E", 3, 0.0f, "    0.000",
       "Dorvane error: The size of the shell   inlet  nozzle must be specified for the Dorvane calculation.", "STUB"},
      {"E", 2, 0.0f, "    0.000",
       "Dorvane error: The size of the channel outlet nozzle must be specified for the Dorvane calculation.", "RF",
       true},
      {"K", 5, 0.0f, "    0.000",
       "Dorvane error: The size of the shell   liquid nozzle must be specified for the Dorvane calculation.", "STUB"},
      {"K", 5, 0.0f, "    0.000",
       "Dorvane error: The size of the shell   liquid nozzle must be specified for the Dorvane calculation.", "RF",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    testing::HostFixture host;
    host.openReport();
    State& s = *host.state;
    presetNozzles(s);
    s.dflt.TSHELL = c.shell;
    s.inp.NS(5, 1) = 1.0f;
    s.inp.ND1(5, 1) = "S3";
    s.inp.ND1(5, 2) = "150#";
    s.inp.NS(c.row, 3) = c.size;
    s.inp.ND1(c.row, 3) = c.facing;
    if (c.flangeGiven) {
      s.inp.NS(c.row, 4) = 11.0f;
      s.inp.NS(c.row, 5) = 3.5f;
    }
    int32_t ISEV = kIsevOk;
    PUTNS(s, ISEV);
    EXPECT_EQ(ISEV, kIsevFatal);

    const std::string rule = " " + std::string(79, '-');
    const std::string mark = s.inp.ND1(c.row, 1).str();
    const std::string side = c.row <= 2 ? "channel" : "shell  ";
    std::vector<std::string> expected = {
        rule,
        " ERROR: FATAL ERROR IN PUTNS - EXECUTION TERMINATED",
        " -----  " + side + " NOZZLE " + mark + " INCORRECT SIZE SPECIFIED: " + c.sizeField,
    };
    if (c.flangeGiven) {
      // The flange is there; the size is what the deck lacks. The kettle's
      // third nozzle takes its size on card 226 and its flange on card 227.
      const bool third = c.row == 5;
      expected.push_back(std::string("        THE NOMINAL SIZE MUST BE GIVEN ON CARD ") + (third ? "226" : "216") +
                         ": THE FLANGE OD");
      expected.push_back(std::string("        AND LENGTH GIVEN ON CARD ") + (third ? "227" : "217") +
                         " DO NOT TAKE ITS PLACE");
    } else {
      expected.insert(expected.end(), {"        THIS IS NOT A STANDARD ANSI WELD-NECK FLANGE", "",
                                       "        IT IS OK TO USE NON-STANDARD SIZES HOWEVER WITH",
                                       "        NON-STANDARD NOMINAL FLANGE SIZES NEED TO DEFINE",
                                       "        FLANGE OD AND LENGTH ON CARD 217"});
    }
    expected.push_back(rule);
    EXPECT_EQ(host.report(), expected);
    const auto& entries = host.unit.messageList().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, c.message);
    EXPECT_EQ(entries[0].number, 15032);
    EXPECT_EQ(entries[0].severity, 1);
  }
}

}  // namespace
}  // namespace dorvane
