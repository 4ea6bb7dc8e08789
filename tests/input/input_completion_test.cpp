// The completion steps after the cards and their defaults: derived cells,
// the kettle's third nozzle, the checks of stresses and design pressures,
// and the two example units end to end with the shipped sample database.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "completion_fixture.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

using testing::DeckState;

const std::string kDashes = " " + std::string(79, '-');

TEST(CompleteInput, RowFiveIsTheVentWithTheShellOutletRatingAndFacing) {
  DeckState deck("AES");
  deck.s.inp.ND1(4, 2) = "300#";
  deck.s.inp.ND1(4, 3) = "RTJ";
  deck.s.inp.ND1(5, 1) = "S3";
  const float theta = deck.s.inp.THETA = 0.7f;
  deck.run();
  EXPECT_EQ(deck.s.inp.ND1(5, 1), "V1");
  EXPECT_EQ(deck.s.inp.ND1(5, 2), "300#");
  EXPECT_EQ(deck.s.inp.ND1(5, 3), "RTJ");
  EXPECT_EQ(deck.s.inp.THETA, theta);  // only a kettle sets the cone angle
}

class KettleThirdNozzle : public ::testing::Test {
 protected:
  KettleThirdNozzle() : deck("AKT") {
    deck.s.inp.NS(3, 3) = 8.0f;  // shell inlet size
    for (int k = 1; k <= 5; ++k) deck.s.inp.NS(5, k) = 99.0f;
  }
  DeckState deck;
};

TEST_F(KettleThirdNozzle, WeirWithoutCard226TakesTheShellInletSize) {
  deck.s.inp.IWEIR = 1;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevWarning);
  EXPECT_FLOAT_EQ(deck.s.inp.THETA, 0.5236f);
  const INPCOM& in = deck.s.inp;
  EXPECT_EQ(in.NS(5, 1), 1.0f);
  EXPECT_EQ(in.NS(5, 2), 180.0f);
  EXPECT_EQ(in.NS(5, 3), 8.0f);
  EXPECT_EQ(in.NS(5, 4), 0.0f);  // standard flange found later
  EXPECT_EQ(in.NS(5, 5), 0.0f);
  const std::vector<std::string> expected = {
      kDashes,
      " WARNING: WEIR PLATE WAS SPECIFIED HOWEVER DATA PERTAINING TO",
      " -------  WEIR PLATE DISTANCE AND S3 NOZZLE WAS NOT ENTERED",
      "          ON CARD 226 - ASSUMING SIZE INFORMATION FOR SHELL",
      "          S3 OUTLET NOZZLE IS SAME AS FOR INLET (S1) NOZZLE.",
      "          (ROUTINE PUTIN)",
  };
  EXPECT_EQ(deck.report(), expected);
  ASSERT_EQ(deck.messages().size(), 1u);
  EXPECT_EQ(deck.messages()[0].number, 15005);
  EXPECT_EQ(deck.messages()[0].severity, 0);
  EXPECT_EQ(deck.messages()[0].text,
            "Dorvane warning: Weir plate was specified but data pertaining to weir plate distance and S3 "
            "nozzle was not entered on car 226.  Assuming size information for shell S3 outlet nozzle is "
            "same as for inlet (S1) nozzle.");
}

TEST_F(KettleThirdNozzle, Card226WithoutWeirGivesS3Silently) {
  deck.s.msv.CARDIN(26) = true;
  deck.s.msv.CARDIN(27) = true;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_TRUE(deck.messages().empty());
  EXPECT_EQ(deck.s.inp.NS(5, 1), 1.0f);
  EXPECT_EQ(deck.s.inp.NS(5, 3), 99.0f);  // the card's size
  EXPECT_EQ(deck.s.inp.NS(5, 4), 99.0f);  // the card-227 flange
}

TEST_F(KettleThirdNozzle, Card227WithoutS3IsIgnored) {
  deck.s.msv.CARDIN(27) = true;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevWarning);
  EXPECT_EQ(deck.s.inp.NS(5, 1), 0.0f);
  EXPECT_EQ(deck.s.inp.NS(5, 4), 0.0f);
  EXPECT_EQ(deck.s.inp.NS(5, 5), 0.0f);
  const std::vector<std::string> expected = {
      kDashes,
      " WARNING: EXISTANCE OF THIRD S3 NOZZLE NOT REQUESTED HOWEVER",
      "  ------  DATA PERTAINING TO THE NOZZLE WAS SPECIFIED ON",
      "          CARD 227 - CARD IGNORED (ROUTINE PUTIN)",
  };
  EXPECT_EQ(deck.report(), expected);
  ASSERT_EQ(deck.messages().size(), 1u);
  EXPECT_EQ(deck.messages()[0].number, 15006);
  EXPECT_EQ(deck.messages()[0].text,
            "Dorvane warning: Existance of third S3 nozzle not requested however data pertaining to the "
            "nozzle was specified on card 227.  The input is ignored.");
}

