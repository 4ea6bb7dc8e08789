// Nominal diameters and the girth flanges: the inside-diameter check, the
// pressure-class flange database and the choice of the flanges a TEMA type
// has. All flange data are in inches (the metric conversion comes later).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/arrays.hpp"
#include "host/fixed_text.hpp"
#include "host/state.hpp"

namespace dorvane {

// ---------------------------------------------------------------------------
// Inside-diameter check and design-condition units.

// Smallest nominal shell diameter of the flange database, inches; an S-type
// bonnet must be at least MINNOM + 4.
inline constexpr int32_t MINNOM = 8;

// Forms NOMID (and, for rear head S, DREAR and NOMSB), refuses diameters the
// flange database cannot serve (messages 15010 to 15012, ISEV 5) and, in a
// metric run that passes, turns PDS, PDC into psi and SDT, TDC into deg F.
void CHKIDM(HOSTIO& io, INPCOM& in, int32_t UC, const Text1& TSHELL, const Text1& TREAR,
            int32_t& NOMID, int32_t& NOMSB, int32_t& ISEV);

// ---------------------------------------------------------------------------
// Girth flange database: one file per pressure class under APPDIR/Trov/.

using FlangeFileName = Text<20>;

// Record length of a database file; record n holds nominal diameter n in.
inline constexpr std::size_t kFlangeRecordLength = 128;
// Records 8 to 85 are the ones looked up.
inline constexpr int32_t kFirstFlangeRecord = 8;
inline constexpr int32_t kLastFlangeRecord = 85;

// The records read for one run: row 1 from the channel-class file, row 2
// from the shell-class file; GFROWS for the S-type bonnet diameter. Inches.
struct GirthFlangeRows {
  Array1<int32_t, 2> GFID;     // diameter field of the record of GFROW
  Array1<int32_t, 2> GFIDS;    // diameter field of the record of GFROWS
  Table2<float, 2, 12> GFROW;
  Table2<float, 2, 12> GFROWS;
};

// Pressure class (1..8, 0 above 625 psi) and file name for a design
// pressure P in psi.
void SETPR(int32_t& ICLS, float P, FlangeFileName& name);

// Copies characters 1..N of `source` into positions 1..N of `target`; the
// other characters of the target stay as they are. N is clipped to both
// widths (a source shorter than N copies what it has).
void SAMSTR(char* target, std::size_t targetLength, std::string_view source, int32_t N);
template <std::size_t M>
void SAMSTR(Text<M>& target, std::string_view source, int32_t N) {
  SAMSTR(target.data(), M, source, N);
}

// The database folder for an application folder: APPDIR without trailing
// blanks (its first 260 characters) and without a final "/" or "\", then
// "/Trov/". M is the position of its last "/" (its length).
void flangeDatabaseFolder(const Text<512>& APPDIR, Text<512>& DBDIR, int32_t& M);

// Reads the rows of the channel and shell classes for NOMID and, for rear
// head S, NOMSB. One file serves both rows when the classes are equal.
void PICKRC(HOSTIO& io, int32_t ICLSCH, int32_t ICLSSH, int32_t NOMID, int32_t NOMSB,
            const FlangeFileName& FILCH, const FlangeFileName& FILSH, const Text1& TREAR,
            GirthFlangeRows& rows, int32_t& ISEV);

// A value a looked-up flange takes from record `record` of class file
// `name` (the S-type bonnet record when `bonnetRecord`), value `column`
// (1..12). True when it is above 0. Otherwise no flange can have it, and the
// record is damaged as one carrying another diameter is: the damaged-record
// block and message (15013, or 15014 for the bonnet record) name the file,
// the record, the value and which value it is; ISEV := 5.
bool flangeValueAboveZero(HOSTIO& io, const FlangeFileName& name, int32_t record, bool bonnetRecord, int32_t column,
                          float value, int32_t& ISEV);

// Reads one class file into row `row` (1 channel, 2 shell).
void PICKRD(HOSTIO& io, int32_t row, const Text<512>& DBDIR, int32_t M, const FlangeFileName& name,
            const Text1& TREAR, int32_t NOMID, int32_t NOMSB, GirthFlangeRows& rows, int32_t& ISEV);

// ---------------------------------------------------------------------------
// Girth flange selection. Flanges 1..7: front cover, front channel at the
// tubesheet, shell front, shell rear, rear head at the shell, rear cover,
// floating head. KFLNG(j): -1 given by the deck, 0 not looked up, 1..8 class.

// A flange mark or design-pressure class that names one of the eight class
// files: the flange takes its values from the database.
inline bool isFlangeClass(int32_t mark) { return mark >= 1 && mark <= 8; }

// Front heads A and B: clears the flanges the unit lacks and gives every
// existing flange the deck did not give its class (15043 for a rear head
// other than L, M, S, T, U).
void PUTAB(HOSTIO& io, const Text1& TFRONT, const Text1& TSHELL, const Text1& TREAR, INPCOM& in,
           Array1<int32_t, 7>& KFLNG, int32_t ICLSCH, int32_t ICLSSH, int32_t& ISEV);
// Front head C (15042 for a rear head other than T, U).
void PUTC(HOSTIO& io, const Text1& TFRONT, const Text1& TSHELL, const Text1& TREAR, INPCOM& in,
          Array1<int32_t, 7>& KFLNG, int32_t ICLSCH, int32_t ICLSSH, int32_t& ISEV);
// Front head N (15044 for a rear head other than N, M, U).
void PUTN(HOSTIO& io, const Text1& TFRONT, const Text1& TREAR, INPCOM& in, Array1<int32_t, 7>& KFLNG,
          int32_t ICLSCH, int32_t& ISEV);

// Reads the class rows and copies them into FLNG, BOLT, TRPT(1), DINS(3),
// DINS(4), DINS(7) for every flange with a class, the rear cover TRPT(4) of
// a rear channel (L, N) from the channel class, given flange 6 or not, and
// GASD for a removable bundle. Copies nothing when ISEV is 5 after the
// reading, or when a value to be copied is not above 0 (15013 or 15014,
// ISEV 5).
void PICKFL(HOSTIO& io, const Array1<int32_t, 7>& KFLNG, const Text1& TREAR, int32_t NOMID, int32_t NOMSB,
            INPCOM& in, int32_t RBC, int32_t ICLSCH, int32_t ICLSSH, const FlangeFileName& FILCH,
            const FlangeFileName& FILSH, int32_t& ISEV);

}  // namespace dorvane
