// The deck reader: finds the end of the card deck in memory file 5, checks
// every card's item count, reads the cards into the input model, applies the
// defaults of the absent cards and completes the input.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "input/deck_reader.hpp"

#include "input/deck_cards.hpp"
#include "input/deck_syntax.hpp"
#include "input/deck_values.hpp"
#include "input/input.hpp"

namespace dorvane {

namespace {

using deck::CardText;
using deck::ItemCount;

// What the passes keep of each line read, lines 1 to 100.
struct DeckLines {
  Array1<int32_t, 100> ICARD;
  Array1<CardText, 100> CTEXT;
  Array1<ItemCount, 100> count;
};

const fmt::Format& ruleLine() {
  static const fmt::Format kRule("(1X,79'-')");
  return kRule;
}
const fmt::Format& checkInputLine() {
  static const fmt::Format kCheck("(1X,'-----  PLEASE CHECK YOUR INPUT! (ROUTINE PUTIN)')");
  return kCheck;
}
const fmt::Format& terminatedLine() {
  static const fmt::Format kEnd("(1X,'       ********** EXECUTION TERMINATED **********')");
  return kEnd;
}

// A line may carry any number of items too many: the count is shown whole.
void tooManyItems(HOSTIO& io, int32_t card, int32_t excess) {
  static const fmt::Format kLine2("(1X,'ERROR: CARD # ',I3,'HAS ',A,' TOO MANY PIECES OF DATA')");
  static const fmt::Format kMessage("('Error processing Dorvane input. Card # ',I3,' has ',A,' too many items of data.')");
  const std::string count = fmt::valueText(excess);
  writeReport(io, ruleLine());
  writeReport(io, kLine2, {card, count});
  writeReport(io, checkInputLine());
  writeReport(io, terminatedLine());
  postMessage(io, Msg::CardTooManyItems, kSeverityError, kMessage, {card, count});
}

void tooFewItems(HOSTIO& io, int32_t card, int32_t shortfall) {
  static const fmt::Format kLine2("(1X,'ERROR: CARD # ',I3,' HAS ',I1,' TOO FEW PIECES OF DATA')");
  static const fmt::Format kMessage("('Error processing Dorvane input. Card # ',I3,'has ',I1,' too few items of data.')");
  writeReport(io, ruleLine());
  writeReport(io, kLine2, {card, shortfall});
  writeReport(io, checkInputLine());
  writeReport(io, terminatedLine());
  postMessage(io, Msg::CardTooFewItems, kSeverityError, kMessage, {card, shortfall});
}

// A line with more than blanks past the columns of the line buffer: the
// cut would drop part of a card without a word, and the card would be read
// with other values than the deck gives.
void lineTooLong(HOSTIO& io, int32_t line, std::size_t length) {
  static const fmt::Format kLine2("(1X,'ERROR: DECK LINE ',A,' IS ',A,' CHARACTERS LONG, NOT BLANK PAST COLUMN ',A)");
  static const fmt::Format kLine3("(1X,'-----  AT MOST ',A,' CHARACTERS OF A LINE ARE READ (ROUTINE PUTIN)')");
  static const fmt::Format kMessage(
      "('Error processing Dorvane input. Deck line ',A,' is ',A,' characters long and not blank past column ',A,"
      "'; at most ',A,' characters of a line are read.')");
  const std::string number = fmt::valueText(line);
  const std::string count = std::to_string(length);
  const std::string columns = std::to_string(io.LINE.width);
  writeReport(io, ruleLine());
  writeReport(io, kLine2, {number, count, columns});
  writeReport(io, kLine3, {columns});
  writeReport(io, terminatedLine());
  postMessage(io, Msg::InvalidCardValue, kSeverityError, kMessage, {number, count, columns, columns});
}

// Reads deck line `line` into LINE; a line that does not fit it stops the
// reading.
bool readLine(HOSTIO& io, int32_t line, int32_t& ISEV) {
  READLN(io, io.INFILE, 5, io.LINE);
  if (io.getLineExtent.lastNonBlank <= io.LINE.width) return true;
  lineTooLong(io, line, io.getLineExtent.length);
  raiseFatal(ISEV);
  return false;
}

// A text taken from the deck for an error line: bytes that are not
// printable show as "?", and it is cut so that the report line stays within
// 80 columns.
std::string echo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(width, text.size())));
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) c = '?';
  }
  return out;
}
constexpr std::size_t kReportEcho = 39;
constexpr std::size_t kMessageEcho = 80;

// The card number of the line in LINE; a line whose number is not an
// integer stops the reading.
bool cardNumber(HOSTIO& io, int32_t& ICARD, int32_t& ISEV) {
  if (deck::readCardNumber(io.LINE.view(), ICARD)) return true;
  const std::string field(io.LINE.view().substr(0, 3));
  deck::reportInvalidValue(io, field, field, field);
  raiseFatal(ISEV);
  return false;
}

}  // namespace

