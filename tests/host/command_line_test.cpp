#include "host/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorvane {
namespace {

// The platform's list is the real command line of this test program.
TEST(CommandLine, PlatformListStartsWithTheProgram) {
  const std::vector<std::string> arguments = platformCommandLine();
  ASSERT_FALSE(arguments.empty());
  EXPECT_NE(arguments[0].find("dorvane_tests"), std::string::npos) << arguments[0];
  EXPECT_EQ(commandLineArguments(), arguments);
}

TEST(CommandLine, ScopedListReplacesAndRestores) {
  {
    ScopedCommandLine outer({"host", "deck.txt"});
    EXPECT_EQ(commandLineArgument(1), "deck.txt");
    {
      ScopedCommandLine inner({"host"});
      EXPECT_EQ(commandLineArgument(0), "host");
      EXPECT_EQ(commandLineArgument(1), std::nullopt);
    }
    EXPECT_EQ(commandLineArgument(1), "deck.txt");
  }
  EXPECT_EQ(commandLineArguments(), platformCommandLine());
}

TEST(CommandLine, EmptySourceRestoresThePlatform) {
  auto previous = setCommandLineSource([] { return std::vector<std::string>{"a", "", "c"}; });
  EXPECT_EQ(commandLineArgument(1), "");  // an empty argument is still an argument
  EXPECT_EQ(commandLineArgument(2), "c");
  setCommandLineSource(nullptr);
  EXPECT_EQ(commandLineArguments(), platformCommandLine());
  setCommandLineSource(std::move(previous));
}

}  // namespace
}  // namespace dorvane
