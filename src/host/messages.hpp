// Messages posted to the unit's message list beside the report.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/record_format.hpp"
#include "host/state.hpp"

namespace dorvane {

// Message numbers; each identifies one situation for the host.
enum class Msg : int32_t {
  CardTooManyItems = 15001,
  CardTooFewItems = 15002,
  MissingTemaCard = 15003,
  MissingSizeCard = 15004,
  WeirWithoutS3Card = 15005,
  S3FlangeWithoutS3 = 15006,
  RearInletNotAllowed = 15007,
  PressureAboveFlangeClasses = 15008,
  FrontHeadNotSupported = 15009,
  InsideDiameterBelowMinimum = 15010,
  BonnetDiameterBelowMinimum = 15011,
  KettleDiameterTooSmall = 15012,
  FlangeRecordDiameterMismatch = 15013,
  BonnetRecordDiameterMismatch = 15014,
  FlangeFileNotFound = 15015,
  KettleRearHeadNotSupported = 15016,
  SaddleNotAdjustedCase1 = 15017,
  SaddleNotAdjustedCase2 = 15018,
  SaddleNotAdjustedCase3 = 15019,
  SaddleNotAdjustedCase5 = 15020,
  NoKettleSaddleArrangement = 15021,
  BothSaddlesMoved = 15022,
  SaddleMovedBeyondFirstLimit = 15023,
  SaddleMovedBeyondSecondLimit = 15024,
  PipeSizeOutsideSchedule = 15025,
  PipeSizeNotInSchedule = 15026,
  NoScheduleWall = 15027,
  FlangeRatingNotRecognised = 15028,
  NoTabulatedNozzleSize = 15029,
  ShellTypeNotRecognised = 15030,
  NozzleRatingNotSupported = 15031,
  NozzleSizeOutsideTable = 15032,
  RearChannelPositionUnresolved = 15033,
  NonStandardNozzleSize = 15034,
  InvalidCardValue = 15035,
  UnitsCodeNotSupported = 15036,
  NoStandardRearNozzlePipe = 15037,
  ShellRearPairNotSupported = 15038,
  WeirLengthTooShort = 15039,
  BaffleSpacingNoConvergence = 15040,
  RemovableBundleDistanceUnresolved = 15041,
  RearHeadWithFrontC = 15042,
  RearHeadWithFrontAB = 15043,
  RearHeadWithFrontN = 15044,
  DiameterOutsideFlangeFile = 15045,
  NozzleAbove24Inch = 15046,
  TubesheetStressMissing = 15047,
  ChannelPipeStressMissing = 15048,
  ChannelPlateStressMissing = 15049,
  ShellPipeStressMissing = 15050,
  ShellPlateStressMissing = 15051,
  WallDesignImpossible = 15052,
  ImpossibleDeckValue = 15053,
  BaffleSpacingBeyondCentralLength = 15054,
  TubesTooShortForLayout = 15055,
  BaffleSpacingSpanTooLong = 15056,
  VacuumSizedByMagnitude = 15057,
  ResultNotFinite = 15058,
};

inline constexpr int32_t kSeverityError = 1;
inline constexpr int32_t kSeverityWarning = 0;
inline constexpr int32_t kOriginKernel = 1;

// Posts one entry (the text without its trailing blanks, its control bytes
// shown as "?") to the unit's message list, inside its own lock bracket on
// the network.
void ADDMSG(HOSTIO& io, int32_t IORIG, std::string_view TEXT, int32_t NUMBER, int32_t SEVER);

// Formats the message text into LINE and posts it with origin 1.
void postMessage(HOSTIO& io, Msg number, int32_t severity, const fmt::Format& format,
                 std::initializer_list<fmt::Value> values = {});

// The run's length unit as a message text names it after a number: " in",
// or " mm" in a metric run.
inline const char* lengthUnit(int32_t UC) { return UC == 1 ? " mm" : " in"; }

// A fatal error whose report block is its own message text: a rule, the text
// cut at blanks into lines of at most 80 columns, the line that ends the run;
// then the message with the same text, severity 1. ISEV is the caller's.
void reportFatalText(HOSTIO& io, Msg number, std::string_view text);

}  // namespace dorvane