TEST_F(KettleThirdNozzle, WarningKeepsAnEarlierFatalStatus) {
  deck.s.inp.IWEIR = 1;
  deck.ISEV = kIsevFatal;  // a missing card 203 or 204 before
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevFatal);
}

TEST(CompleteInput, RemovableBundleAndSinglePassFloatingHead) {
  struct Case {
    const char* tema;
    int32_t NTP;
    int32_t RBC;
    bool ONEPFH;
    int32_t IREAR;
    int32_t NTPafter;
  };
  const Case cases[] = {
      {"AES", 1, 1, true, 1, 1},   // tubes leave through the floating head
      {"AET", 1, 1, true, 1, 1},
      {"AES", 2, 1, false, 0, 2},
      {"AEU", 1, 1, false, 0, 2},  // a U-tube has two passes at least
      {"AEU", 4, 1, false, 0, 4},
      {"BEM", 1, 0, false, 0, 1},
      {"AEL", 2, 0, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tema) + " NTP " + std::to_string(c.NTP));
    DeckState deck(c.tema);
    deck.s.inp.NTP = c.NTP;
    deck.s.msv.ONEPFH = !c.ONEPFH;  // whatever was there before
    deck.run();
    EXPECT_EQ(deck.ISEV, kIsevOk);
    EXPECT_EQ(deck.s.msv.RBC, c.RBC);
    EXPECT_EQ(deck.s.msv.ONEPFH, c.ONEPFH);
    EXPECT_EQ(deck.s.msv.IREAR, c.IREAR);
    EXPECT_EQ(deck.s.inp.NTP, c.NTPafter);
  }
}

TEST(CompleteInput, RearTubeInletOnlyWhereTheTubesRunStraightThrough) {
  struct Case {
    const char* tema;
    int32_t NTP;
    int32_t request;
    const char* location;
    bool refused;
  };
  const Case cases[] = {
      {"BEM", 1, 1, "R", false},  // fixed tubesheets, one pass
      {"AES", 1, 2, "R", false},  // single-pass floating head
      {"BEM", 2, 1, "L", true},
      {"AEU", 1, 1, "L", true},   // U-tubes: raised to two passes, refused
      {"AES", 2, 1, "L", true},
      {"AES", 2, 0, "L", false},
      {"BEM", 1, -1, "L", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tema) + " NTP " + std::to_string(c.NTP) + " request " + std::to_string(c.request));
    DeckState deck(c.tema);
    deck.s.inp.NTP = c.NTP;
    deck.s.msv.IRINLT = c.request;
    deck.s.inp.ND1(1, 5) = "X";
    deck.run();
    EXPECT_EQ(deck.s.inp.ND1(1, 5), c.location);
    if (c.refused) {
      EXPECT_EQ(deck.ISEV, kIsevWarning);
      const std::vector<std::string> expected = {
          kDashes,
          " WARNING: INLET CHANNEL NOZZLE LOCATION REQUESTED FOR REAR",
          " -------  CHANNEL ON CARD 228 - THIS IS ONLY SUPPORTED ON",
          "          FIXED TUBE SHEET UNITS WITH ONE TUBE PASS",
          "          REQUEST IGNORED (ROUTINE PUTIN)",
      };
      EXPECT_EQ(deck.report(), expected);
      ASSERT_EQ(deck.messages().size(), 1u);
      EXPECT_EQ(deck.messages()[0].number, 15007);
      EXPECT_EQ(deck.messages()[0].text,
                "Dorvane warning: Inlet channel nozzle location requested for rear channel on card 228.  "
                "This is only supported on fixed tube sheet units with one tube pass.  Request ignored.");
    } else {
      EXPECT_EQ(deck.ISEV, kIsevOk);
      EXPECT_TRUE(deck.messages().empty());
    }
  }
}

