// The host calls: every method of the host's object model that the
// calculation invokes, by interface, with its dispatch number, its arguments
// in the method's order and its result. A host answers them in its objects'
// Dispatch::invoke (automation.hpp), where the arguments arrive last-first:
// args[0] is the method's last argument.
//
// Argument kinds as the calculation sends them: I2 a 16-bit integer, I4 a
// 32-bit integer, R8 a double, BStr a text (without its trailing blanks), and
// "variant" a by-reference variant (ByRefVariant; deref() gives the
// calculation's own variant, which holds a text). A result may come back in
// any type that the platform's variant conversion (changeType) turns into the
// one named here. The calculation looks at no call's status: a call that
// fails or that the host does not know (kErrMemberNotFound) leaves a number
// or object result 0 and a text result as the last successful call of the
// same method left it, and the run goes on.
//
// The host folder that GETAPPDIR answers is checked with appDirRefusal
// (below), the check the in-memory host and the dorvane tool make.
#pragma once

// Compiled as an older C++, the header stops with this one plain line.
#if __cplusplus < 202002L
#error "the dorvane headers need C++20 (-std=c++20 or later)"
#else

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dorvane::dispid {

// The network: the object behind the entry's first argument.
//   LOCK(I4 flag): 1 locks the network, 0 releases the lock. No result.
inline constexpr int32_t kLock = 39;
//   ENABLEREFCOUNT(I4 setting): 0 switches the host's reference counting
//   off; a setting returned before is handed back to restore it.
//   Result I4: the setting it replaced.
inline constexpr int32_t kEnableRefCount = 36;
//   GETAPPDIR(). Result BStr: the folder that holds the flange database
//   folder Trov/, as a path the calculation reads as given: each 16-bit
//   code unit of the text is one byte of the path (toWide of the path's
//   bytes, not UTF-16: a path outside ASCII sent as real UTF-16 names
//   another folder); not empty, which names no folder and would send the
//   calculation to the root's "/Trov/"; at most 260 characters; no blank
//   or backslash at its end, nor a NUL character in it, which the
//   calculation drops or stops at. appDirRefusal tells whether a path
//   meets this.
inline constexpr int32_t kGetAppDir = 67;

// The unit: the object behind the entry's second argument.
//   GETSCRATCHMEMORYFILE(I2 number): memory file 5 holds the deck, the
//   report is written to memory file 6. Result Dispatch: the memory file.
inline constexpr int32_t kGetScratchMemoryFile = 83;
//   GETMESSAGELIST(). Result Dispatch: the unit's message list.
inline constexpr int32_t kGetMessageList = 11;
//   GETHEATEXCHANGER(). Result Dispatch: the unit's heat exchanger.
inline constexpr int32_t kGetHeatExchanger = 13;
//   GETSHORTEX(I4 1, I2 key, variant qualifier). Result I2: the property.
inline constexpr int32_t kGetShortEx = 33;
//   SETSHORTEX(I2 value, I4 1, I2 key, variant qualifier). No result.
inline constexpr int32_t kSetShortEx = 36;
//   GETDOUBLEEX(I4 1, I2 key, variant qualifier[, variant text]): the
//   fourth argument, when sent, is the empty text. Result R8: the property.
inline constexpr int32_t kGetDoubleEx = 32;
//   SETDOUBLEEX(R8 value, I4 1, I2 key, variant qualifier[, variant unit
//   name]): the unit name is sent only with a value that has one.
//   No result.
inline constexpr int32_t kSetDoubleEx = 35;
//   GETCOUNTEX(I2 1, I2 key, variant qualifier). Result I2: how many
//   objects of the kind the key names the unit holds.
inline constexpr int32_t kGetCountEx = 62;

// A memory file of the unit: numbered text lines.
//   GETLINE(I2 index): the first line is 0. Result BStr: the line (the
//   in-memory host answers the empty text past the last line).
inline constexpr int32_t kGetLine = 2;
//   ADDLINE(BStr line): appends the line. No result.
inline constexpr int32_t kAddLine = 5;

// The message list of the unit.
//   ADD(BStr text, I2 number, I4 severity, I4 origin): appends a message;
//   severity 1 is an error, 0 a warning; origin is 1. No result.
inline constexpr int32_t kAdd = 4;

// The unit's heat exchanger.
//   GETOUTPUTHEATEXCHANGER(). Result Dispatch: its output exchanger.
inline constexpr int32_t kGetOutputHeatExchanger = 2;

// The output exchanger.
//   GETEXCHANGERASSEMBLY(I2 index): 0 is the first. Result Dispatch: the
//   exchanger assembly.
inline constexpr int32_t kGetExchangerAssembly = 3;

// An exchanger assembly.
//   ADDEXCHANGERSUPPORT(). Result Dispatch: a new support of it.
inline constexpr int32_t kAddExchangerSupport = 20;
//   GETEXCHANGERSUPPORT(I2 index): 0 is the first. Result Dispatch: the
//   support.
inline constexpr int32_t kGetExchangerSupport = 21;

// A support of an exchanger assembly.
//   SETSHORT(I2 key, I2 value): stores one value of the support. No result.
inline constexpr int32_t kSetShort = 4;

}  // namespace dorvane::dispid

