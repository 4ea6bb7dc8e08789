// Nominal diameters, the minimum diameters of the flange database, and the
// design conditions turned into psi and deg F.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

struct DiameterCheck {
  testing::HostFixture host;
  int32_t NOMID = -1;
  int32_t NOMSB = -1;
  int32_t ISEV = kIsevOk;

  DiameterCheck(int32_t UC, float DSHELL, const char* TSHELL, const char* TREAR, float kettle = 0.0f) {
    host.openReport();
    INPCOM& in = host.state->inp;
    in.DSHELL = DSHELL;
    in.DINS(5) = kettle;
    in.PDS = 10.546f;
    in.PDC = 12.0f;
    in.SDT = 343.33f;
    in.TDC = -20.0f;
    CHKIDM(host.state->io, in, UC, Text1(TSHELL), Text1(TREAR), NOMID, NOMSB, ISEV);
  }
  std::vector<int> numbers() {
    std::vector<int> n;
    for (const auto& m : host.unit.messageList().entries()) n.push_back(m.number);
    return n;
  }
};

TEST(CHKIDM, NominalDiametersAndMinimums) {
  struct Case {
    const char* what;
    int32_t UC;
    float DSHELL;
    const char* TSHELL;
    const char* TREAR;
    float kettle;
    int32_t NOMID;
    int32_t NOMSB;  // -1: not set (rear head other than S)
    std::vector<int> messages;
  };
  const Case cases[] = {
      {"7.5 in rounds up to the minimum", 0, 7.5f, "E", "T", 0.0f, 8, -1, {}},
      {"7.49 in is 7 in", 0, 7.49f, "E", "T", 0.0f, 7, -1, {15010}},
      {"190 mm is 7.48 in", 1, 190.0f, "E", "T", 0.0f, 7, -1, {15010}},
      {"203.2 mm is 8 in", 1, 203.2f, "E", "M", 0.0f, 8, -1, {}},
      {"bonnet 4 in over the shell", 0, 40.0f, "E", "S", 0.0f, 40, 44, {}},
      {"shell and bonnet both small", 0, 7.4f, "E", "S", 0.0f, 7, 11, {15010, 15011}},
      {"metric bonnet 401.6 mm to 402", 1, 300.0f, "E", "S", 0.0f, 12, 16, {}},
      {"kettle one inch over the bundle", 0, 25.0f, "K", "T", 26.0f, 25, -1, {}},
      {"kettle rounds to the shell", 0, 25.0f, "K", "T", 25.4f, 25, -1, {15012}},
      {"kettle diameter absent", 0, 25.0f, "K", "U", 0.0f, 25, -1, {15012}},
      {"all three refusals", 0, 7.0f, "K", "S", 6.0f, 7, 11, {15010, 15011, 15012}},
      {"a diameter beyond any integer", 0, 1.0e30f, "E", "T", 0.0f, INT32_MAX, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DiameterCheck run(c.UC, c.DSHELL, c.TSHELL, c.TREAR, c.kettle);
    EXPECT_EQ(run.NOMID, c.NOMID);
    EXPECT_EQ(run.NOMSB, c.NOMSB);
    EXPECT_EQ(run.numbers(), c.messages);
    EXPECT_EQ(run.ISEV, c.messages.empty() ? kIsevOk : kIsevFatal);
  }
  DiameterCheck metric(1, 300.0f, "E", "S");
  EXPECT_EQ(metric.host.state->inp.DREAR, 402.0f);
  DiameterCheck inch(0, 7.4f, "E", "S");
  EXPECT_FLOAT_EQ(inch.host.state->inp.DREAR, 11.4f);
}

TEST(CHKIDM, ShellBelowMinimumBlock) {
  DiameterCheck run(0, 7.49f, "E", "T");
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      " ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - NOMINAL  ID",
      "  -----  SPECIFIED AS 7.490    in IS LESS THAN ALLOWABLE MINIMUM",
      "         ***** EXECUTION TERMINATED *****",
  };
  EXPECT_EQ(run.host.report(), expected);
  const auto& m = run.host.unit.messageList().entries();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].severity, 1);
  EXPECT_EQ(m[0].text,
            "Dorvane error: NOMINAL  inside diameter specified as  7.490     in which is less than the "
            "allowable minimum.");
  // Refused: the design conditions stay as the deck gave them.
  EXPECT_EQ(run.host.state->inp.PDS, 10.546f);
}

