// Support lugs of a vertical unit: how many, and the size of one lug with
// its base plate, anchor bolts and holes.
#include "design/design.hpp"
#include "host/rounding.hpp"

namespace dorvane {

void SUPPRV(State& s) {
  const int32_t UC = s.msv.UC;
  const bool metric = UC == 1;
  const float unit = metric ? 25.4f : 1.0f;  // one inch in the run's units
  auto inches = [unit](float k) { return k * unit; };
  // Sizes of the lug rules with their own millimetre figures.
  const float in3_4 = metric ? 19.05f : 0.75f;
  const float in7_8 = metric ? 22.225f : 0.875f;
  const float in5_4 = metric ? 31.75f : 1.25f;
  const float in3_2 = metric ? 38.1f : 1.5f;
  // A metric run then takes each figure up to the whole millimetre.
  auto wholeMm = [metric](float& x) {
    if (metric) RNDU(x, 1.0f);
  };

  const INPCOM& in = s.inp;
  auto& SUPP = s.cal.SUPP;
  const float SOD = in.DINS(2) + 2.0f * in.TRPT(6);

  s.dflt.NLUG = SOD >= inches(36.0f) ? 4 : 2;

  // Base plate width: a third of the diameter on larger shells.
  float A = SOD > inches(24.0f) ? SOD / 3.0f : inches(6.0f);
  RND(A, unit);
  wholeMm(A);

  // The two bolts of a lug stand half the plate width apart.
  float B = SOD > inches(24.0f) ? 0.5f * A : inches(3.0f);
  RND(B, unit);
  wholeMm(B);

  // Bolt circle: clear of the shell and its insulation by 6 in.
  float G = 0.5f * SOD + in.THKS + inches(6.0f);
  RND(G, unit);
  wholeMm(G);

  float bolt = in3_2;
  if (SOD <= inches(24.0f)) {
    bolt = in3_4;
  } else if (SOD <= inches(36.0f)) {
    bolt = unit;
  } else if (SOD <= inches(48.0f)) {
    bolt = in5_4;
  }
  if (metric) bolt = MBOLTS(bolt);

  float hole = bolt + inches(0.25f);
  wholeMm(hole);

  // Edge distance: one and a half hole diameters, to the half inch.
  float E = 1.5f * hole;
  RNDU(E, inches(0.5f));
  wholeMm(E);

  float plate = in3_2;
  if (SOD <= inches(36.0f)) {
    plate = in3_4;
  } else if (SOD <= inches(44.0f)) {
    plate = in7_8;
  } else if (SOD <= inches(50.0f)) {
    plate = unit;
  } else if (SOD <= inches(59.0f)) {
    plate = in5_4;
  }
  float thickness = 0.0f;
  RNDBT(plate, thickness, UC);

  SUPP(2) = E;
  SUPP(3) = A;
  SUPP(4) = 0.5f * A;
  SUPP(5) = B;
  SUPP(6) = B;
  SUPP(8) = G;
  SUPP(9) = thickness;
  SUPP(13) = 2.0f;
  SUPP(14) = hole;
  SUPP(15) = bolt;
}

}  // namespace dorvane
