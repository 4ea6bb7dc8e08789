#include "host/export.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using memhost::PropertyKind;
using memhost::PropertyWrite;

// An export fixture: a result block reset as at the start of a run, which
// each test fills by hand.
class ExportTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;

  void SetUp() override {
    INIRES(s, &host.networkRef, &host.unitRef);
    host.unit.clearLogs();
  }

  float& RES(int k) { return s.res.RES(k); }

  void exportWith(int32_t isev = kIsevOk) { EXPRES(s, &host.networkRef, &host.unitRef, isev); }

  // The double writes of one key, in order.
  std::vector<PropertyWrite> writesOf(int16_t key) const {
    std::vector<PropertyWrite> out;
    for (const auto& w : host.unit.writes()) {
      if (w.kind == PropertyKind::Double && w.key == key) out.push_back(w);
    }
    return out;
  }
  std::optional<PropertyWrite> single(int16_t key, const std::string& qualifier) const {
    std::optional<PropertyWrite> found;
    int count = 0;
    for (const auto& w : writesOf(key)) {
      if (w.qualifier == qualifier) {
        found = w;
        ++count;
      }
    }
    EXPECT_LE(count, 1) << "key " << key << " [" << qualifier << "] written more than once";
    return found;
  }
  double value(int16_t key, const std::string& qualifier) const {
    auto w = single(key, qualifier);
    EXPECT_TRUE(w.has_value()) << "key " << key << " [" << qualifier << "] not written";
    return w ? w->value : std::nan("");
  }
  bool written(int16_t key, const std::string& qualifier) const { return single(key, qualifier).has_value(); }
};

TEST_F(ExportTest, NothingProducedWritesOnlyTheOverallLengthAndSupportCodes) {
  exportWith(kIsevFatal);
  std::vector<int16_t> keys;
  for (const auto& w : host.unit.writes()) keys.push_back(w.key);
  // 2550 from RES(34) = 0.0; a horizontal unit's support code 1284 = 2.
  EXPECT_EQ(keys, (std::vector<int16_t>{1284, 2550}));
  EXPECT_DOUBLE_EQ(value(2550, ""), 0.0);
  EXPECT_EQ(*host.unit.shortProperty(2552, ""), 3);  // a fatal run leaves "under way"
  auto& support = host.unit.assembly().support(0);
  EXPECT_EQ(support.shortValue(11550), 0);
  EXPECT_EQ(support.shortValue(11555), 0);
}

TEST_F(ExportTest, RunStatusFinishedOnlyUpToWarnings) {
  for (int32_t isev : {1, 3, 4, 5}) {
    host.unit.setShort(2552, "", 3);
    exportWith(isev);
    EXPECT_EQ(*host.unit.shortProperty(2552, ""), isev <= 3 ? 2 : 3) << "ISEV " << isev;
  }
}

TEST_F(ExportTest, GirthFlangesWithTheElseRule) {
  // Flange 2 (front channel at the tubesheet) given in full.
  RES(39) = 1.5f; RES(46) = 3.0f; RES(3) = 0.75f; RES(53) = 26.5f; RES(24) = 25.0f;
  // Flange 3 has a length but no thickness or bolt: it takes flange 2's.
  RES(47) = 3.25f; RES(40) = 0.0f; RES(4) = 0.000001f;
  // Flange 4 has a length and its own thickness; its bolt falls back to flange 5.
  RES(48) = 2.0f; RES(41) = 1.25f; RES(5) = UNSET; RES(6) = 0.875f; RES(42) = 1.75f; RES(27) = 24.0f;
  // Flange 1 has no length: skipped whole.
  RES(38) = 2.0f; RES(45) = 0.0f; RES(2) = 1.0f;
  // Flange 7: only a length and a bolt.
  RES(51) = 4.0f; RES(8) = 0.625f;
  exportWith();

  EXPECT_FALSE(written(11501, "1500,0,Front,Front"));
  EXPECT_FALSE(written(1505, "0,Front"));
  EXPECT_DOUBLE_EQ(value(11501, "1500,0,Front,Rear"), 1.5);
  EXPECT_DOUBLE_EQ(value(11502, "1500,0,Front,Rear"), 3.0);
  EXPECT_DOUBLE_EQ(value(11503, "1500,0,Front,Rear"), 0.75);
  EXPECT_DOUBLE_EQ(value(11507, "1500,0,Front,Rear"), 26.5);
  EXPECT_DOUBLE_EQ(value(11506, "1500,0,Front,Rear"), 25.0);
  EXPECT_DOUBLE_EQ(value(11501, "1625,0,Front"), 1.5);   // from flange 2
  EXPECT_DOUBLE_EQ(value(11502, "1625,0,Front"), 3.25);
  EXPECT_DOUBLE_EQ(value(11503, "1625,0,Front"), 0.75);  // 1E-6 counts as zero
  EXPECT_DOUBLE_EQ(value(11501, "1625,0,Rear"), 1.25);
  EXPECT_DOUBLE_EQ(value(11503, "1625,0,Rear"), 0.875);  // from flange 5
  EXPECT_DOUBLE_EQ(value(11506, "1625,0,Rear"), 24.0);
  EXPECT_FALSE(written(11501, "1500,0,Rear,Float"));     // RES(44) never produced
  EXPECT_DOUBLE_EQ(value(11502, "1500,0,Rear,Float"), 4.0);
  EXPECT_DOUBLE_EQ(value(11503, "1500,0,Rear,Float"), 0.625);

  // Each flange's rows in the order thickness, length, bolt, then the rest.
  std::vector<int16_t> order;
  for (const auto& w : host.unit.writes()) {
    if (w.qualifier == "1500,0,Front,Rear") order.push_back(w.key);
  }
  EXPECT_EQ(order, (std::vector<int16_t>{11501, 11502, 11503, 11507, 11506}));
  EXPECT_EQ(single(11502, "1625,0,Front")->unitName, "inch");
}

