// Runs one deck through the in-memory host, as the dorvane tool does: a
// network, a unit of it, the deck into memory file 5, the entry rivodo, then
// the report from memory file 6 on standard output and the messages on
// standard error.
//
//   run_deck DECK DATA_DIR
//
// DATA_DIR is the folder that holds the flange database folder Trov/; for an
// installed dorvane, PREFIX/share/dorvane/data. The network refuses a folder
// the calculation would take as another (a path longer than 260
// characters, say), and nothing runs. The report's header names its input
// file after the program's first argument, so the deck comes first.
#include <dorvane/entry.hpp>
#include <dorvane/memhost.hpp>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: run_deck DECK DATA_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "run_deck: cannot read " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> deck;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    deck.push_back(std::move(line));
  }

  dorvane::memhost::Network network;
  try {
    network.setAppDir(argv[2]);
  } catch (const std::invalid_argument& e) {
    std::cerr << "run_deck: " << e.what() << "\n";
    return 2;
  }
  dorvane::memhost::Unit& unit = network.addUnit("unit");
  unit.memoryFile(5).setLines(std::move(deck));

  int32_t networkRef = network.ref();
  int32_t unitRef = unit.ref();
  int32_t status = 0;
  rivodo(&networkRef, &unitRef, &status);  // 1 finished, 3 with warnings, 5 fatal

  for (const std::string& line : unit.memoryFile(6).lines()) std::cout << line << '\n';
  for (const dorvane::memhost::Message& m : unit.messageList().entries()) {
    std::cerr << (m.severity == 1 ? "ERROR " : "WARNING ") << m.number << ": " << m.text << '\n';
  }
  return status >= 5 ? 1 : 0;
}
