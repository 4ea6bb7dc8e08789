// The debug dump of the main sequence: its layout in an inch and a metric
// run, and when a whole run writes it.
//
// The expected lines were worked out from the dump's layout field by field:
// the second column is the 4-byte product of the value and 25.4 (inch run)
// or 0.03937008 (metric run), rounded to the field's decimals; a general
// number (G10.4) keeps four significant digits followed by four blanks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "host_fixture.hpp"
#include "memhost/memhost.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kTopRule = "1" + std::string(79, '*');
const std::string kRule = " " + std::string(79, '*');

class DebugDumpTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;

  void SetUp() override { host.openReport(); }

  void setFlange(int k, float thickness, float length) {
    s.inp.FLNG(k, 1) = thickness;
    s.inp.FLNG(k, 2) = length;
  }
  template <std::size_t N>
  static void fill(Array1<float, N>& a, std::initializer_list<float> values) {
    int i = 1;
    for (float v : values) a(i++) = v;
  }
};

TEST_F(DebugDumpTest, InchRun) {
  s.msv.UC = 0;
  rv.F2F = 240.5f;
  rv.ETL = 230.25f;
  rv.BETL = 200.0f;
  s.msv.SPAN = 48.0f;
  fill(s.cal.L, {10.5f, 3.0f, 0.0f, 192.0f, 0.0f, 5.25f, 210.75f, 999.0f});
  fill(s.inp.TRPT, {2.75f, 0.5f, 0.375f, 0.0f, 0.3125f, 0.0f, 0.0f, 999.0f});
  fill(s.cal.C, {0.0f, 6.5f, 12.0f, 18.75f, 30.0f, 96.0f, 162.0f, 174.25f, 180.0f, 192.0f});
  fill(s.cal.D, {6.5f, 5.5f, 6.75f, 11.25f, 66.0f, 66.0f, 12.25f, 5.75f, 12.0f});
  fill(s.inp.ND, {4.0f, 8.0f, 8.0f, 4.0f});
  fill(s.inp.FD, {10.0f, 13.5f, 13.5f, 10.0f});
  setFlange(1, 3.5f, 5.25f);
  setFlange(2, 3.5f, 5.25f);
  setFlange(3, 3.25f, 5.0f);
  setFlange(4, 3.25f, 5.0f);
  setFlange(7, 0.0f, 4.5f);
  s.inp.NTP = 2;
  s.msv.ONEPFH = false;
  s.dflt.PIPEP = 3.0f;  // not shown without a single-pass floating head
  const int32_t ISEV = kIsevWarning;
  DEBUG1(s, rv, ISEV);
  // Notable fields: 240.5 x 25.4 = 6108.7 is 6109. to four digits; 230.25
  // lies halfway and shows 230.3; 192 x 25.4 as a 4-byte product is
  // 4876.7998; the eighth length and thickness are not dumped.
  const Lines expected = {
      kTopRule,
      " DEBUG OUTPUT FROM MAIN",
      kRule,
      "  F2F= 240.5     ( 6109.    )",
      "  ETL= 230.3     ( 5848.    )",
      " BETL= 200.0     ( 5080.    )",
      " SPAN= 48.00     ( 1219.    )          OUTPUT UNITS: BRITISH",
      "           BRITISH     METRIC                              BRITISH     METRIC",
      "         ---------   ---------                           ---------   ---------",
      "  L( 1)=   10.5000    266.7000                    T( 1)=    2.7500     69.8500",
      "  L( 2)=    3.0000     76.2000                    T( 2)=    0.5000     12.7000",
      "  L( 3)=    0.0000      0.0000                    T( 3)=    0.3750      9.5250",
      "  L( 4)=  192.0000   4876.7998                    T( 4)=    0.0000      0.0000",
      "  L( 5)=    0.0000      0.0000                    T( 5)=    0.3125      7.9375",
      "  L( 6)=    5.2500    133.3500                    T( 6)=    0.0000      0.0000",
      "  L( 7)=  210.7500   5353.0498                    T( 7)=    0.0000      0.0000",
      "",
      "  C( 1)=    0.0000      0.0000                    D( 1)=    6.5000    165.1000",
      "  C( 2)=    6.5000    165.1000                    D( 2)=    5.5000    139.7000",
      "  C( 3)=   12.0000    304.8000                    D( 3)=    6.7500    171.4500",
      "  C( 4)=   18.7500    476.2500                    D( 4)=   11.2500    285.7500",
      "  C( 5)=   30.0000    762.0000                    D( 5)=   66.0000   1676.4000",
      "  C( 6)=   96.0000   2438.3999                    D( 6)=   66.0000   1676.4000",
      "  C( 7)=  162.0000   4114.7998                    D( 7)=   12.2500    311.1500",
      "  C( 8)=  174.2500   4425.9497                    D( 8)=    5.7500    146.0500",
      "  C( 9)=  180.0000   4572.0000                    D( 9)=   12.0000    304.8000",
      "  C(10)=  192.0000   4876.7998                    D(10)=    0.0000      0.0000",
      "  C(11)=    0.0000      0.0000                    D(11)=    0.0000      0.0000",
      "  C(12)=    0.0000      0.0000                    D(12)=    0.0000      0.0000",
      "  C(13)=    0.0000      0.0000                    D(13)=    0.0000      0.0000",
      "  C(14)=    0.0000      0.0000                    D(14)=    0.0000      0.0000",
      "  C(15)=    0.0000      0.0000                    D(15)=    0.0000      0.0000",
      "  C(16)=    0.0000      0.0000                    D(16)=    0.0000      0.0000",
      "  C(17)=    0.0000      0.0000                    D(17)=    0.0000      0.0000",
      "  C(18)=    0.0000      0.0000                    D(18)=    0.0000      0.0000",
      "  C(19)=    0.0000      0.0000                    D(19)=    0.0000      0.0000",
      "  C(20)=    0.0000      0.0000                    D(20)=    0.0000      0.0000",
      "",
      " NOZZLE: SIZE(ID) ND(4)      FLANGE(OD) FD(4)",
      "         ND(1)=  4.000       FD(1)= 10.000",
      "         ND(2)=  8.000       FD(2)= 13.500",
      "         ND(3)=  8.000       FD(3)= 13.500",
      "         ND(4)=  4.000       FD(4)= 10.000",
      "",
      " FLNG(7,2):          BRITISH                         METRIC",
      " FLANGE      THICKNESS     LENGTH            THICKNESS     LENGTH",
      " ------     ---------- ----------           ---------- ----------",
      "     1          3.5000     5.2500              88.9000   133.3500",
      "     2          3.5000     5.2500              88.9000   133.3500",
      "     3          3.2500     5.0000              82.5500   127.0000",
      "     4          3.2500     5.0000              82.5500   127.0000",
      "     5          0.0000     0.0000               0.0000     0.0000",
      "     6          0.0000     0.0000               0.0000     0.0000",
      "     7          0.0000     4.5000               0.0000   114.3000",
      "",
      " NTP =  2",
      " ***** ROUTINE DEBUG1 - ISEV: 3 *****",
      "",
      kRule,  };
  EXPECT_EQ(host.report(), expected);
}

