// Standard weld-neck nozzle flanges: the rating of a flange rating text and
// the flange outside diameter and length through hub of a nominal size in
// pressure classes 150, 300 and 600. All dimensions are inches in every run.
#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// Rating number and class index of a nozzle flange rating text.
struct NozzleRating {
  int32_t IRAT = 0;  // 150, 300, 600, 900 or 1500; 0 for a text that names no rating
  // Column of the class in a size-by-class table whose first column is the
  // size: 2 for 150# up to 6 for 1500#; 0 for a text that names no rating.
  int32_t ICL = 0;
};

// "150#", "300#", "600#", "900#", "1500#", each also with one blank before
// the "#". Compared as 6-character blank-padded texts: trailing blanks do
// not matter, leading blanks, other spacing and lower case do.
NozzleRating RATING(const Text6& TXT);

// What the flange table gives for one nozzle.
struct NozzleFlange {
  bool STD = false;     // the rating is a class of the table: 150, 300 or 600
  bool FOUND = false;   // FLGOD and FLGTHK were produced
  float NECKOD = 0.0f;  // neck pipe outside diameter (0 when the size is no pipe size)
  float FLGOD = 0.0f;   // flange outside diameter; 0 unless FOUND
  float FLGTHK = 0.0f;  // flange length through hub; 0 unless FOUND
};

// Normalises the facing FACE ("RF" raised face, "FF" flat face, "STUB" stub
// end; any other text becomes "FF" when it begins with "F", "STUB" when it
// begins with "S", else "RF") and looks up the flange of nominal size SIZE
// (inches) for rating IRAT (from RATING). A raised face in class 600 adds
// its 1/4 in face to the length. A stub end has no flange: its outside
// diameter and neck are the pipe's (the size itself when it is no pipe size)
// and its length 0. A caller that keeps given dimensions when nothing is
// found copies FLGOD and FLGTHK only when FOUND.
NozzleFlange FNSIZE(int32_t IRAT, float SIZE, Text6& FACE);

}  // namespace dorvane
