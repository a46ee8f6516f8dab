// Preloaded into a program run by the tests (LD_PRELOAD): once the program
// has written TOLVANE_KILL_AFTER_BYTES bytes to regular files it is killed
// (SIGKILL), the way a power cut or a kill stops a program half-way through
// writing a file. Writes to pipes and terminals are not counted.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

long long Limit() {
  static const long long limit = [] {
    const char* v = std::getenv("TOLVANE_KILL_AFTER_BYTES");
    return v ? std::atoll(v) : -1LL;
  }();
  return limit;
}

long long written = 0;

bool RegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// How much of `count` may still be written to `fd`; at the limit the
// program dies here.
size_t Allowed(int fd, size_t count) {
  if (Limit() < 0 || !RegularFile(fd)) return count;
  if (written >= Limit()) ::kill(::getpid(), SIGKILL);
  const auto room = static_cast<size_t>(Limit() - written);
  return count < room ? count : room;
}

template <typename Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

ssize_t Counted(int fd, ssize_t n) {
  if (n > 0 && Limit() >= 0 && RegularFile(fd)) written += n;
  return n;
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
  using Fn = ssize_t (*)(int, const void*, size_t);
  static const Fn next = Next<Fn>("write");
  return Counted(fd, next(fd, buf, Allowed(fd, count)));
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
  using Fn = ssize_t (*)(int, const void*, size_t, off_t);
  static const Fn next = Next<Fn>("pwrite");
  return Counted(fd, next(fd, buf, Allowed(fd, count), offset));
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
  using Fn = ssize_t (*)(int, const void*, size_t, off64_t);
  static const Fn next = Next<Fn>("pwrite64");
  return Counted(fd, next(fd, buf, Allowed(fd, count), offset));
}

}  // extern "C"