TEST_F(DebugDumpTest, MetricRunWithSinglePassFloatingHead) {
  s.msv.UC = 1;
  rv.F2F = 6108.7f;
  rv.ETL = 5791.2f;
  rv.BETL = 5080.0f;
  s.msv.SPAN = 1524.0f;
  fill(s.cal.L, {152.4f, 0.0f, 0.0f, 4876.8f, 0.0f, 0.0f, 12345.6f});
  fill(s.inp.TRPT, {12.7f, 9.525f});
  fill(s.cal.C, {0.0f, 152.4f, 304.8f, 2438.4f, 4572.0f, 4876.8f});
  fill(s.cal.D, {152.4f, 152.4f, 2133.6f, 2133.6f, 304.8f});
  fill(s.inp.ND, {152.4f, 203.2f, 203.2f, 152.4f});
  fill(s.inp.FD, {279.4f, 342.9f, 342.9f, 279.4f});
  for (int k = 2; k <= 5; ++k) setFlange(k, 63.5f, 101.6f);
  s.inp.NTP = 1;
  s.msv.ONEPFH = true;
  s.dflt.PIPEP = 76.2f;
  DEBUG1(s, rv, kIsevOk);
  // Millimetres first, inches in parentheses; 12345.6 mm is too wide for
  // F9.4 and shows nine asterisks. Nozzle sizes are not converted.
  const Lines expected = {
      kTopRule,
      " DEBUG OUTPUT FROM MAIN",
      kRule,
      "  F2F= 6109.     ( 240.5    )",
      "  ETL= 5791.     ( 228.0    )",
      " BETL= 5080.     ( 200.0    )",
      " SPAN= 1524.     ( 60.00    )          OUTPUT UNITS: METRIC",
      "           METRIC      BRITISH                             METRIC      BRITISH",
      "         ---------   ---------                           ---------   ---------",
      "  L( 1)=  152.4000      6.0000                    T( 1)=   12.7000      0.5000",
      "  L( 2)=    0.0000      0.0000                    T( 2)=    9.5250      0.3750",
      "  L( 3)=    0.0000      0.0000                    T( 3)=    0.0000      0.0000",
      "  L( 4)= 4876.7998    192.0000                    T( 4)=    0.0000      0.0000",
      "  L( 5)=    0.0000      0.0000                    T( 5)=    0.0000      0.0000",
      "  L( 6)=    0.0000      0.0000                    T( 6)=    0.0000      0.0000",
      "  L( 7)= *********    486.0472                    T( 7)=    0.0000      0.0000",
      "",
      "  C( 1)=    0.0000      0.0000                    D( 1)=  152.4000      6.0000",
      "  C( 2)=  152.4000      6.0000                    D( 2)=  152.4000      6.0000",
      "  C( 3)=  304.8000     12.0000                    D( 3)= 2133.6001     84.0000",
      "  C( 4)= 2438.3999     96.0000                    D( 4)= 2133.6001     84.0000",
      "  C( 5)= 4572.0000    180.0000                    D( 5)=  304.8000     12.0000",
      "  C( 6)= 4876.7998    192.0000                    D( 6)=    0.0000      0.0000",
      "  C( 7)=    0.0000      0.0000                    D( 7)=    0.0000      0.0000",
      "  C( 8)=    0.0000      0.0000                    D( 8)=    0.0000      0.0000",
      "  C( 9)=    0.0000      0.0000                    D( 9)=    0.0000      0.0000",
      "  C(10)=    0.0000      0.0000                    D(10)=    0.0000      0.0000",
      "  C(11)=    0.0000      0.0000                    D(11)=    0.0000      0.0000",
      "  C(12)=    0.0000      0.0000                    D(12)=    0.0000      0.0000",
      "  C(13)=    0.0000      0.0000                    D(13)=    0.0000      0.0000",
      "  C(14)=    0.0000      0.0000                    D(14)=    0.0000      0.0000",
      "  C(15)=    0.0000      0.0000                    D(15)=    0.0000      0.0000",
      "  C(16)=    0.0000      0.0000                    D(16)=    0.0000      0.0000",
      "  C(17)=    0.0000      0.0000                    D(17)=    0.0000      0.0000",
      "  C(18)=    0.0000      0.0000                    D(18)=    0.0000      0.0000",
      "  C(19)=    0.0000      0.0000                    D(19)=    0.0000      0.0000",
      "  C(20)=    0.0000      0.0000                    D(20)=    0.0000      0.0000",
      "",
      " NOZZLE: SIZE(ID) ND(4)      FLANGE(OD) FD(4)",
      "         ND(1)=152.400       FD(1)=279.400",
      "         ND(2)=203.200       FD(2)=342.900",
      "         ND(3)=203.200       FD(3)=342.900",
      "         ND(4)=152.400       FD(4)=279.400",
      "",
      " FLNG(7,2):          METRIC                          BRITISH",
      " FLANGE      THICKNESS     LENGTH            THICKNESS     LENGTH",
      " ------     ---------- ----------           ---------- ----------",
      "     1          0.0000     0.0000               0.0000     0.0000",
      "     2         63.5000   101.6000               2.5000     4.0000",
      "     3         63.5000   101.6000               2.5000     4.0000",
      "     4         63.5000   101.6000               2.5000     4.0000",
      "     5         63.5000   101.6000               2.5000     4.0000",
      "     6          0.0000     0.0000               0.0000     0.0000",
      "     7          0.0000     0.0000               0.0000     0.0000",
      "",
      " NTP =  1",
      "",
      " PIPEP =   76.2000",
      " ***** ROUTINE DEBUG1 - ISEV: 1 *****",
      "",
      kRule,  };
  EXPECT_EQ(host.report(), expected);
}

