// The pressure classes, the database folder and the reading of flange
// records: by position, checked against the record number, and every way a
// file can fail to deliver its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flange_database_fixture.hpp"
#include "host_fixture.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

using testing::classRecord;
using testing::flangeRecord;
using testing::flangeValue;
using testing::FlangeDatabaseDir;

TEST(SETPR, ClassBoundaries) {
  struct Case {
    float P;
    int32_t cls;
    const char* file;
  };
  const Case cases[] = {
      {50.0f, 1, "75PSI.DAT"},
      {100.0f, 1, "75PSI.DAT"},    // the top of each class is in it
      {100.01f, 2, "150PSI.DAT"},
      {0.0f, 2, "150PSI.DAT"},     // zero and vacuum designs take the 150 class
      {-15.0f, 2, "150PSI.DAT"},
      {175.0f, 2, "150PSI.DAT"},
      {175.01f, 3, "225PSI.DAT"},
      {250.0f, 3, "225PSI.DAT"},
      {325.0f, 4, "300PSI.DAT"},
      {400.0f, 5, "375PSI.DAT"},
      {475.0f, 6, "450PSI.DAT"},
      {550.0f, 7, "525PSI.DAT"},
      {625.0f, 8, "600PSI.DAT"},
      {625.01f, 0, ""},            // above every class: blank name
      {1.0e6f, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.P);
    int32_t cls = -7;
    FlangeFileName name = "OLD NAME";
    SETPR(cls, c.P, name);
    EXPECT_EQ(cls, c.cls);
    EXPECT_EQ(name.view(), FlangeFileName(c.file).view());  // blank-padded to 20
  }
}

TEST(SAMSTR, CopiesTheFirstNCharactersAndLeavesTheRest) {
  Text<10> target = "abcdefghij";
  SAMSTR(target, "XYZ", 2);
  EXPECT_EQ(target.view(), "XYcdefghij");
  SAMSTR(target, "12345678901234", 14);  // clipped to the target
  EXPECT_EQ(target.view(), "1234567890");
  SAMSTR(target, "ab", 5);               // a short source copies what it has
  EXPECT_EQ(target.view(), "ab34567890");
  SAMSTR(target, "zz", 0);
  EXPECT_EQ(target.view(), "ab34567890");
}

TEST(FlangeDatabaseFolder, OneFolderWhateverTheApplicationFolderEndsWith) {
  struct Case {
    const char* appDir;
    const char* folder;
  };
  const Case cases[] = {
      {"/opt/host", "/opt/host/Trov/"},
      {"/opt/host/", "/opt/host/Trov/"},
      {"/opt/host\\", "/opt/host/Trov/"},
      {"/opt/host/   ", "/opt/host/Trov/"},
      {"  /opt/my host", "  /opt/my host/Trov/"},  // blanks inside are part of the name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.appDir);
    Text<512> DBDIR = "junk";
    int32_t M = 0;
    flangeDatabaseFolder(Text<512>(c.appDir), DBDIR, M);
    EXPECT_EQ(DBDIR.trimmed(), c.folder);
    EXPECT_EQ(M, static_cast<int32_t>(std::string(c.folder).size()));
  }
  // The host's folder text is held to 260 characters before the folder word.
  Text<512> DBDIR;
  int32_t M = 0;
  flangeDatabaseFolder(Text<512>(std::string(300, 'd')), DBDIR, M);
  EXPECT_EQ(DBDIR.trimmed(), std::string(260, 'd') + "/Trov/");
  EXPECT_EQ(M, 266);
}

class PickRecords : public ::testing::Test {
 protected:
  PickRecords() {
    host.openReport();
    host.state->io.APPDIR = db.appDir();
  }

  void pick(int32_t ICLSCH, int32_t ICLSSH, int32_t NOMID, int32_t NOMSB = 0, const char* TREAR = "T",
            const char* FILSH = nullptr) {
    FlangeFileName FILCH = testing::kClassFiles[ICLSCH];
    FlangeFileName shellFile = FILSH ? FILSH : testing::kClassFiles[ICLSSH];
    PICKRC(host.state->io, ICLSCH, ICLSSH, NOMID, NOMSB, FILCH, shellFile, Text1(TREAR), rows, ISEV);
  }

  std::vector<memhost::Message> messages() { return host.unit.messageList().entries(); }

  // The path as the report prints it: A80 of the full file name.
  std::string shown(const std::string& name) {
    std::string p = db.path(name);
    p.resize(80, ' ');
    return p;
  }