TEST(CompleteInput, FirstMissingAllowableStressStopsTheRun) {
  struct Case {
    const char* what;
    float RunValues::*zeroed[2];
    int number;
    std::string text;
  };
  const Case cases[] = {
      {"tubesheet", {&RunValues::SATUB, nullptr}, 15047,
       "Dorvane error: The tubesheet allowable stress is a required entry and it must be greater than zero."},
      {"channel pipe", {&RunValues::SAPC, nullptr}, 15048,
       "Dorvane error: The channel allowable stress (pipe) is a required entry and it must be greater than zero."},
      {"channel plate", {&RunValues::SAPLC, nullptr}, 15049,
       "Dorvane error: The channel allowable stress (plate) is a required entry and it must be greater than "
       "zero."},
      {"shell pipe", {&RunValues::SAPS, nullptr}, 15050,
       "Dorvane error: The shell allowable stress (pipe) is a required entry and it must be greater than zero."},
      {"shell plate", {&RunValues::SAPLS, nullptr}, 15051,
       "Dorvane error: The shell allowable stress (plate) is a required entry and it must be greater than zero."},
      {"tubesheet and shell pipe", {&RunValues::SATUB, &RunValues::SAPS}, 15047,
       "Dorvane error: The tubesheet allowable stress is a required entry and it must be greater than zero."},
      {"channel plate before shell pipe", {&RunValues::SAPS, &RunValues::SAPLC}, 15049,
       "Dorvane error: The channel allowable stress (plate) is a required entry and it must be greater than "
       "zero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeckState deck("AES");
    deck.s.inp.DSHELL = 5.0f;  // would be refused by the diameter check, which is not reached
    for (auto member : c.zeroed) {
      if (member) deck.rv.*member = c.zeroed[1] ? 0.0f : -100.0f;
    }
    deck.run();
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    const std::vector<std::string> expected = {
        kDashes, c.text, "        ********** EXECUTION TERMINATED **********"};
    EXPECT_EQ(deck.report(), expected);
    ASSERT_EQ(deck.messages().size(), 1u);
    EXPECT_EQ(deck.messages()[0].number, c.number);
    EXPECT_EQ(deck.messages()[0].severity, 1);
    EXPECT_EQ(deck.messages()[0].text, c.text);
    EXPECT_EQ(deck.s.inp.ND1(1, 5), "");  // returned before the later steps
  }
}

TEST(CompleteInput, DesignPressureAboveTheHighestClass) {
  struct Case {
    const char* what;
    int32_t UC;
    float PDC, PDS;
    std::vector<std::string> lines;
    std::string message;
  };
  const Case cases[] = {
      {"channel 625.01 psi", 0, 625.01f, 150.0f,
       {kDashes, " ERROR: CHANNEL DESIGN PRESSURE IS  625.0", " -----  SHELL   DESIGN PRESSURE IS  150.0",
        "        MAX  ALLOWABLE  IS 625 psi (ROUTINE PUTIN)", "        ********** EXECUTION TERMINATED **********"},
       "Dorvane error: Channel design pressure is  625.0 and shell design pressure is  150.0 Maximum allowed "
       "is 625 psi."},
      {"shell 700 psi", 0, 150.0f, 700.0f,
       {kDashes, " ERROR: CHANNEL DESIGN PRESSURE IS  150.0", " -----  SHELL   DESIGN PRESSURE IS  700.0",
        "        MAX  ALLOWABLE  IS 625 psi (ROUTINE PUTIN)", "        ********** EXECUTION TERMINATED **********"},
       "Dorvane error: Channel design pressure is  150.0 and shell design pressure is  700.0 Maximum allowed "
       "is 625 psi."},
      // 44 kg/sq cm x 14.2233 = 625.83 psi.
      {"metric 44 kg/sq cm", 1, 44.0f, 10.0f,
       {kDashes, " ERROR: CHANNEL DESIGN PRESSURE IS  625.8", " -----  SHELL   DESIGN PRESSURE IS  142.2",
        "        MAX  ALLOWABLE  IS 625 psi (ROUTINE PUTIN)", "        ********** EXECUTION TERMINATED **********"},
       "Dorvane error: Channel design pressure is  625.8 and shell design pressure is  142.2 Maximum allowed "
       "is 625 psi."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeckState deck("AES");
    deck.s.msv.UC = c.UC;
    if (c.UC == 1) deck.s.inp.DSHELL = 635.0f;
    deck.s.inp.PDC = c.PDC;
    deck.s.inp.PDS = c.PDS;
    deck.run();
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    EXPECT_EQ(deck.report(), c.lines);
    ASSERT_EQ(deck.messages().size(), 1u);
    EXPECT_EQ(deck.messages()[0].number, 15008);
    EXPECT_EQ(deck.messages()[0].text, c.message);
  }

  // 625 psi exactly is the top of the highest class.
  DeckState top("AES");
  top.s.inp.PDC = 625.0f;
  top.run();
  EXPECT_EQ(top.ISEV, kIsevOk);
  EXPECT_EQ(top.s.msv.KFLNG(1), 8);
}

TEST(CompleteInput, AfterAnEarlierFatalErrorNoFlangeFileIsRead) {
  // Card 204 missing: no diameter. The checks up to the diameter check still
  // report, the flange database is not touched.
  DeckState deck("AES");
  deck.s.inp.DSHELL = 0.0f;
  deck.ISEV = kIsevFatal;
  std::filesystem::remove(deck.db.path("150PSI.DAT"));
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevFatal);
  EXPECT_EQ(deck.messageNumbers(), (std::vector<int>{15010, 15011}));
  EXPECT_EQ(deck.s.inp.ND1(5, 1), "V1");
  EXPECT_EQ(deck.s.msv.KFLNG(1), 0);
}

TEST(CompleteInput, ShellBeyondTheTableCopiesNothing) {
  DeckState deck("AEU");
  deck.s.inp.DSHELL = 90.0f;
  deck.s.inp.FLNG(1, 1) = 3.0f;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevFatal);
  EXPECT_EQ(deck.messageNumbers(), (std::vector<int>{15045}));
  EXPECT_EQ(deck.s.inp.FLNG(1, 1), 3.0f);
}

