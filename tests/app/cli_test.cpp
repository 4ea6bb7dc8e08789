#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace dorvane {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome runCli(std::vector<std::string> args) {
  args.insert(args.begin(), "dorvane");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

const std::string kExample = std::string(DORVANE_SOURCE_DIR) + "/examples/aes-inch.deck";

TEST(Cli, RunsTheExampleDeckAndWritesResults) {
  auto r = runCli({kExample, "--results", "-", "--property", "2529=0", "--property", "1625=0"});
  EXPECT_EQ(r.status, cli::kExitFinished) << r.err;
  const auto json = nlohmann::json::parse(r.out.substr(r.out.find('{')));
  EXPECT_EQ(json["RUNSTAT"], 2);
  EXPECT_EQ(json["status"], 1);
  bool overallLength = false;
  for (const auto& p : json["properties"]) {
    if (p["key"] == 2550) overallLength = true;
  }
  EXPECT_TRUE(overallLength);
}

TEST(Cli, UsageErrorsGiveOneLineAndStatusTwo) {
  const auto dir = std::filesystem::temp_directory_path();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{}, "DECK"},
      {{"/nonexistent/deck.txt"}, "cannot read deck"},
      {{dir.string()}, "is a directory"},
      {{kExample, "--property", "999=1"}, "not one the calculation reads"},
      {{kExample, "--property", "1625=1.5"}, "whole number"},
      {{kExample, "--property", "1625"}, "KEY[:QUALIFIER]=VALUE"},
      {{kExample, "--property", "2529=abc"}, "not a number"},
      {{kExample, "--bogus"}, "--bogus"},
  };
  for (const auto& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, cli::kExitUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Decks and folders a new user may hand over by mistake: the run stops with
// the calculation's own fatal messages and status 1, never a crash.
TEST(Cli, BadDecksAndFoldersStopWithTheirMessages) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto empty = dir / "dorvane_empty.deck";
  const auto binary = dir / "dorvane_binary.deck";
  {
    std::ofstream(empty, std::ios::binary);
    std::ofstream b(binary, std::ios::binary);
    for (int i = 0; i < 512; ++i) b.put(static_cast<char>((i * 37 + 11) % 256));
  }
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{empty.string()}, "ERROR 15003: "},
      {{binary.string()}, "ERROR 150"},
      {{kExample, "--app-dir", (dir / "dorvane_no_such_folder").string()}, "ERROR 15015: "},
  };
  for (const auto& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, cli::kExitFatal) << r.err;
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
  }
  std::filesystem::remove(empty);
  std::filesystem::remove(binary);
}

TEST(Cli, CarriageReturnsAreDropped) {
  const auto path = std::filesystem::temp_directory_path() / "dorvane_crlf.deck";
  {
    std::ofstream f(path, std::ios::binary);
    std::ifstream deck(kExample);
    for (std::string line; std::getline(deck, line);) f << line << "\r\n";
  }
  const auto data = std::string(DORVANE_SOURCE_DIR) + "/data";
  auto withCr = runCli({path.string(), "--app-dir", data});
  auto plain = runCli({kExample, "--app-dir", data});
  EXPECT_EQ(withCr.status, cli::kExitFinished) << withCr.err;
  EXPECT_EQ(withCr.err, plain.err);
  EXPECT_GT(withCr.out.size(), 1000u);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace dorvane
