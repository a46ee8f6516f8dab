/*
 * Asks the system for user and host names, finds the running program's folder through
 * /proc/self/exe, picks a data folder from TOLVANE_HOME, a writable program folder or the user's
 * config folder, and makes random version-4 GUID strings. DataFolder and DefaultSettingsFileName
 * look at the environment and the file system again on every call.
 */
#include "platform/System.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <random>

#include "platform/Files.h"
#include "platform/Text.h"

#ifndef TOLVANE_VERSION
#define TOLVANE_VERSION "0.0.0"
#endif

namespace tolvane {

std::string UserName() {
  // The password database comes first; USER is used only when it has no entry.
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  if (const char* u = std::getenv("USER"); u && *u) return u;
  return "unknown";
}

std::string MachineName() {
  char buf[256] = {};
  // Passing one byte less keeps the zeroed last byte as a terminator, since a truncated host name
  // may not be terminated.
  if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == 0) return "unknown";
  return buf;
}

std::string NewGuidString() {
  unsigned char b[16];
  bool ok = false;
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // A failed open or a short read switches to std::random_device.
    ok = ::read(fd, b, sizeof b) == static_cast<ssize_t>(sizeof b);
    ::close(fd);
  }
  if (!ok) {
    std::random_device rd;
    for (auto& x : b) x = static_cast<unsigned char>(rd());
  }
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return StrFormat("{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                   b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12],
                   b[13], b[14], b[15]);
}

std::string ProgramFolder() {
  char buf[4096];
  // readlink writes no terminator, so the byte is set by hand at n; failure gives ".".
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  return ExtractFileDir(buf);
}

DataFolderSource CurrentDataFolderSource() {
  if (const char* home = std::getenv("TOLVANE_HOME"); home && *home) {
    return DataFolderSource::Environment;
  }
  if (::access(ProgramFolder().c_str(), W_OK) == 0) return DataFolderSource::ProgramFolder;
  return DataFolderSource::UserConfig;
}

std::string DataFolder() {
  const DataFolderSource source = CurrentDataFolderSource();
  // Environment is only chosen when TOLVANE_HOME was set and non-empty.
  if (source == DataFolderSource::Environment) return std::getenv("TOLVANE_HOME");
  const std::string prog = ProgramFolder();
  if (source == DataFolderSource::ProgramFolder) return prog;
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = JoinPath(h, ".config");
  } else {
    base = "/tmp";
  }
  const std::string folder = JoinPath(base, "Tolvane");
  ::mkdir(base.c_str(), 0755);
  ::mkdir(folder.c_str(), 0755);
  return folder;
}

std::string DefaultSettingsFileName() { return JoinPath(DataFolder(), "Tolvane.ini"); }

std::string ProgramVersion() { return TOLVANE_VERSION; }

}  // namespace tolvane