TEST_F(ExportTest, CoverFlangesCarryCoverThicknessAndDiameter) {
  RES(45) = 2.5f; RES(38) = 2.0f; RES(2) = 1.0f; RES(204) = 1.125f; RES(23) = 25.25f;
  RES(50) = 2.5f; RES(43) = 2.0f; RES(7) = 1.0f; RES(207) = 1.0f;
  exportWith();
  EXPECT_DOUBLE_EQ(value(1505, "0,Front"), 1.125);
  EXPECT_DOUBLE_EQ(value(1507, "0,Front"), 25.25);
  EXPECT_DOUBLE_EQ(value(11506, "1500,0,Front,Front"), 25.25);
  EXPECT_DOUBLE_EQ(value(1505, "0,Rear"), 1.0);
  EXPECT_DOUBLE_EQ(value(1507, "0,Rear"), 25.25);
}

struct PositionCase {
  int16_t p1625;
  int16_t p1533;
  // Expected writes of key 1537 after the two tube rows, as (nozzle, value).
  std::vector<std::pair<std::string, double>> shell;
};

void PrintTo(const PositionCase& c, std::ostream* os) { *os << "P1625=" << c.p1625 << " P1533=" << c.p1533; }

class NozzlePositionTest : public ExportTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(NozzlePositionTest, ShellRowsFollowTheOptionTable) {
  // XCH 10, DIM(2) 40, DIM(3) 100, DIM(4) 30: POS1 = 30, POS2 = 130.
  RES(16) = 10.0f; RES(30) = 40.0f; RES(31) = 100.0f; RES(32) = 30.0f;
  RES(100) = 4.0f;  // nominal size of the liquid outlet
  host.unit.setShort(1625, "0", GetParam().p1625);
  host.unit.setShort(1533, "0,ShellInlet", GetParam().p1533);
  exportWith();
  auto rows = writesOf(1537);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].qualifier, "0,TubeInlet");
  EXPECT_DOUBLE_EQ(rows[0].value, -10.0);
  EXPECT_EQ(rows[1].qualifier, "0,TubeOutlet");
  EXPECT_DOUBLE_EQ(rows[1].value, -10.0);
  std::vector<std::pair<std::string, double>> shell;
  for (std::size_t i = 2; i < rows.size(); ++i) shell.emplace_back(rows[i].qualifier, rows[i].value);
  EXPECT_EQ(shell, GetParam().shell);
}

