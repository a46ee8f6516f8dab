/*
 * ReadOnlyFile wraps a POSIX descriptor opened for reading regular files. Open replaces any
 * earlier descriptor, and the destructor closes the current one. Each failing call writes
 * SystemErrorText into `error` and returns false or -1.
 */
#include "platform/ByteIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

namespace tolvane {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

bool ReadOnlyFile::Open(const std::string& path, std::string& error) {
  Close();
  // O_CLOEXEC keeps the descriptor from being inherited by programs started with exec.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemErrorText(errno);
    return false;
  }
  struct stat st {};
  // Non-regular files are refused: a directory reports EISDIR, and another kind of file reports
  // EINVAL when errno is 0. st is zeroed first, so if fstat fails, S_ISDIR is false and fstat's
  // errno is reported.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int err = errno;
    ::close(fd);
    error = S_ISDIR(st.st_mode) ? SystemErrorText(EISDIR) : SystemErrorText(err ? err : EINVAL);
    return false;
  }
  fd_ = fd;
  return true;
}

void ReadOnlyFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

long long ReadOnlyFile::Size(std::string& error) const {
  struct stat st {};
  if (fd_ < 0) {
    error = SystemErrorText(EBADF);
    return -1;
  }
  if (::fstat(fd_, &st) != 0) {
    error = SystemErrorText(errno);
    return -1;
  }
  return static_cast<long long>(st.st_size);
}

// Loops until `count` bytes are read, retrying after EINTR. End of file stops the loop early, so
// the result may be less than `count`, and is 0 at end of file.
long long ReadOnlyFile::Read(void* buffer, std::size_t count, std::string& error) {
  if (fd_ < 0) {
    error = SystemErrorText(EBADF);
    return -1;
  }
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::read(fd_, out + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = SystemErrorText(errno);
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long long>(done);
}

}  // namespace tolvane
