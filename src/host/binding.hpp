// Binding of the host operations that the calculation uses.
//
// One routine per host method, named by interface and method. Each packs its
// arguments into variants (texts without their trailing blanks, converted to
// wide strings; variant arguments by reference), invokes the method by its
// dispatch number (dorvane/host_calls.hpp) with the arguments last-first,
// and converts the result to the caller's type with the platform's variant
// conversion. The optional `status` receives the call's status (negative =
// failure); no caller in the calculation tests it.
//
// Results after a failed call: numeric and object results are 0 (null);
// a text result leaves the operation's 2,048-character field as the last
// successful call left it. Those fields belong to the run's host-connection
// state and are passed in by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "automation/automation.hpp"
#include "host/fixed_text.hpp"

namespace dorvane::binding {

using automation::ObjRef;
using automation::Variant;

// The text field of a text-returning operation.
using HostText = Text<2048>;

// How far a text result reached as the host sent it, before it was cut to
// its field: its length, and the column of its last non-blank character (0
// for a text of blanks only).
struct TextExtent {
  std::size_t length = 0;
  std::size_t lastNonBlank = 0;
};

// IHEATEXCHANGERNETWORK
void VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(ObjRef network, int32_t flag, int32_t* status = nullptr);
int32_t VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(ObjRef network, int32_t flag,
                                                         int32_t* status = nullptr);
void VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(ObjRef network, HostText& field,
                                                 int32_t* status = nullptr);

// IHEATTRANSFERUNIT
ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(ObjRef unit, int16_t fileNumber,
                                                          int32_t* status = nullptr);
ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(ObjRef unit, int32_t* status = nullptr);
ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(ObjRef unit, int32_t* status = nullptr);
int16_t VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(ObjRef unit, int32_t one, int16_t key, Variant& qualifier,
                                                 int32_t* status = nullptr);
void VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(ObjRef unit, int16_t value, int32_t one, int16_t key,
                                              Variant& qualifier, int32_t* status = nullptr);
// `second` is optional: when null the method gets one argument fewer.
double VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(ObjRef unit, int32_t one, int16_t key, Variant& qualifier,
                                                 Variant* second, int32_t* status = nullptr);
// `unitName` is optional: when null the method gets one argument fewer.
void VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(ObjRef unit, double value, int32_t one, int16_t key,
                                               Variant& qualifier, Variant* unitName,
                                               int32_t* status = nullptr);
int16_t VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(ObjRef unit, int16_t one, int16_t key, Variant& qualifier,
                                                 int32_t* status = nullptr);

// IMEMORYFILE
// The optional `extent` receives the extent of the line the host sent; a
// failed call leaves it, as the field, as the last successful call left it.
void VUREDARI_mp_IMEMORYFILE_GETLINE(ObjRef file, int16_t index, HostText& field, int32_t* status = nullptr,
                                     TextExtent* extent = nullptr);
void VUREDARI_mp_IMEMORYFILE_ADDLINE(ObjRef file, std::string_view text, int32_t* status = nullptr);

// IMESSAGELIST
void VUREDARI_mp_IMESSAGELIST_ADD(ObjRef list, std::string_view text, int16_t number, int32_t severity,
                                  int32_t origin, int32_t* status = nullptr);

// ISHELLANDTUBEHEATEXCHANGER, ISHELLANDTUBEHEATEXCHANGERUNIT
ObjRef VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGER_GETOUTPUTHEATEXCHANGER(ObjRef exchanger,
                                                                      int32_t* status = nullptr);
ObjRef VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(ObjRef outputExchanger, int16_t index,
                                                                        int32_t* status = nullptr);

// IEXCHANGERASSEMBLY, IEXCHANGERSUPPORT
ObjRef VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(ObjRef assembly, int32_t* status = nullptr);
ObjRef VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(ObjRef assembly, int16_t index,
                                                         int32_t* status = nullptr);
void VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(ObjRef support, int16_t key, int16_t value,
                                            int32_t* status = nullptr);

// A stretch of host calls with the network locked and its reference
// counting off: LOCK(1) and ENABLEREFCOUNT(0) when built, and on release()
// (or at the end of its scope) the previous setting handed back and
// LOCK(0), in that order. It hands back only what it took: the setting only
// when ENABLEREFCOUNT(0) succeeded (a refused call returns no setting, and
// "restoring" its placeholder would leave the host's reference counting
// off), and the lock only when LOCK(1) succeeded (else it would release a
// lock that another user of the network holds).
class NetworkBracket {
 public:
  explicit NetworkBracket(ObjRef network);
  NetworkBracket(const NetworkBracket&) = delete;
  NetworkBracket& operator=(const NetworkBracket&) = delete;
  ~NetworkBracket() { release(); }

  void release();

 private:
  ObjRef network_;
  bool locked_ = false;
  bool refCountTaken_ = false;
  int32_t previous_ = 0;
};

}  // namespace dorvane::binding