INSTANTIATE_TEST_SUITE_P(
    OptionTable, NozzlePositionTest,
    ::testing::Values(
        PositionCase{0, 3, {{"0,ShellInlet", 30.0}, {"0,ShellOutlet", 130.0}}},
        PositionCase{0, 7, {{"0,ShellOutlet", 30.0}, {"0,ShellInlet", 130.0}}},
        PositionCase{0, 1, {{"0,ShellInlet", 30.0}, {"0,ShellInlet", 130.0}}},
        PositionCase{1, 0, {{"0,ShellInlet", 30.0}, {"0,ShellOutlet", 30.0}}},
        PositionCase{7, 3, {{"0,ShellInlet", 30.0}, {"0,ShellOutlet", 30.0}}},
        PositionCase{4, 0, {{"0,ShellOutlet", 30.0}, {"0,ShellInlet", 130.0}}},
        PositionCase{5, 0, {{"0,ShellInlet", 30.0}, {"0,ShellOutlet", 130.0}}},
        PositionCase{6, 0,
                     {{"0,ShellInlet", 30.0}, {"0,ShellOutlet", 130.0}, {"0,ShellOutletLiquid", 160.0}}},
        PositionCase{8, 0, {{"0,ShellInlet", 30.0}}},
        PositionCase{-1, 3, {{"0,ShellInlet", 30.0}}}));

TEST_F(ExportTest, TubeOutletAtTheRearForAnOddPassOption) {
  // CALCL 500, DIM(2..5) 40, 100, 30, 20, XCH 10: 500 + 190 - 10 = 680.
  RES(16) = 10.0f; RES(35) = 500.0f;
  RES(30) = 40.0f; RES(31) = 100.0f; RES(32) = 30.0f; RES(33) = 20.0f;
  host.unit.setShort(1300, "0", 1);
  exportWith();
  EXPECT_DOUBLE_EQ(value(1537, "0,TubeOutlet"), 680.0);
}

TEST_F(ExportTest, NoPositionsWithoutTheChannelNozzleDistance) {
  RES(30) = 40.0f;
  exportWith();
  EXPECT_TRUE(writesOf(1537).empty());
}

TEST_F(ExportTest, ProjectionsCopyTheChannelProjectionIntoTheBlock) {
  RES(249) = 8.0f;  // CPROJ; CPROJ2 never produced
  exportWith();
  EXPECT_FLOAT_EQ(RES(250), 8.0f);  // the block itself is changed
  std::vector<std::pair<std::string, double>> rows;
  for (const auto& w : writesOf(1553)) {
    rows.emplace_back(w.qualifier, w.value);
    EXPECT_EQ(w.unitName, "");
  }
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{{"0,TubeInlet", 8.0},
                                                              {"0,ShellInlet", 8.0},
                                                              {"0,ShellOutlet", 8.0},
                                                              {"0,ShellOutletLiquid", 8.0},
                                                              {"0,TubeOutlet", 8.0}}));
}

TEST_F(ExportTest, KettleProjectionRows) {
  RES(249) = 8.0f; RES(251) = 12.0f; RES(252) = 14.0f;
  host.unit.setShort(1625, "0", 6);
  exportWith();
  EXPECT_FLOAT_EQ(RES(250), UNSET);  // not copied for the kettle rows
  EXPECT_DOUBLE_EQ(value(1553, "0,TubeInlet"), 8.0);
  EXPECT_FALSE(written(1553, "0,TubeOutlet"));
  EXPECT_DOUBLE_EQ(value(1553, "0,ShellInlet"), 12.0);
  EXPECT_DOUBLE_EQ(value(1553, "0,ShellOutlet"), 14.0);
  EXPECT_DOUBLE_EQ(value(1553, "0,ShellOutletLiquid"), 14.0);
}

TEST_F(ExportTest, RearTubeOutletProjectionForRearEndOptions) {
  // Tube outlet position 680 (see above), CPROJ2 6, XLE(2) 20: 6 + 680 - 10 = 676.
  RES(16) = 10.0f; RES(35) = 500.0f;
  RES(30) = 40.0f; RES(31) = 100.0f; RES(32) = 30.0f; RES(33) = 20.0f;
  RES(249) = 8.0f; RES(250) = 6.0f; RES(254) = 20.0f;
  host.unit.setShort(1502, "0,Rear", 15);
  host.unit.setShort(1300, "0", 3);
  exportWith();
  EXPECT_DOUBLE_EQ(value(1553, "0,TubeOutlet"), 676.0);
}

TEST_F(ExportTest, RearTubeOutletProjectionNeedsThePosition) {
  RES(249) = 8.0f; RES(250) = 6.0f; RES(254) = 20.0f;  // XCH never produced
  host.unit.setShort(1502, "0,Rear", 16);
  host.unit.setShort(1300, "0", 1);
  exportWith();
  EXPECT_FALSE(written(1553, "0,TubeOutlet"));
}

