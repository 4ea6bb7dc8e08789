#include "host/messages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host_fixture.hpp"

namespace dorvane {
namespace {

TEST(Messages, PostsTheWholeLineAsOneEntryInsideALockBracket) {
  testing::HostFixture host;
  host.network.setRefCountSetting(0);
  HOSTIO& io = host.state->io;
  static const fmt::Format kText("('Dorvane warning: Non-standard nozzle size ',F5.1,' IN.',200X,'END')");
  postMessage(io, Msg::NonStandardNozzleSize, kSeverityWarning, kText, {7.0f});
  postMessage(io, Msg::NonStandardNozzleSize, kSeverityWarning, kText, {9.0f});

  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 2u);  // two raises, two entries
  const std::string first = "Dorvane warning: Non-standard nozzle size   7.0 IN." + std::string(200, ' ') + "END";
  EXPECT_EQ(entries[0].text, first);
  EXPECT_EQ(entries[0].number, 15034);
  EXPECT_EQ(entries[0].severity, 0);
  EXPECT_EQ(entries[0].origin, 1);
  EXPECT_EQ(host.network.lockDepth(), 0);
  EXPECT_EQ(host.network.maxLockDepth(), 1);
  EXPECT_EQ(host.network.refCountSetting(), 0);
}

TEST(Messages, TextIsCutAtTheLineBufferAndTrailingBlanksDropped) {
  testing::HostFixture host;
  HOSTIO& io = host.state->io;
  ADDMSG(io, 1, std::string(600, 'M'), 15051, 1);
  ADDMSG(io, 1, "Dorvane error: X      ", 15001, 1);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, std::string(512, 'M'));
  EXPECT_EQ(entries[0].number, 15051);
  EXPECT_EQ(entries[1].text, "Dorvane error: X");
}

// A text that carries bytes from the deck: control bytes show as "?", so
// that no terminal acts on them; Latin-1 letters stay.
TEST(Messages, ControlBytesShowAsQuestionMarks) {
  testing::HostFixture host;
  static const char kText[] = "Dorvane error: \x1b[31mT\0" "1\a\t\x7F \xC9";
  ADDMSG(host.state->io, 1, std::string_view(kText, sizeof kText - 1), 15031, 1);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Dorvane error: ?[31mT?1??? \xC9");
}

}  // namespace
}  // namespace dorvane
