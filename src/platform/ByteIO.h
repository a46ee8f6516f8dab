// Little-endian integers of the automation systems' binary files, read and
// written byte by byte so the result does not depend on the host's byte
// order, and a plain read-only file for sequential block reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Files.h"

namespace tolvane {

inline uint16_t ReadLE16(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

inline uint32_t ReadLE32U(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

inline int32_t ReadLE32(const void* p) { return static_cast<int32_t>(ReadLE32U(p)); }

inline void WriteLE16(void* p, uint16_t v) {
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v & 0xFF);
  b[1] = static_cast<unsigned char>(v >> 8);
}

inline void WriteLE32(void* p, int32_t value) {
  auto v = static_cast<uint32_t>(value);
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v & 0xFF);
  b[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  b[2] = static_cast<unsigned char>((v >> 16) & 0xFF);
  b[3] = static_cast<unsigned char>(v >> 24);
}

// A file opened read-only for sequential reads (other programs may keep
// writing it). Closed when the object goes away.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // False with the system's text when the file cannot be opened or is not a
  // regular file.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Current size in bytes, or -1 with the system's text.
  long long Size(std::string& error) const;
  // What the open file looks like now (see FileStampOfDescriptor).
  FileStamp Stamp() const { return FileStampOfDescriptor(fd_); }
  // Reads up to `count` bytes, retrying interrupted and partial reads until
  // `count` bytes or the end of the file. The number of bytes read (0 at the
  // end), or -1 with the system's text.
  long long Read(void* buffer, std::size_t count, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace tolvane
