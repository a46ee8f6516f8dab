// File helpers of the platform: sizes, free space, time stamps, paths, folder
// listing by wildcard, whole-file reads and safe (atomic) whole-file writes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace tolvane {

// A file-system failure raised to the caller, carrying the system's text.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& path, int err);
  FileError(const std::string& path, const std::string& text);
  const std::string& Path() const { return path_; }
  int Errno() const { return errno_; }

 private:
  std::string path_;
  int errno_ = 0;
};

// The system's text for an errno value.
std::string SystemErrorText(int err);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Size in bytes, or -1 when the file does not exist.
long long FileSizeOf(const std::string& path);
// Bytes free to the caller on the drive of `path`'s folder (the folder of a
// file, or the folder itself); 0 when the system cannot tell.
unsigned long long DiskFreeBytes(const std::string& path);
// Sets the access and modification times of the file to now. The system keeps
// no settable creation time; false when the file cannot be opened for writing
// or its times cannot be set.
bool SetFileTimeNow(const std::string& path);
// Last-write time as a local date-time; 0 when the file does not exist.
DateTime FileDateStamp(const std::string& path);

// What a file looked like on disk: last-write time to the nanosecond, size,
// and its identity (device and inode, which change when another program
// replaces the file by a rename). All zero, Size -1, when it does not exist.
struct FileStamp {
  long long WriteNs = 0;
  long long Size = -1;
  unsigned long long Device = 0;
  unsigned long long Inode = 0;
  bool Exists() const { return Size >= 0; }
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp FileStampOf(const std::string& path);
// The same for a file open as `fd`: what it looks like at the moment it is
// read through that descriptor (all zero, Size -1, when it cannot be told).
FileStamp FileStampOfDescriptor(int fd);
// The last-write time of a stamp as a local date-time; 0 when the file did
// not exist.
DateTime FileDateStampOf(const FileStamp& stamp);
// True when both paths exist and name the same file on the disk (also
// through a link or another spelling of the path).
bool SameFile(const std::string& a, const std::string& b);

// Path pieces. The path delimiter is '/'.
std::string ExtractFileDir(const std::string& path);
std::string ExtractFileName(const std::string& path);
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string JoinPath(const std::string& folder, const std::string& name);

// True when `name` matches the wildcard `mask` ('?' one character, '*' any
// run), letters compared case-insensitively as the automation system's file
// names are.
bool MatchesMask(std::string_view name, std::string_view mask);
// Names (not paths) of the regular files in `folder` matching `mask`, sorted;
// empty when the folder does not exist or cannot be listed.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view mask = "*");
// `path` when it exists; otherwise the entry of its folder whose name differs
// from it only in letter case (the first in name order), or `path` unchanged.
std::string ResolveFileCase(const std::string& path);

// Reads a whole file. False with the system's text when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error);

// Writes `bytes` to a temporary file in the target's folder, syncs it and
// renames it over `path`, so the target is either the old file or the new one,
// never a mix. Checks free space first. False with a message on failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error);

// Creates a uniquely named empty folder under the system's temporary folder.
std::string MakeTempFolder(const std::string& prefix);

}  // namespace tolvane