TEST(CHKIDM, MetricRefusalAddsTheOldInputHint) {
  DiameterCheck run(1, 250.0f, "E", "S");  // bonnet 351.6 mm = 13.8 in passes; shell 250 mm = 9.8 in passes
  EXPECT_EQ(run.ISEV, kIsevOk);

  DiameterCheck small(1, 190.0f, "E", "S");  // shell 7.48 in, bonnet 291.6 -> 292 mm = 11.5 in
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      " ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - NOMINAL  ID",
      "  -----  SPECIFIED AS 190.0    mm IS LESS THAN ALLOWABLE MINIMUM",
      "         ***** EXECUTION TERMINATED *****",
      " -------------------------------------------------------------------------------",
      " ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - S-BONNET ID",
      "  -----  SPECIFIED AS 292.0    mm IS LESS THAN ALLOWABLE MINIMUM",
      "         ***** EXECUTION TERMINATED *****",
      "",
      " POSSIBLE CAUSE OF THE ABOVE ERROR(S) MIGHT BE AN OLD METRIC",
      " INPUT FILE WHICH IS ATTEMPTED WITH THIS VERSION OF PROGRAM.",
      " IF THIS IS THE CASE THEN THE SOLUTION IS TO LOAD THIS INPUT",
      " FILE INTO THE CURRENT VERSION PRE-PROCESSOR AND SAVING IT",
      " WITHOUT MAKING ANY CHANGES ... THIS ACTION SHOULD RESET ALL",
      " INPUT DATA TO BE CONSISTENT WITH CURRENT EXECUTION MODULE",
  };
  EXPECT_EQ(small.host.report(), expected);
  const auto& m = small.host.unit.messageList().entries();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].number, 15011);
  EXPECT_EQ(m[1].text,
            "Dorvane error: S-BONNET inside diameter specified as  292.0     mm which is less than the "
            "allowable minimum.");
}

TEST(CHKIDM, KettleBlock) {
  DiameterCheck run(0, 25.0f, "K", "T", 25.4f);
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      "  ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - KETTLE ID",
      "  -----  SPECIFIED AS 25.40    IS LESS THEN CHANNEL ID OF 25.00",
      "         ***** EXECUTION TERMINATED *****",
  };
  EXPECT_EQ(run.host.report(), expected);
  const auto& m = run.host.unit.messageList().entries();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].text,
            "Dorvane error: Kettle inside diameter specified as  25.40     which is less than channel "
            "inside diameter of  25.00");
}

TEST(CHKIDM, MetricDesignConditionsBecomePsiAndDegF) {
  // 10.546 kg/sq cm x 14.2233 = 149.999 psi -> 150.00; 12 -> 170.68;
  // 343.33 C x 1.8 + 32 = 649.99 F -> 650; -20 C = -4 F exactly.
  DiameterCheck run(1, 610.0f, "E", "M");
  ASSERT_EQ(run.ISEV, kIsevOk);
  const INPCOM& in = run.host.state->inp;
  EXPECT_FLOAT_EQ(in.PDS, 150.0f);
  EXPECT_FLOAT_EQ(in.PDC, 170.68f);
  EXPECT_FLOAT_EQ(in.SDT, 650.0f);
  EXPECT_FLOAT_EQ(in.TDC, -4.0f);
  EXPECT_TRUE(run.host.report().empty());

  // Sub-zero values round to the nearest step like positive ones.
  testing::HostFixture host;
  host.openReport();
  INPCOM& cold = host.state->inp;
  cold.DSHELL = 610.0f;
  cold.PDS = -1.0f;    // full vacuum: -14.2233 psi -> -14.22
  cold.PDC = 0.0f;
  cold.SDT = -29.0f;   // -20.2 F -> -20
  cold.TDC = -45.6f;   // -50.08 F -> -50
  int32_t NOMID = 0, NOMSB = 0, ISEV = kIsevOk;
  CHKIDM(host.state->io, cold, 1, "E", "M", NOMID, NOMSB, ISEV);
  EXPECT_FLOAT_EQ(cold.PDS, -14.22f);
  EXPECT_FLOAT_EQ(cold.PDC, 0.0f);
  EXPECT_FLOAT_EQ(cold.SDT, -20.0f);
  EXPECT_FLOAT_EQ(cold.TDC, -50.0f);

  // An inch run converts nothing.
  DiameterCheck inch(0, 25.0f, "E", "M");
  EXPECT_EQ(inch.host.state->inp.PDS, 10.546f);
  EXPECT_EQ(inch.host.state->inp.TDC, -20.0f);
}

}  // namespace
}  // namespace dorvane
