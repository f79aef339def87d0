#pragma once

#include <string_view>

namespace classgen {

// True for an ISO 8601 date or date-time that Dart's DateTime.parse reads: YYYY-MM-DD, optionally followed
// by "T" or a blank and HH:MM, HH:MM:SS or HH:MM:SS.fraction, optionally followed by "Z" or an offset
// (+HH:MM, +HHMM, +HH). Plain numbers and dates without dashes are not taken for dates.
bool isIsoDate(std::string_view text);

}  // namespace classgen