  testing::HostFixture host;
  FlangeDatabaseDir db;
  GirthFlangeRows rows;
  int32_t ISEV = kIsevOk;
};

TEST_F(PickRecords, ChannelAndShellRowsComeFromTheirClassFilesInOrder) {
  db.writeClass(2);
  db.writeClass(4);
  pick(2, 4, 40);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(host.report().empty());
  EXPECT_EQ(rows.GFID(1), 40);
  EXPECT_EQ(rows.GFID(2), 40);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_NEAR(rows.GFROW(1, k), flangeValue(2, 40, k), 1e-4);
    EXPECT_NEAR(rows.GFROW(2, k), flangeValue(4, 40, k), 1e-4);
    EXPECT_EQ(rows.GFROWS(1, k), 0.0f);  // no bonnet record for rear T
  }
}

TEST_F(PickRecords, ChannelFileIsReadBeforeTheShellFile) {
  // 150PSI.DAT present, 300PSI.DAT missing: the message names the shell file.
  db.writeClass(2);
  pick(2, 4, 40);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].text, "Dorvane error: Girth flange data file not found. The missing file is " +
                                    db.path("300PSI.DAT"));
  EXPECT_NEAR(rows.GFROW(1, 2), flangeValue(2, 40, 2), 1e-4);

  // Neither present: the channel file fails and the shell file is not tried.
  FlangeDatabaseDir empty;
  host.state->io.APPDIR = empty.appDir();
  host.unit.messageList().clear();
  pick(2, 4, 40);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("150PSI.DAT"), std::string::npos);
}

TEST_F(PickRecords, SameClassOnBothSidesReadsOneFile) {
  // The shell name points at a file that does not exist: with equal classes
  // it is never opened, and row 2 is the channel row.
  db.writeClass(3);
  pick(3, 3, 30, 34, "S", "NOSUCH.DAT");
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(messages().empty());
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(rows.GFROW(2, k), rows.GFROW(1, k));
    EXPECT_EQ(rows.GFROWS(2, k), rows.GFROWS(1, k));
  }
  EXPECT_NEAR(rows.GFROW(2, 7), flangeValue(3, 30, 7), 1e-4);
  EXPECT_NEAR(rows.GFROWS(2, 1), flangeValue(3, 34, 1), 1e-4);
}

TEST_F(PickRecords, RearHeadSReadsTheShellAndTheBonnetRecordOfEachFile) {
  db.writeClass(2);
  db.writeClass(4);
  pick(2, 4, 40, 44, "S");
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_EQ(rows.GFIDS(1), 44);
  EXPECT_EQ(rows.GFIDS(2), 44);
  EXPECT_NEAR(rows.GFROW(1, 3), flangeValue(2, 40, 3), 1e-4);
  EXPECT_NEAR(rows.GFROWS(1, 3), flangeValue(2, 44, 3), 1e-4);
  EXPECT_NEAR(rows.GFROWS(2, 12), flangeValue(4, 44, 12), 1e-4);
}

TEST_F(PickRecords, MissingFile) {
  pick(2, 2, 40);
  EXPECT_EQ(ISEV, kIsevFatal);
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      " ERROR: FATAL ERROR ENCOUNTERED - GIRTH FLANGE DATA BASE FILE",
      " -----  NOT FOUND IN ROUTINE PICKRD ... CONTACT ZELM SUPPORT",
      "        MISSING: " + db.path("150PSI.DAT"),
      "        ***** EXECUTION TERMINATED *****",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15015);
  EXPECT_EQ(messages()[0].severity, 1);
  EXPECT_EQ(messages()[0].text,
            "Dorvane error: Girth flange data file not found. The missing file is " + db.path("150PSI.DAT"));
}

TEST_F(PickRecords, AFolderInThePlaceOfTheFileIsAMissingFile) {
  std::filesystem::create_directory(db.path("150PSI.DAT"));
  pick(2, 2, 40);
  EXPECT_EQ(ISEV, kIsevFatal);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15015);
}