TEST_F(ExportTest, HorizontalSupport) {
  s.cal.SUPP(13) = 4.0f;
  s.opt.IOPT(8) = 4;
  RES(186) = 60.0f; RES(16) = 10.0f;  // SUPP(1) - XCH = 50
  RES(187) = 7.0f; RES(188) = 3.0f; RES(190) = 5.0f; RES(191) = 6.0f; RES(192) = 9.5f;
  RES(193) = 20.0f; RES(22) = 30.0f;  // 20 > 15: 20 - 7.5 = 12.5
  RES(194) = 1.0f; RES(196) = 11.0f; RES(197) = 12.0f; RES(199) = 14.0f; RES(200) = 15.0f;
  exportWith();
  EXPECT_DOUBLE_EQ(value(11562, "0,0"), 3.0);
  EXPECT_DOUBLE_EQ(value(11551, "0,0"), 5.0);
  EXPECT_DOUBLE_EQ(value(11552, "0,0"), 6.0);
  EXPECT_DOUBLE_EQ(value(11563, "0,0"), 1.0);
  EXPECT_DOUBLE_EQ(value(11554, "0,0"), 14.0);
  EXPECT_DOUBLE_EQ(value(11553, "0,0"), 15.0);
  EXPECT_DOUBLE_EQ(value(11559, "0,0"), 7.0);
  EXPECT_DOUBLE_EQ(value(11560, "0,0"), 20.0);
  EXPECT_DOUBLE_EQ(value(11565, "0,0"), 11.0);
  EXPECT_DOUBLE_EQ(value(11566, "0,0"), 12.0);
  EXPECT_DOUBLE_EQ(value(11561, "0,0"), 9.5);  // four bolts: SUPP(7)
  EXPECT_DOUBLE_EQ(value(11558, "0,0"), 50.0);
  EXPECT_DOUBLE_EQ(value(11567, "0,0"), 12.5);
  EXPECT_FALSE(written(11557, "0,0"));
  EXPECT_EQ(*host.unit.shortProperty(1284, "0"), 2);
  ASSERT_EQ(host.unit.assembly().supportCount(), 1u);  // created: the count was 0
  auto& support = host.unit.assembly().support(0);
  EXPECT_EQ(support.setShortLog(),
            (std::vector<std::pair<int16_t, int16_t>>{{11555, 4}, {11550, 0}}));
}

TEST_F(ExportTest, HorizontalSupportOptionalRows) {
  s.opt.IOPT(8) = 2;
  RES(191) = 6.0f; RES(192) = 9.5f;
  RES(193) = 15.0f; RES(22) = 30.0f;  // not above half the diameter
  RES(186) = 60.0f;                    // XCH never produced
  host.unit.assembly().addSupport();  // the unit counts one support
  exportWith();
  EXPECT_DOUBLE_EQ(value(11561, "0,0"), 6.0);  // two bolts: SUPP(6)
  EXPECT_FALSE(written(11558, "0,0"));
  EXPECT_FALSE(written(11567, "0,0"));
  EXPECT_EQ(host.unit.assembly().supportCount(), 1u);  // the first support reused
}

TEST_F(ExportTest, VerticalSupport) {
  s.cal.SUPP(13) = 2.0f;
  s.opt.IOPT(10) = 4;
  RES(187) = 7.0f; RES(193) = 20.0f; RES(196) = 11.0f;
  host.unit.setDouble(2529, "", -90.0);
  exportWith();
  EXPECT_DOUBLE_EQ(value(11557, "0,0"), 7.0);
  EXPECT_DOUBLE_EQ(value(11556, "0,0"), 20.0);
  EXPECT_FALSE(written(11559, "0,0"));
  EXPECT_FALSE(written(11565, "0,0"));
  EXPECT_EQ(*host.unit.shortProperty(1284, "0"), 4);
  EXPECT_EQ(host.unit.assembly().support(0).setShortLog(),
            (std::vector<std::pair<int16_t, int16_t>>{{11555, 2}, {11550, 1}}));
}

TEST_F(ExportTest, OrientationLimits) {
  struct Case {
    double angle;
    bool vertical;
  };
  for (const Case c : {Case{89.0, false}, Case{-89.0, false}, Case{89.5, true}, Case{-90.0, true},
                       Case{std::nan(""), false}}) {
    host.unit.setDouble(2529, "", c.angle);
    host.unit.setShort(1284, "0", 0);
    s.opt.IOPT(10) = 0;  // a vertical unit without lugs gets no 1284
    exportWith();
    EXPECT_EQ(*host.unit.shortProperty(1284, "0"), c.vertical ? 0 : 2) << c.angle;
  }
}

