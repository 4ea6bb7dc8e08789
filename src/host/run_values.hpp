// Values that live for one run only: allowable stresses, joint efficiencies,
// unit constants and intermediate lengths that the main sequence hands from
// one routine to the next. Each run writes them before use.
#pragma once

#include <cstdint>

#include "host/fixed_text.hpp"

namespace dorvane {

struct RunValues {
  // Allowable stresses (psi) and joint efficiencies, from the deck.
  float SATUB = 0.0f;              // tubesheet
  float SAPS = 0.0f, SAPLS = 0.0f; // shell: pipe, plate
  float EFFS = 0.0f;
  float SAPC = 0.0f, SAPLC = 0.0f; // channel: pipe, plate
  float EFFC = 0.0f;
  // The card, 208 or 209 (210 or 211), read last of those that give the
  // front (rear) flange pair's one outside diameter; 0 when none gave it.
  int32_t frontPairCard = 0, rearPairCard = 0;
  // Unit constants of the run.
  float PSLIM = 0.0f;              // largest diameter made from pipe
  float THKP2 = 0.0f, THKP3 = 0.0f;
  float WSTL = 0.0f, WWAT = 0.0f, WSTEP = 0.0f;  // steel and water density, weight step
  // Intermediate lengths (run units).
  float F2F = 0.0f, ETL = 0.0f;    // face-to-face length, effective tube length
  float XCH = 0.0f;                // channel nozzle centre line to tubesheet face
  float BETL = 0.0f, BNREQ = 0.0f; // central baffled length, required baffles
  float XLEFT = 0.0f, XRIGHT = 0.0f, BLEFT = 0.0f, BRIGHT = 0.0f;
  float BWT0 = 0.0f;               // bundle weight before allowance and rounding
  float BCLR = 0.0f;               // saddle bolt clearance
};

// The arguments of one wall-thickness call (channel, shell or bonnet).
struct ThickCall {
  float ODOUT = 0.0f;        // out: outside diameter of the component
  float* pressure = nullptr; // design pressure (psi)
  float* corrosion = nullptr;
  float* clad = nullptr;
  Text<8>* radiography = nullptr;
  Text<8>* heatTreatment = nullptr;
  float SAP = 0.0f, SAPL = 0.0f, EFF = 0.0f;  // pipe and plate stresses, efficiency
  int32_t ICOMP = 0, IKIND = 0, IPLATE = 0;
  Text<8> name;
};

}  // namespace dorvane