TEST_F(PickRecords, RecordCarryingAnotherDiameter) {
  db.writeClass(2);
  db.patchRecord("150PSI.DAT", 40, classRecord(2, 39));
  pick(2, 4, 40);
  EXPECT_EQ(ISEV, kIsevFatal);
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      " ERROR: FATAL ERROR ENCOUNTERED - DATA BASE FOR THE REQUESTED",
      " -----  PRESSURE CLASSIFICATION APPEARS TO BE CORRUPTED.",
      "        REQUESTED ID WAS:  40\" HOWEVER ID READ IS:  39\"",
      "        FILE: " + db.path("150PSI.DAT"),
      "        ROUTINE: PICKRD",
      "        CONTACT ZELM SUPPORT...........",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);  // the shell file is not read after the error
  EXPECT_EQ(messages()[0].number, 15013);
  EXPECT_EQ(messages()[0].text,
            "Dorvane error: Data for the requested pressure classification appears to be corrupted.  "
            "Requested ID was   40\" however ID read is   39\".  The file is " +
                db.path("150PSI.DAT") + ".");
}

// A database folder whose path is longer than the report's 80 columns: the
// report shows what fits, the message the whole path and then the stop.
TEST(PickRecordsLongPath, DamagedRecordNamesTheWholePathInTheMessage) {
  testing::HostFixture host;
  host.openReport();
  const FlangeDatabaseDir db(std::string(100, 'd'));
  host.state->io.APPDIR = db.appDir();
  db.writeClass(2);
  db.patchRecord("150PSI.DAT", 40, classRecord(2, 39));
  GirthFlangeRows rows;
  int32_t ISEV = kIsevOk;
  PICKRC(host.state->io, 2, 2, 40, 0, FlangeFileName("150PSI.DAT"), FlangeFileName("150PSI.DAT"), Text1("T"), rows,
         ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
  const std::string path = db.path("150PSI.DAT");
  ASSERT_GT(path.size(), 80u);
  const auto entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, 15013);
  EXPECT_EQ(entries[0].text,
            "Dorvane error: Data for the requested pressure classification appears to be corrupted.  "
            "Requested ID was   40\" however ID read is   39\".  The file is " + path + ".");
  const auto lines = host.report();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "        FILE: " + path.substr(0, 80));
}

TEST_F(PickRecords, BonnetRecordCarryingAnotherDiameter) {
  db.writeClass(2);
  db.patchRecord("150PSI.DAT", 44, classRecord(2, 4));
  pick(2, 2, 40, 44, "S");
  EXPECT_EQ(ISEV, kIsevFatal);
  const auto lines = host.report();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "        REQUESTED ID WAS:  44\" HOWEVER ID READ IS:   4\"");
  EXPECT_EQ(lines[5], "        ROUTINE: PICKRD (S-TYPE)");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15014);
}

// A record the file cannot deliver: too short, cut in the middle of the
// record, or a field that holds no number. Each is the damaged-database error
// with the record's own wording, never a crash, and nothing is kept.
TEST_F(PickRecords, UnreadableRecords) {
  std::string goodFile;
  for (int n = 1; n <= 85; ++n) goodFile += classRecord(2, n);
  std::array<float, 12> values{};
  values.fill(1.0f);
  std::string letters = flangeRecord(40, values);
  letters.replace(14, 8, "  1.2X5 ");  // value 2 is not a number
  std::string blankId = flangeRecord(40, values);
  blankId.replace(1, 3, "4 O");        // letter O in the diameter field

  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"file ends before the record", goodFile.substr(0, 128 * 39)},
      {"file ends inside the record", goodFile.substr(0, 128 * 39 + 100)},
      {"empty file", ""},
      {"letter in a value", goodFile.substr(0, 128 * 39) + letters + goodFile.substr(128 * 40)},
      {"letter in the diameter", goodFile.substr(0, 128 * 39) + blankId + goodFile.substr(128 * 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HostFixture fresh;
    fresh.openReport();
    fresh.state->io.APPDIR = db.appDir();
    db.writeFile("150PSI.DAT", c.file);
    GirthFlangeRows got;
    int32_t status = kIsevWarning;
    PICKRC(fresh.state->io, 2, 2, 40, 0, "150PSI.DAT", "150PSI.DAT", "T", got, status);
    EXPECT_EQ(status, kIsevFatal);
    EXPECT_EQ(got.GFID(1), 0);
    EXPECT_EQ(got.GFROW(1, 1), 0.0f);
    const std::vector<std::string> expected = {
        " -------------------------------------------------------------------------------",
        " ERROR: FATAL ERROR ENCOUNTERED - DATA BASE FOR THE REQUESTED",
        " -----  PRESSURE CLASSIFICATION APPEARS TO BE CORRUPTED.",
        "        RECORD FOR ID  40\" COULD NOT BE READ",
        "        FILE: " + db.path("150PSI.DAT"),
        "        ROUTINE: PICKRD",
        "        CONTACT ZELM SUPPORT...........",
    };
    EXPECT_EQ(fresh.report(), expected);
    const auto& entries = fresh.unit.messageList().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].number, 15013);
    EXPECT_EQ(entries[0].severity, 1);
    EXPECT_EQ(entries[0].text,
              "Dorvane error: Data for the requested pressure classification appears to be corrupted.  "
              "The record for ID   40\" could not be read.  The file is " +
                  db.path("150PSI.DAT") + ".");
  }
}