TEST_F(ExportTest, WithoutAssemblyTheSupportStepIsSkipped) {
  for (auto mode : {memhost::AssemblyMode::Fails, memhost::AssemblyMode::Null}) {
    host.unit.clearLogs();
    host.unit.setAssemblyMode(mode);
    RES(190) = 5.0f;
    RES(213) = 100.0f;
    exportWith();
    EXPECT_FALSE(written(11551, "0,0"));
    EXPECT_FALSE(host.unit.shortProperty(1284, "0").has_value());
    EXPECT_DOUBLE_EQ(value(1349, "0,0"), 100.0);  // the weights are written all the same
  }
}

TEST_F(ExportTest, UnsetAndNaNAreDropped) {
  RES(213) = UNSET;
  RES(214) = std::numeric_limits<float>::quiet_NaN();
  RES(215) = -1.0E23f;  // produced, however odd
  RES(10) = 0.0f;       // a produced zero
  exportWith();
  EXPECT_FALSE(written(1349, "0,0"));
  EXPECT_FALSE(written(1350, "0,0"));
  EXPECT_DOUBLE_EQ(value(1287, "0"), static_cast<double>(-1.0E23f));
  EXPECT_DOUBLE_EQ(value(1348, "0,0"), 0.0);
  EXPECT_EQ(single(1348, "0,0")->unitName, "lb");
}

TEST_F(ExportTest, WeightsAndClearancesInOrder) {
  const int words[] = {213, 214, 215, 216, 217, 219, 220, 222, 223, 224, 225, 226, 228,
                       229, 233, 234, 235, 236, 237, 238, 239, 240, 10, 52, 201};
  for (int k : words) RES(k) = static_cast<float>(k);
  RES(9) = 36.0f; RES(18) = 24.0f; RES(34) = 240.0f;
  exportWith();
  std::vector<std::pair<int16_t, std::string>> rows;
  for (const auto& w : host.unit.writes()) {
    if (w.kind == PropertyKind::Double) rows.emplace_back(w.key, w.qualifier);
  }
  const std::vector<std::pair<int16_t, std::string>> expected = {
      {1349, "0,0"}, {1350, "0,0"}, {1287, "0"}, {1351, "0,0"}, {2060, "0,0"}, {1523, "0,Rear"},
      {1524, "0,Front"}, {11508, "1625,0,Front"}, {11600, "0,Front"}, {1554, "0,TubeInlet"},
      {1554, "0,TubeOutlet"}, {1524, "0,Rear"}, {11508, "1625,0,Rear"}, {11600, "0,Rear"}, {1657, "0"},
      {11601, "0,Front"}, {11601, "0,Rear"}, {1288, "0"}, {1554, "0,ShellInlet"}, {1554, "0,ShellOutlet"},
      {1554, "0,ShellOutletLiquid"}, {1289, "0"}, {1348, "0,0"}, {1286, "0"}, {1285, "0"},
      {2550, ""}, {1282, "0"}, {1283, "0"}};
  EXPECT_EQ(rows, expected);
  EXPECT_DOUBLE_EQ(value(1524, "0,Front"), 220.0);
  EXPECT_EQ(single(2550, "")->unitName, "inch");
  EXPECT_EQ(single(1285, "0")->unitName, "lb");
}

struct RearHeadCase {
  const char* shell;
  const char* rear;
  int16_t p1300;
  std::optional<double> od1522;  // rear head outside diameter row
  std::optional<double> od1509;  // rear end outside diameter row
};

void PrintTo(const RearHeadCase& c, std::ostream* os) {
  *os << c.shell << c.rear << " P1300=" << c.p1300;
}

class RearDiameterTest : public ExportTest, public ::testing::WithParamInterface<RearHeadCase> {};

TEST_P(RearDiameterTest, RowsByRearHead) {
  RES(176) = 1.0f; RES(177) = 2.0f; RES(178) = 3.0f; RES(254) = 4.0f; RES(255) = 5.0f;
  s.dflt.TSHELL = GetParam().shell;
  s.dflt.TREAR = GetParam().rear;
  host.unit.setShort(1300, "0", GetParam().p1300);
  exportWith();
  auto rear1522 = single(1522, "0,Rear");
  auto rear1509 = single(1509, "0,Rear");
  EXPECT_EQ(rear1522 ? std::optional<double>(rear1522->value) : std::nullopt, GetParam().od1522);
  EXPECT_EQ(rear1509 ? std::optional<double>(rear1509->value) : std::nullopt, GetParam().od1509);
}

