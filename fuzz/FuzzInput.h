// The fuzz input as a file for the loaders that open files by name: one
// in-memory file made once and rewritten for every run, opened by its /proc
// name like any other file.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tolvane::fuzz {

inline const std::string& InputPath(const char* name, const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create(name, MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  return path;
}

}  // namespace tolvane::fuzz