namespace deck {

// A value that its cell cannot take, or a card number that is not an
// integer: the deck cannot be read further.
void reportInvalidValue(HOSTIO& io, std::string_view cardField, std::string_view reportText,
                        std::string_view messageText) {
  static const fmt::Format kLine2("(1X,'ERROR: CARD # ',A3,' HAS AN INVALID VALUE: ',A)");
  static const fmt::Format kMessage("('Error processing Dorvane input. Card # ',A3,' has an invalid value: ',A)");
  const std::string card = echo(cardField, 3);
  const std::string shown = echo(reportText, kReportEcho);
  const std::string told = echo(messageText, kMessageEcho);
  writeReport(io, ruleLine());
  writeReport(io, kLine2, {card, shown});
  writeReport(io, checkInputLine());
  writeReport(io, terminatedLine());
  postMessage(io, Msg::InvalidCardValue, kSeverityError, kMessage, {card, told});
}

// A units code other than 0 and 1.
void reportInvalidUnitsCode(HOSTIO& io, std::string_view code) {
  static const fmt::Format kLine2("(1X,'ERROR: CARD # 218 HAS AN INVALID UNITS CODE: ',A)");
  static const fmt::Format kLine3("(1X,'-----  USE 0 FOR INCH OR 1 FOR METRIC UNITS (ROUTINE PUTIN)')");
  static const fmt::Format kMessage(
      "('Error processing Dorvane input. Card # 218 has an invalid units code: ',A,"
      "'. Use 0 for inch or 1 for metric units.')");
  const std::string shown = echo(code, 11);
  writeReport(io, ruleLine());
  writeReport(io, kLine2, {shown});
  writeReport(io, kLine3);
  writeReport(io, terminatedLine());
  postMessage(io, Msg::UnitsCodeNotSupported, kSeverityError, kMessage, {shown});
}

bool readDeck(State& s, RunValues& rv, int32_t& ISEV) {
  HOSTIO& io = s.io;
  MAINSV& m = s.msv;
  auto lines = std::make_unique<DeckLines>();
  DeckLines& L = *lines;

  // Pass 1: the end of the deck, card 299 within the first 99 lines. The
  // host gives no end of file, so the deck is bounded by its content.
  OPENFILE(io, 5, " ", io.INFILE);
  m.CARDIN.fill(false);
  m.KFLNG.fill(0);
  int32_t n = deck::kMaxDeckLines + 1;
  for (int32_t i = 1; i <= deck::kMaxDeckLines; ++i) {
    if (!readLine(io, i, ISEV)) return false;
    if (!cardNumber(io, L.ICARD(i), ISEV)) return false;
    if (L.ICARD(i) == deck::kEndCard) {
      n = i;
      break;
    }
  }

  // Pass 2: every card's item count against its table entry. Every
  // miscounted card is reported before the run stops.
  REWINDFILE(io, 5);
  bool failed = false;
  for (int32_t i = 1; i <= n; ++i) {
    if (!readLine(io, i, ISEV)) return false;
    if (!cardNumber(io, L.ICARD(i), ISEV)) return false;
    L.CTEXT(i) = deck::cardText(io.LINE.view());
    L.count(i) = deck::countItems(L.CTEXT(i));
    const int32_t card = L.ICARD(i);
    if (deck::countExempt(card)) continue;
    const int32_t found = L.count(i).NFOUND;
    const int32_t wanted = deck::NITEM(card);
    if (found > wanted) {
      tooManyItems(io, card, found - wanted);
    } else if (found < wanted) {
      tooFewItems(io, card, wanted - found);
    } else {
      continue;
    }
    raiseFatal(ISEV);
    failed = true;
  }
  if (failed) return false;

  // Pass 3: the cards, in deck order, so that a card given twice ends with
  // its later values. The line of card 299 is not read.
  REWINDFILE(io, 5);
  deck::CardCodes codes;
  for (int32_t i = 1; i <= n - 1; ++i) {
    if (!readLine(io, i, ISEV)) return false;
    int32_t card = 0;
    if (!cardNumber(io, card, ISEV)) return false;
    // Lines whose number is no card (blank lines among them) change nothing.
    if (card < 201 || card > 250) continue;
    // The line is copied: an error block reuses LINE.
    const std::string line(io.LINE.view());
    const deck::CardLine cardLine{card, line, L.CTEXT(i), L.count(i)};
    const deck::CardProblem problem = deck::readCard(s, rv, codes, cardLine);
    if (problem.fault == deck::CardFault::None) continue;
    deck::reportInvalidValue(io, line.substr(0, 3), problem.reportText, problem.messageText);
    raiseFatal(ISEV);
    return false;
  }

  deck::applyDefaults(s, rv, ISEV);
  return true;
}

}  // namespace deck

void PUTIN(State& s, RunValues& rv, int32_t& ISEV) {
  // A deck that could not be read is not completed, nor one with a value no
  // exchanger can have; one that lacks card 203 or 204 is, as far as the
  // completion goes without them.
  if (!deck::readDeck(s, rv, ISEV)) return;
  if (!deck::checkValues(s, rv, ISEV)) return;
  completeInput(s, rv, ISEV);
}

}  // namespace dorvane
