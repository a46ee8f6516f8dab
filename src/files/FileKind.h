// Whether a file given as a station log, an inventory or an audit is plainly
// another kind of file, judged from its first bytes before it is loaded: an
// audit or binary data given as a log, a log given as an inventory, a text
// given as an audit. Damage is no reason to refuse a file: a log with garbled
// or cut lines, an inventory with bad records, an audit cut short after its
// first record all fit their kind and load as their formats allow. The
// command-line tool and the desktop program's open commands ask this before
// they load a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

enum class FileKind { fkLog, fkInventory, fkAudit };

// "station log", "inventory", "audit file".
const char* FileKindName(FileKind kind);

// How many bytes from the start of a file are judged.
inline constexpr std::size_t kFileKindSample = 1 << 20;

// Judges `head`, the first bytes of a file of `fileSize` bytes (all of it
// when it is no longer than kFileKindSample), as `kind`. True when it fits;
// false with `reason` saying what the file is not, and why ("is not a station
// log: it reads as an audit file").
//
// - A log fits unless none of its lines has the shape of a log line (a kind
//   letter, then four digits or blanks) while it holds binary bytes or reads
//   as audit records. A text without one log line is left to the loader,
//   which lists its lines as rejected.
// - An inventory fits unless fewer than a quarter of its whole 55-byte records
//   read as inventory records (text fields of text characters, a log length of
//   digits, blanks, ':' or '.', a recorded length of 0 to 100 hours). All-zero
//   records count for nothing either way.
// - An audit fits when it is empty (a day with no plays yet) or its first
//   record is whole: a 17-byte fixed part and six texts ended within the 98
//   bytes after it.
bool FileKindFits(std::string_view head, long long fileSize, FileKind kind,
                   std::string& reason);

// The same for the file at `path` (its first kFileKindSample bytes). A file
// that cannot be opened or read fits: its loader reports that in its own way.
bool FileKindFitsFile(const std::string& path, FileKind kind, std::string& reason);

}  // namespace tolvane