// The two example units as their decks leave the state, completed against
// the sample database under data/Trov. Expected flange values are the
// records the generator writes (tools/make_flange_data.py).
TEST(CompleteInput, InchExampleWithTheSampleDatabase) {
  DeckState deck("AES");  // examples/aes-inch.deck
  deck.s.io.APPDIR = std::string(DORVANE_SOURCE_DIR) + "/data/";
  deck.s.inp.PDS = 150.0f;  // class 2, "150PSI.DAT"
  deck.s.inp.PDC = 300.0f;  // class 4, "300PSI.DAT"
  deck.s.inp.SDT = 500.0f;
  deck.s.inp.TDC = 450.0f;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_TRUE(deck.messages().empty());
  EXPECT_TRUE(deck.report().empty());
  const INPCOM& in = deck.s.inp;
  // Flange 1: channel class, 300PSI.DAT record 25.
  EXPECT_FLOAT_EQ(in.FLNG(1, 1), 3.125f);
  EXPECT_FLOAT_EQ(in.FLNG(1, 2), 5.5625f);
  EXPECT_FLOAT_EQ(in.BOLT(1), 1.125f);
  EXPECT_FLOAT_EQ(in.TRPT(1), 2.5f);
  EXPECT_FLOAT_EQ(in.DINS(3), 34.375f);
  // Flanges 2 and 3: the higher class, the same record.
  EXPECT_FLOAT_EQ(in.FLNG(3, 1), 3.125f);
  EXPECT_FLOAT_EQ(in.DINS(4), 34.375f);
  // Flange 4: shell class 150PSI.DAT record 25, columns 7 and 8; the bolts
  // of the 29 in bonnet record.
  EXPECT_FLOAT_EQ(in.FLNG(4, 1), 2.5f);
  EXPECT_FLOAT_EQ(in.FLNG(4, 2), 4.875f);
  EXPECT_FLOAT_EQ(in.BOLT(4), 1.0f);
  // Flange 5: 150PSI.DAT record 29.
  EXPECT_FLOAT_EQ(in.FLNG(5, 1), 2.5625f);
  EXPECT_FLOAT_EQ(in.DINS(7), 36.75f);
  // Floating head: 300PSI.DAT record 25 columns 11 and 12.
  EXPECT_FLOAT_EQ(in.FLNG(7, 2), 4.5f);
  EXPECT_FLOAT_EQ(in.BOLT(7), 1.125f);
  EXPECT_FLOAT_EQ(in.GASD, 28.75f);
  EXPECT_EQ(in.FLNG(6, 1), 0.0f);
  EXPECT_EQ(in.SDT, 500.0f);  // inch run: unchanged
}