TEST_F(PickRecords, UnreadableBonnetRecordIs15014) {
  std::string file;
  for (int n = 1; n <= 42; ++n) file += classRecord(2, n);
  db.writeFile("150PSI.DAT", file);
  pick(2, 2, 40, 44, "S");
  EXPECT_EQ(ISEV, kIsevFatal);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15014);
  const auto lines = host.report();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], "        RECORD FOR ID  44\" COULD NOT BE READ");
  EXPECT_EQ(lines[5], "        ROUTINE: PICKRD (S-TYPE)");
}

TEST_F(PickRecords, DiameterBeyondTheTable) {
  db.writeClass(2);
  db.writeClass(4);
  pick(2, 4, 86);
  EXPECT_EQ(ISEV, kIsevFatal);
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      "Dorvane error: The diameter is outside the range",
      "of the channel  flange selection table stored in the",
      "file " + shown("150PSI.DAT") + ".",
      "        ***** EXECUTION TERMINATED *****",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);  // the shell file is not read
  EXPECT_EQ(messages()[0].number, 15045);
  EXPECT_EQ(messages()[0].severity, 1);
  EXPECT_EQ(messages()[0].text,
            "Dorvane error: The diameter is outside the range of the channel flange selection table "
            "stored in the file " + db.path("150PSI.DAT") + ".");
  EXPECT_EQ(rows.GFROW(1, 1), 0.0f);
}

TEST_F(PickRecords, BonnetDiameterBeyondTheTableStopsTheRunToo) {
  db.writeClass(2);
  db.writeClass(4);
  // Shell 84 in is in the table, its bonnet 88 in is not.
  pick(2, 4, 84, 88, "S");
  EXPECT_EQ(ISEV, kIsevFatal);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15045);
  EXPECT_EQ(messages()[0].text,
            "Dorvane error: The S-type bonnet diameter of 88\" is outside the range of the flange selection table "
            "stored in the file " + db.path("150PSI.DAT") + ".");
  const std::vector<std::string> expected = {
      " -------------------------------------------------------------------------------",
      "Dorvane error: The S-type bonnet diameter of 88\" is outside the range",
      "of the flange selection table stored in the",
      "file " + shown("150PSI.DAT") + ".",
      "        ***** EXECUTION TERMINATED *****",
  };
  EXPECT_EQ(host.report(), expected);

  // Both beyond: one message, the shell's.
  host.unit.messageList().clear();
  ISEV = kIsevOk;
  pick(2, 4, 90, 94, "S");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find("The diameter is outside"), std::string::npos);
}

// The sample database the project ships: every record the lookup can ask
// for reads back with its own diameter, in every class file.
TEST(SampleFlangeDatabase, EveryRecordOfEveryClassReads) {
  testing::HostFixture host;
  host.openReport();
  host.state->io.APPDIR = std::string(DORVANE_SOURCE_DIR) + "/data";
  for (int c = 1; c <= 8; ++c) {
    for (int n = kFirstFlangeRecord; n <= kLastFlangeRecord; ++n) {
      GirthFlangeRows rows;
      int32_t ISEV = kIsevOk;
      const FlangeFileName file = testing::kClassFiles[c];
      PICKRC(host.state->io, c, c, n, n, file, file, "S", rows, ISEV);
      ASSERT_EQ(ISEV, kIsevOk) << "class " << c << " record " << n;
      // Flange outside diameter beyond the bore, gasket between them.
      EXPECT_GT(rows.GFROW(1, 1), static_cast<float>(n));
      EXPECT_GT(rows.GFROW(1, 4), static_cast<float>(n));
      EXPECT_LT(rows.GFROW(1, 4), rows.GFROW(1, 1));
      for (int k = 1; k <= 12; ++k) EXPECT_GT(rows.GFROW(1, k), 0.0f);
    }
  }
  EXPECT_TRUE(host.unit.messageList().entries().empty());
}

}  // namespace
}  // namespace dorvane
