// Station selection for the commands that work on a station's day
// (--station NAME --date D): unknown or ambiguous stations end the run with
// status 2, an unreadable settings file with status 3.
#pragma once

#include <string>

#include "cli/CliCommon.h"
#include "files/StationSelect.h"

namespace tolvane::cli {

// Parses a "YYYY-MM-DD" option value; fails (status 2) naming the option.
DateTime ParseDateOrFail(const std::string& option, const std::string& text);

// The station `name` of the run's settings file with its paths for `date`.
StationSelection SelectStationOrFail(const Context& ctx, const std::string& name, DateTime date);

}  // namespace tolvane::cli
