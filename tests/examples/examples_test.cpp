// Whole runs of the bundled example decks through the command-line host,
// compared with their reviewed expected report, messages and properties.
//
// examples/NAME.deck is the deck; examples/NAME.args (optional) holds extra
// command-line arguments, one per line (property presets such as the
// orientation of a vertical unit); the expected output stands beside them:
// NAME.report (standard output), NAME.messages (standard error) and
// NAME.results.json. Setting DORVANE_WRITE_EXPECTED=1 writes the files
// from the current program for review instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(DORVANE_SOURCE_DIR) / "examples";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// The page header carries the clock time of the run; it is compared masked.
struct Outcome {
  int status;
  std::string report;
  std::string messages;
  std::string results;
};

// Runs from the project folder, so that the report names the deck as
// "examples/NAME.dvn" wherever the project is checked out.
class ProjectFolder {
 public:
  ProjectFolder() : previous_(fs::current_path()) { fs::current_path(DORVANE_SOURCE_DIR); }
  ~ProjectFolder() { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

Outcome runExample(const std::string& name) {
  ProjectFolder here;
  const fs::path results = fs::temp_directory_path() / ("dorvane_example_" + name + ".json");
  std::vector<std::string> args = {"dorvane", "examples/" + name + ".deck", "--app-dir", "data", "--results",
                                   results.string()};
  std::istringstream extra(readFile(fs::path("examples") / (name + ".args")));
  for (std::string line; std::getline(extra, line);) {
    if (!line.empty()) args.push_back(line);
  }
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::run(static_cast<int>(argv.size()), argv.data(), out, err);
  Outcome o{status, testing::withoutRunDate(out.str()), err.str(), readFile(results)};
  fs::remove(results);
  return o;
}


class ExampleRun : public ::testing::TestWithParam<std::string> {};

TEST_P(ExampleRun, MatchesItsReviewedExpectedFiles) {
  const std::string& name = GetParam();
  const Outcome o = runExample(name);
  EXPECT_NE(o.status, cli::kExitUsage) << o.messages;
  const fs::path base = kExamples / name;
  if (std::getenv("DORVANE_WRITE_EXPECTED") != nullptr) {
    writeFile(base.string() + ".report", o.report);
    writeFile(base.string() + ".messages", o.messages);
    writeFile(base.string() + ".results.json", o.results);
    GTEST_SKIP() << "expected files written for review";
  }
  EXPECT_GT(o.report.size(), 0u);
  if (!fs::exists(base.string() + ".report")) GTEST_SKIP() << "no reviewed expected files for " << name;
  EXPECT_EQ(o.report, readFile(base.string() + ".report"));
  EXPECT_EQ(o.messages, readFile(base.string() + ".messages"));
  EXPECT_EQ(o.results, readFile(base.string() + ".results.json"));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRun, ::testing::ValuesIn(testing::exampleNames()),
                         [](const auto& info) {
                           std::string n = info.param;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
}  // namespace dorvane