TEST_F(DebugDumpTest, OtherUnitsCodeHasNoFlangeCaption) {
  // Any units code but 0 converts to inches and names the run's units
  // METRIC; only 0 and 1 caption the flange table.
  s.msv.UC = 2;
  rv.F2F = 254.0f;
  rv.ETL = rv.BETL = 25.4f;
  s.msv.SPAN = 2540.0f;
  setFlange(2, 25.4f, 50.8f);
  s.inp.NTP = 4;
  DEBUG1(s, rv, kIsevOk);
  const Lines report = host.report();
  ASSERT_EQ(report.size(), 3u + 4u + 2u + 7u + 1u + 20u + 1u + 5u + 7u + 5u);
  EXPECT_EQ(report[3], "  F2F= 254.0     ( 10.00    )");
  EXPECT_EQ(report[6], " SPAN= 2540.     ( 100.0    )          OUTPUT UNITS: METRIC");
  EXPECT_EQ(report[7], "           METRIC      BRITISH                             METRIC      BRITISH");
  // The flange rows follow the nozzle lines directly.
  EXPECT_EQ(report[42], "         ND(4)=  0.000       FD(4)=  0.000");
  EXPECT_EQ(report[43], "     1          0.0000     0.0000               0.0000     0.0000");
  EXPECT_EQ(report[44], "     2         25.4000    50.8000               1.0000     2.0000");
  EXPECT_EQ(report[51], " NTP =  4");
}