INSTANTIATE_TEST_SUITE_P(
    RearHeads, RearDiameterTest,
    ::testing::Values(RearHeadCase{"E", "S", 0, 1.0, 5.0}, RearHeadCase{"E", "M", 0, 2.0, 2.0},
                      RearHeadCase{"K", "T", 1, 4.0, 2.0}, RearHeadCase{"K", "U", 2, 5.0, 3.0},
                      RearHeadCase{"E", "W", 1, std::nullopt, 2.0}, RearHeadCase{"E", "W", 2, 2.0, 2.0},
                      RearHeadCase{"E", "N", 0, std::nullopt, 3.0},
                      RearHeadCase{"E", "L", 0, std::nullopt, 2.0},
                      RearHeadCase{"E", "P", 0, std::nullopt, std::nullopt}));

TEST_F(ExportTest, HeadsShellAndChannelRows) {
  s.dflt.TFRONT = "B";
  RES(177) = 26.0f; RES(29) = 12.0f; RES(16) = 10.0f; RES(208) = 0.5f;
  RES(24) = 0.0f; RES(27) = 24.0f;  // the first positive of 24, 27, 178, 22
  RES(248) = 7.9f;
  RES(1) = 30.0f; RES(254) = 20.0f;
  host.unit.setShort(1625, "0", 6);
  exportWith();
  EXPECT_DOUBLE_EQ(value(1510, "0,Front"), 0.5);
  EXPECT_DOUBLE_EQ(value(1509, "0,Front"), 26.0);
  EXPECT_DOUBLE_EQ(value(11602, "0,Front"), 22.0);
  EXPECT_DOUBLE_EQ(value(1522, "0,Front"), 26.0);
  EXPECT_DOUBLE_EQ(value(3288, "0,0"), 24.0);
  EXPECT_EQ(*host.unit.shortProperty(1347, "0,0"), 7);
  auto xle = writesOf(1633);
  ASSERT_EQ(xle.size(), 2u);  // with the kettle option: inch, then no unit name
  EXPECT_EQ(xle[0].unitName, "inch");
  EXPECT_EQ(xle[1].unitName, "");
  EXPECT_EQ(single(1654, "0")->unitName, "");
}

TEST_F(ExportTest, RearChannelNozzleDistance) {
  // From the overall length: 240 - 192 - 12 - 10 = 26.
  RES(34) = 240.0f; RES(54) = 192.0f; RES(29) = 12.0f; RES(16) = 10.0f;
  exportWith();
  EXPECT_DOUBLE_EQ(value(11602, "0,Rear"), 26.0);

  // Negative from the overall length: from the chain, 10 + 240 - 12 - 40 - 100 - 30 - 20 = 48.
  host.unit.clearLogs();
  RES(54) = 300.0f; RES(30) = 40.0f; RES(31) = 100.0f; RES(32) = 30.0f; RES(33) = 20.0f;
  exportWith();
  EXPECT_DOUBLE_EQ(value(11602, "0,Rear"), 48.0);

  // Not positive from the chain either: not written.
  host.unit.clearLogs();
  RES(31) = 400.0f;
  exportWith();
  EXPECT_FALSE(written(11602, "0,Rear"));
}

TEST_F(ExportTest, NozzleRowGroups) {
  for (int k = 1; k <= 5; ++k) {
    RES(75 + k) = 90.0f * static_cast<float>(k - 1);
    RES(95 + k) = 6.0f;
    RES(155 + k) = 6.625f;
    RES(115 + k) = 11.0f;
    RES(135 + k) = 3.0f;
  }
  RES(140) = 0.0f;  // no flange length on the fifth nozzle: no thickness row
  exportWith();
  EXPECT_DOUBLE_EQ(value(1552, "0,ShellInlet"), 180.0);
  EXPECT_EQ(single(1552, "0,ShellInlet")->unitName, "");
  EXPECT_DOUBLE_EQ(value(1538, "0,TubeOutlet"), 6.0);
  EXPECT_DOUBLE_EQ(value(1540, "0,ShellOutlet"), 6.625);
  EXPECT_DOUBLE_EQ(value(11506, "1525,0,TubeInlet"), 11.0);
  EXPECT_DOUBLE_EQ(value(11502, "1525,0,ShellOutletLiquid"), 0.0);
  // A third of the length through the hub, from the 4-byte 0.333.
  EXPECT_DOUBLE_EQ(value(11501, "1525,0,TubeInlet"), static_cast<double>(0.333f) * 3.0);
  EXPECT_FALSE(written(11501, "1525,0,ShellOutletLiquid"));
}

