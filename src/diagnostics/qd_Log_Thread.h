// The diagnostic log: a process-wide queue that stamps each entry with the
// local time, and one background writer thread that appends the entries to
// "Tolvane_EventLog.txt" in the data folder and keeps the file within its
// configured size.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// Entries whose level is above this threshold are not queued. 0..4.
extern std::atomic<int8_t> LogDetailLevel;
// Set by "/DEBUG", by a detail level above 2 or by the "Extended Event
// Logging" menu item; makes the writer report its own status.
extern std::atomic<bool> ExtendedLogging;

inline constexpr const char* kLogFileStem = "Tolvane_EventLog.txt";

// Queues "[routine] message" when LogDetailLevel >= level and the writer runs.
// Never fails towards the caller and never waits for the disk.
void WriteLogEntry(std::string_view routine, std::string_view message, int8_t level = 0);
// Writes a level-0 entry only when LogDetailLevel > 2.
void WriteDebugLogEntry(std::string_view routine, std::string_view message);

// Name of a detail level as written to the log ("Normal", "Medium", "High",
// "Debug", "Development"); "Unknown" outside 0..4.
const char* LogLevelName(int level);

}  // namespace tolvane