TEST(CompleteInput, MetricExampleWithTheSampleDatabase) {
  DeckState deck("BEM");  // examples/bem-metric.deck
  deck.s.io.APPDIR = std::string(DORVANE_SOURCE_DIR) + "/data";
  deck.s.msv.UC = 1;
  deck.s.inp.DSHELL = 610.0f;  // 24.02 in: record 24
  deck.s.inp.LE = 4880.0f;
  deck.s.inp.NTP = 1;
  deck.s.inp.PDS = 10.0f;      // 142.23 psi
  deck.s.inp.PDC = 12.0f;      // 170.68 psi: both class 2
  deck.s.inp.SDT = 200.0f;
  deck.s.inp.TDC = 150.0f;
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_TRUE(deck.messages().empty());
  EXPECT_TRUE(deck.report().empty());
  const INPCOM& in = deck.s.inp;
  EXPECT_FLOAT_EQ(in.PDS, 142.23f);
  EXPECT_FLOAT_EQ(in.PDC, 170.68f);
  EXPECT_FLOAT_EQ(in.SDT, 392.0f);
  EXPECT_FLOAT_EQ(in.TDC, 302.0f);
  EXPECT_EQ(deck.s.msv.RBC, 0);
  EXPECT_EQ(in.NTP, 1);
  // Flanges 2 and 5 from 150PSI.DAT record 24, still in inches.
  EXPECT_FLOAT_EQ(in.FLNG(2, 1), 2.3125f);
  EXPECT_FLOAT_EQ(in.FLNG(2, 2), 4.5f);
  EXPECT_FLOAT_EQ(in.BOLT(2), 0.875f);
  EXPECT_FLOAT_EQ(in.DINS(4), 31.125f);
  EXPECT_FLOAT_EQ(in.FLNG(5, 1), 2.3125f);
  EXPECT_FLOAT_EQ(in.DINS(7), 31.125f);
  for (int j : {1, 3, 4, 6}) EXPECT_EQ(in.FLNG(j, 1), 0.0f) << "flange " << j;
  EXPECT_EQ(in.FLNG(7, 2), 0.0f);
}

// The example decks read by PUTIN itself, against the sample database the
// command-line tool uses by default.
class ExampleDeck : public ::testing::Test {
 protected:
  void read(const std::string& name) {
    std::ifstream file(std::string(DORVANE_SOURCE_DIR) + "/examples/" + name);
    ASSERT_TRUE(file.is_open()) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    host.unit.memoryFile(5).setLines(lines);
    host.openReport();
    host.state->io.APPDIR = std::string(DORVANE_SOURCE_DIR) + "/data";
    PUTIN(*host.state, rv, ISEV);
  }
  testing::HostFixture host;
  RunValues rv;
  int32_t ISEV = kIsevOk;
};

TEST_F(ExampleDeck, InchAesDeckCompletes) {
  read("aes-inch.deck");
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(host.unit.messageList().entries().empty());
  EXPECT_TRUE(host.report().empty());
  const INPCOM& in = host.state->inp;
  // Channel 300 psi (300PSI.DAT), shell 150 psi (150PSI.DAT), record 25;
  // the bonnet record 29.
  const int32_t expectedMarks[7] = {4, 4, 4, 2, 2, 0, 4};
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(host.state->msv.KFLNG(j), expectedMarks[j - 1]) << "flange " << j;
  EXPECT_FLOAT_EQ(in.FLNG(1, 1), 3.125f);
  EXPECT_FLOAT_EQ(in.TRPT(1), 2.5f);
  EXPECT_FLOAT_EQ(in.FLNG(5, 1), 2.5625f);
  EXPECT_FLOAT_EQ(in.GASD, 28.75f);
  EXPECT_EQ(in.ND1(5, 1), "V1");
  EXPECT_EQ(in.ND1(1, 5), "L");
  EXPECT_EQ(host.state->msv.RBC, 1);
}

TEST_F(ExampleDeck, MetricBemDeckCompletes) {
  read("bem-metric.deck");
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(host.unit.messageList().entries().empty());
  EXPECT_TRUE(host.report().empty());
  const INPCOM& in = host.state->inp;
  // 10 and 12 kg/sq cm are 142.23 and 170.68 psi: class 2 on both sides.
  EXPECT_FLOAT_EQ(in.PDS, 142.23f);
  EXPECT_FLOAT_EQ(in.PDC, 170.68f);
  const int32_t expectedMarks[7] = {0, 2, 0, 0, 2, 0, 0};
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(host.state->msv.KFLNG(j), expectedMarks[j - 1]) << "flange " << j;
  // 610 mm is record 24 of 150PSI.DAT.
  EXPECT_FLOAT_EQ(in.FLNG(2, 1), 2.3125f);
  EXPECT_FLOAT_EQ(in.DINS(7), 31.125f);
  EXPECT_EQ(host.state->msv.RBC, 0);
}

}  // namespace
}  // namespace dorvane