// A metric run hands the host inches and pounds: what the run wrote in
// millimetres or kilograms is converted, what the input summary copied from
// inch-given input before the metric conversion passes as it is.
TEST_F(ExportTest, MetricRunIsHandedOverInInchesAndPounds) {
  s.msv.UC = 1;
  // Written before the conversion: girth flange 2 in inches, the gasket
  // diameter in inches, the straight tube length in millimetres.
  RES(39) = 1.5f; RES(46) = 3.0f; RES(3) = 0.75f; RES(53) = 26.5f;
  RES(54) = 4876.8f;
  RES(24) = 25.0f;   // flange inside diameter copied by the input summary (inches)
  RES(204) = 1.0f;   // front cover thickness from the input summary (inches)
  RES(96) = 6.0f;    // nominal size, inches in every run
  RES(116) = 11.0f;  // nozzle flange diameter copied before the conversion
  s.res.RES.markMetricConversion();
  // Written after the conversion: run units.
  RES(27) = 609.6f;      // rear flange inside diameter from the dimension summary
  RES(207) = 25.4f;      // rear cover thickness after the saddle check
  RES(45) = 63.5f;       // flange lengths copied again after the conversion
  RES(49) = 50.8f;
  RES(50) = 50.8f;
  RES(34) = 6096.0f;     // overall length
  RES(213) = 453.59237f; // tube weight, kg
  RES(1) = 30.0f;        // degrees
  exportWith();
  EXPECT_DOUBLE_EQ(value(11501, "1500,0,Front,Rear"), 1.5);
  EXPECT_DOUBLE_EQ(value(11503, "1500,0,Front,Rear"), 0.75);
  EXPECT_DOUBLE_EQ(value(11507, "1500,0,Front,Rear"), 26.5);
  EXPECT_DOUBLE_EQ(value(11506, "1500,0,Front,Rear"), 25.0);
  EXPECT_DOUBLE_EQ(value(1538, "0,TubeInlet"), 6.0);
  EXPECT_DOUBLE_EQ(value(11506, "1525,0,TubeInlet"), 11.0);
  EXPECT_NEAR(value(11502, "1500,0,Front,Front"), 2.5, 1e-6);
  EXPECT_NEAR(value(2550, ""), 240.0, 1e-5);
  EXPECT_NEAR(value(1349, "0,0"), 1000.0, 1e-4);
  EXPECT_DOUBLE_EQ(value(1505, "0,Front"), 1.0);
  EXPECT_NEAR(value(1505, "0,Rear"), 1.0, 1e-6);
  EXPECT_NEAR(value(11506, "1500,0,Rear,Front"), 24.0, 1e-5);
  EXPECT_DOUBLE_EQ(value(3288, "0,0"), 25.0);
}

// ---------------------------------------------------------------------------
// RESCHK: no run finishes handing the host a value that is not a finite
// number. A result block poisoned by hand names the first such value in the
// order of export, with its key and qualifier, and nothing is written.

struct PoisonCase {
  const char* what;
  void (*poison)(State& s);
  std::string named;  // the message text between "Dorvane error: The " and ": a value of the deck"
};

void PrintTo(const PoisonCase& c, std::ostream* os) { *os << c.what; }