// Whole runs: the dump appears once, after the baffle check, whenever the
// deck's submitted-by field starts with "DEBUG", whatever group it names.
class DebugDumpRunTest : public ::testing::Test {
 protected:
  Lines runDeck(Lines deck) {
    memhost::Network network;
    network.setAppDir(std::string(DORVANE_SOURCE_DIR) + "/data");
    memhost::Unit& unit = network.addUnit("E-101");
    unit.memoryFile(5).setLines(std::move(deck));
    int32_t net = network.ref();
    int32_t ref = unit.ref();
    int32_t isev = 0;
    runCalculation(&net, &ref, &isev);
    isev_ = isev;
    return unit.memoryFile(6).lines();
  }
  int32_t isev_ = 0;
};

Lines inchDeck(const std::string& submittedBy) {
  return {"201,100,J-24-017,REFINERY A," + submittedBy,
          "203,AES",
          "204,25,192,2",
          "205,150,300,0.125,0.125,500,450,0,0,0",
          "216,6,6,8,8,0,180,0,180",
          "221,0,12,0",
          "299"};
}

Lines metricDeck(const std::string& submittedBy) {
  return {"201,200,J-24-018,REFINERY A," + submittedBy,
          "203,BEM",
          "204,610,4880,1",
          "205,10,12,3,3,200,150,0,0,0",
          "216,6,6,8,8,180,0,0,180",
          "218,1,0,1",
          "220,19.05,0,2.11,400,0,1.75",
          "221,0,300,0",
          "299"};
}

long countOf(const Lines& report, const std::string& line) { return std::count(report.begin(), report.end(), line); }

long indexOf(const Lines& report, const std::string& prefix) {
  for (std::size_t i = 0; i < report.size(); ++i) {
    if (report[i].rfind(prefix, 0) == 0) return static_cast<long>(i);
  }
  return -1;
}

TEST_F(DebugDumpRunTest, WrittenForEveryDebugHeader) {
  struct Case {
    const char* submittedBy;
    bool dumped;
  };
  const Case cases[] = {
      {"DEBUGA", true},  {"DEBUGS", true}, {"DEBUGT", true},  {"DEBUG", true},
      {"debuga", false}, {" DEBUGA", false}, {"PROCESS ENG", false},
  };
  for (const bool metric : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(metric ? "metric " : "inch ") + c.submittedBy);
      const Lines report = runDeck(metric ? metricDeck(c.submittedBy) : inchDeck(c.submittedBy));
      ASSERT_LT(isev_, kIsevFatal);
      EXPECT_EQ(countOf(report, " DEBUG OUTPUT FROM MAIN"), c.dumped ? 1 : 0);
      // The input summary closes with its own debug line.
      EXPECT_EQ(countOf(report, " ***** ROUTINE PUTOUT - ISEV: 1 *****"), c.dumped ? 1 : 0);
      if (!c.dumped) continue;
      const long dump = indexOf(report, " DEBUG OUTPUT FROM MAIN");
      EXPECT_EQ(report[static_cast<std::size_t>(dump - 1)], kTopRule);
      EXPECT_LT(indexOf(report, " BAFFLE SPACING CHECK"), dump);
      EXPECT_LT(indexOf(report, " TOTAL NUMBER OF SHELLS"), dump);
      const std::string units = metric ? "METRIC" : "BRITISH";
      ASSERT_LT(dump + 43, static_cast<long>(report.size()));
      // The unit word of the run stands after "OUTPUT UNITS: " from column 40.
      const std::string& span = report[static_cast<std::size_t>(dump + 5)];
      EXPECT_EQ(span.substr(std::min<std::size_t>(span.size(), 39)), "OUTPUT UNITS: " + units);
      EXPECT_EQ(report[static_cast<std::size_t>(dump + 43)].rfind(" FLNG(7,2):", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace dorvane
