// Whole runs of an inch and a metric example whose card 220 is written past
// column 512: the last item, the coupling diameter 1.75, padded with leading
// zeros. A cut at column 512 would read it as 1 and lay out the unit with
// other supports and nozzle lengths, so the run stops; the same line padded
// with blanks instead runs as the example does, to the byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

// The example's card 220 and its line number.
std::pair<std::string, int> card220(const std::string& example) {
  const std::vector<std::string> deck = testing::readDeckLines(example + ".deck");
  const auto at = std::find_if(deck.begin(), deck.end(), [](const std::string& l) { return l.rfind("220", 0) == 0; });
  EXPECT_NE(at, deck.end()) << example;
  return {*at, static_cast<int>(at - deck.begin()) + 1};
}

// The card with zeros before its last item, so that the item ends in column
// `column`.
std::string lastItemEndingIn(const std::string& card, std::size_t column) {
  const std::size_t comma = card.rfind(',');
  const std::string item = card.substr(comma + 1);
  return card.substr(0, comma + 1) + std::string(column - card.size(), '0') + item;
}

TEST(DeckLineRuns, CardPastColumn512StopsTheRunAndItsBlankPaddedTwinRunsAsTheExample) {
  for (const std::string example : {"aes-inch", "bem-metric"}) {
    SCOPED_TRACE(example);
    const auto [card, line] = card220(example);
    ASSERT_EQ(card.substr(card.size() - 5), ",1.75");
    const testing::RunOutput plain = testing::runExample(&rivodo, example, {});
    ASSERT_EQ(plain.isev, 1);

    // "1.75" across column 512: "1.7" within it, "5" in column 513.
    const testing::RunOutput crossing = testing::runExample(&rivodo, example, {lastItemEndingIn(card, 513)});
    const std::string said = "Deck line " + std::to_string(line) + " is 513 characters long";
    testing::expectRefused(crossing, 15035, "Error processing Dorvane input. " + said);
    ASSERT_EQ(crossing.messages.size(), 1u);
    EXPECT_EQ(crossing.messages[0].text, "Error processing Dorvane input. " + said +
                                             " and not blank past column 512; at most 512 characters of a line "
                                             "are read.");
    EXPECT_EQ(crossing.report,
              (std::vector<std::string>{
                  " " + std::string(79, '-'),
                  " ERROR: DECK LINE " + std::to_string(line) + " IS 513 CHARACTERS LONG, NOT BLANK PAST COLUMN 512",
                  " -----  AT MOST 512 CHARACTERS OF A LINE ARE READ (ROUTINE PUTIN)",
                  "        ********** EXECUTION TERMINATED **********"}));

    // The same value whole within the 512 columns, and the plain card with
    // blanks after it up to and past the host's 2,048-character field.
    for (const std::string& twin :
         {lastItemEndingIn(card, 512), card + std::string(600 - card.size(), ' '), card + std::string(3000, ' ')}) {
      SCOPED_TRACE(twin.size());
      EXPECT_EQ(testing::runExample(&rivodo, example, {twin}), plain);
    }
  }
}

}  // namespace
}  // namespace dorvane