namespace dorvane {

// The host folder as the calculation takes GETAPPDIR's text: a field of 512
// characters ends it, and so does its first NUL character; the blanks at
// its end are dropped, what is left is cut to 260 characters, and one final
// "/" or "\" is dropped. The calculation reads the flange database files
// from this path followed by "/Trov/" (appDirDatabaseFolder).
inline constexpr std::size_t kAppDirFieldWidth = 512;
inline constexpr std::size_t kAppDirMaxLength = 260;

constexpr std::string_view appDirAsTaken(std::string_view text) {
  text = text.substr(0, text.find('\0')).substr(0, kAppDirFieldWidth);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  text = text.substr(0, kAppDirMaxLength);
  if (!text.empty() && (text.back() == '/' || text.back() == '\\')) text.remove_suffix(1);
  return text;
}

// The folder the calculation reads the flange database files from, for
// GETAPPDIR's text.
inline std::string appDirDatabaseFolder(std::string_view text) {
  return std::string(appDirAsTaken(text)) + "/Trov/";
}

// Why the calculation would read the flange database of another folder
// than the path `folder` names, or the empty text when it reads that
// folder's own. The text follows the folder it is about, as in "cannot use
// the folder 'F': " + appDirRefusal(F), and names the folder the
// calculation would read instead: the empty path, which names no folder
// (the calculation would read the root's "/Trov/"), a path longer than 260
// characters ("data-10" cut to "data-1"), one with blanks or a backslash
// at its end ("data  " read as "data"), one that holds a NUL character. A
// final "/" is no fault: "data/" is the folder "data", "/" the root.
inline std::string appDirRefusal(std::string_view folder) {
  const std::string_view taken = appDirAsTaken(folder);
  const bool lastCharacterDropped = folder.size() == taken.size() + 1 && folder.starts_with(taken);
  if (!folder.empty() && (taken == folder || (lastCharacterDropped && folder.back() == '/'))) return {};
  bool tooLong = false;
  std::string why;
  if (folder.empty()) {
    why = "its path is empty, which names no folder";
  } else if (folder.find('\0') != std::string_view::npos) {
    why = "its path holds a NUL character, where the calculation ends it";
  } else if (folder.back() == ' ') {
    why = "the calculation drops the blanks at the end of its path";
  } else if (lastCharacterDropped && folder.back() == '\\') {
    why = "the calculation drops a final backslash from its path";
  } else {
    tooLong = true;
    why = "its path is longer than the calculation takes";
  }
  why += " (it would read '" + appDirDatabaseFolder(folder) + "')";
  if (tooLong) why += "; give it by a shorter one";
  return why;
}

}  // namespace dorvane

#endif  // C++20