class ResultCheck : public ExportTest, public ::testing::WithParamInterface<PoisonCase> {};

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_P(ResultCheck, NamesTheFirstValueThatIsNotFinite) {
  host.openReport();
  RES(213) = 100.0f;  // a sound tube weight beside the poisoned value
  GetParam().poison(s);
  int32_t isev = kIsevWarning;
  RESCHK(s, &host.unitRef, isev);
  EXPECT_EQ(isev, kIsevFatal);
  EXPECT_TRUE(host.unit.writes().empty());  // nothing handed over yet
  const auto& messages = host.unit.messageList().entries();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 15058);
  EXPECT_EQ(messages[0].severity, 1);
  EXPECT_EQ(messages[0].text, "Dorvane error: The " + GetParam().named +
                                  ": a value of the deck is beyond what the calculation can carry.");
  ASSERT_FALSE(host.report().empty());
  EXPECT_NE(host.report().back().find("EXECUTION TERMINATED"), std::string::npos);

  // The export then hands over what a run stopped by a fatal error does:
  // the finite values, never the others, and the run stays under way.
  exportWith(isev);
  for (const auto& w : host.unit.writes()) EXPECT_TRUE(std::isfinite(w.value)) << w.key << " [" << w.qualifier << "]";
  EXPECT_EQ(*host.unit.shortProperty(2552, ""), 3);
  EXPECT_NEAR(value(1349, "0,0"), s.msv.UC == 1 ? 100.0 / 0.45359237 : 100.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Poisoned, ResultCheck,
    ::testing::Values(
        PoisonCase{"ShippingWeight", [](State& s) { s.res.RES(201) = kInf; },
                   "shipping weight (property 1285, qualifier \"0\") comes out infinite"},
        PoisonCase{"OverallLengthWithTheEmptyQualifier", [](State& s) { s.res.RES(34) = -kInf; },
                   "overall length (property 2550 with the empty qualifier) comes out infinite"},
        // NaN, which the export would silently leave out.
        PoisonCase{"CentralSpacingNotANumber", [](State& s) { s.res.RES(243) = kNaN; },
                   "central baffle spacing (property 1345, qualifier \"0,0\") comes out as no number (NaN)"},
        PoisonCase{"BaffleCount", [](State& s) { s.res.RES(248) = kInf; },
                   "number of baffles (property 1347, qualifier \"0,0\") comes out infinite"},
        PoisonCase{"NozzleSize", [](State& s) { s.res.RES(98) = kInf; },
                   "nominal size of the shell inlet nozzle (property 1538, qualifier \"0,ShellInlet\") comes "
                   "out infinite"},
        PoisonCase{"GirthFlange", [](State& s) { s.res.RES(46) = kInf; },
                   "length of girth flange 2 (property 11502, qualifier \"1500,0,Front,Rear\") comes out "
                   "infinite"},
        PoisonCase{"SupportHoles", [](State& s) { s.cal.SUPP(13) = kNaN; },
                   "number of bolt holes per support (support property 11555) comes out as no number (NaN)"},
        PoisonCase{"MetricSaddleSpacing",
                   [](State& s) {
                     s.msv.UC = 1;
                     s.res.RES(187) = kInf;
                   },
                   "distance between supports (property 11559, qualifier \"0,0\") comes out infinite"},
        // Heads and baffles are handed over before the weights.
        PoisonCase{"FirstInTheOrderOfExport",
                   [](State& s) {
                     s.res.RES(201) = kInf;
                     s.res.RES(243) = kInf;
                   },
                   "central baffle spacing (property 1345, qualifier \"0,0\") comes out infinite"}),
    [](const auto& info) { return std::string(info.param.what); });

// A run whose values are all finite, or that a fatal error has already
// stopped, is left as it is: no second error after the first.
TEST_F(ExportTest, ResultCheckLeavesSoundAndStoppedRunsAlone) {
  host.openReport();
  RES(201) = 3400.0f;
  RES(243) = 12.0f;
  int32_t isev = kIsevOk;
  RESCHK(s, &host.unitRef, isev);
  EXPECT_EQ(isev, kIsevOk);
  RES(201) = kInf;
  isev = kIsevFatal;
  RESCHK(s, &host.unitRef, isev);
  EXPECT_EQ(isev, kIsevFatal);
  EXPECT_TRUE(host.unit.messageList().entries().empty());
  EXPECT_TRUE(host.report().empty());
  EXPECT_TRUE(host.unit.writes().empty());
}

TEST_F(ExportTest, ValuesThatAreNotFiniteAreNeverWritten) {
  for (double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::nan("")}) {
    automation::Variant q = automation::Variant::makeBStr(u"0");
    automation::Variant unitName = automation::Variant::makeBStr(u"lb");
    SETDBL(host.unitRef, v, 1285, q, unitName);
  }
  EXPECT_TRUE(host.unit.writes().empty());
}

TEST_F(ExportTest, LockBracketRestoresTheSetting) {
  host.network.setRefCountSetting(5);
  host.network.clearLog();
  exportWith();
  EXPECT_EQ(host.network.lockDepth(), 0);
  EXPECT_EQ(host.network.refCountSetting(), 5);
}

}  // namespace
}  // namespace dorvane
