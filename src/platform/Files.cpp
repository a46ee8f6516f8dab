/*
 * Wraps POSIX calls for file checks, stamps, path strings, wildcard listing, whole-file reads and
 * atomic writes. The path helpers work on strings alone, with '/' as the only delimiter, and
 * ExtractFileDir and JoinPath feed the listing, case-resolution and temporary-file code.
 * WriteFileAtomic checks DiskFreeBytes, writes a hidden temporary file beside the target and
 * renames it over the target. Failures come back as false with a message, or as -1 or 0, except in
 * MakeTempFolder, which throws FileError.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/Text.h"

namespace tolvane {

FileError::FileError(const std::string& path, int err)
    : std::runtime_error(SystemErrorText(err)), path_(path), errno_(err) {}

// errno_ stays 0; the text alone describes the failure.
FileError::FileError(const std::string& path, const std::string& text)
    : std::runtime_error(text), path_(path) {}

std::string SystemErrorText(int err) {
  char buf[256];
  buf[0] = 0;
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
  // The GNU strerror_r returns a pointer that may point to a static string instead of buf, while
  // the XSI form fills buf and returns a status; both fall back to "error N".
  const char* s = strerror_r(err, buf, sizeof buf);
  return s ? std::string(s) : std::string("error ") + std::to_string(err);
#else
  if (strerror_r(err, buf, sizeof buf) != 0) return "error " + std::to_string(err);
  return buf;
#endif
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links; a directory or any other non-regular entry does not count as a
  // file here.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileSizeOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

namespace {
// The folder of `path`, or "." for a bare name. Built in one go: GCC 12 at
// -O3 takes assigning a literal to a string that may be empty for an
// overlapping copy (a false -Wrestrict warning).
std::string FolderOf(const std::string& path) {
  std::string folder = ExtractFileDir(path);
  return folder.empty() ? std::string(1, '.') : folder;
}
}  // namespace

unsigned long long DiskFreeBytes(const std::string& path) {
  const std::string folder = DirectoryExists(path) ? path : FolderOf(path);
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return 0;
  // Blocks available to unprivileged users times the fragment size. WriteFileAtomic treats the 0
  // returned on failure as unknown.
  return static_cast<unsigned long long>(vfs.f_bavail) *
         static_cast<unsigned long long>(vfs.f_frsize);
}

bool SetFileTimeNow(const std::string& path) {
  // Opening needs write permission; futimens with a null argument sets both times to the current
  // time.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::futimens(fd, nullptr) == 0;
  ::close(fd);
  return ok;
}

DateTime FileDateStamp(const std::string& path) { return FileDateStampOf(FileStampOf(path)); }

DateTime FileDateStampOf(const FileStamp& stamp) {
  if (!stamp.Exists()) return 0;
  // WriteNs = -1500000000 splits into sec -1 and ns -500000000, which the fix-up below turns into
  // sec -2 and ns 500000000.
  long long sec = stamp.WriteNs / 1000000000LL;
  long long ns = stamp.WriteNs % 1000000000LL;
  if (ns < 0) {  // before 1970: the seconds round down
    ns += 1000000000LL;
    --sec;
  }
  std::tm tm{};
  const std::time_t t = static_cast<std::time_t>(sec);
  localtime_r(&t, &tm);
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec, static_cast<int>(ns / 1000000));
}

namespace {
FileStamp StampOfStat(const struct stat& st) {
  FileStamp stamp;
  stamp.WriteNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.Size = static_cast<long long>(st.st_size);
  stamp.Device = static_cast<unsigned long long>(st.st_dev);
  stamp.Inode = static_cast<unsigned long long>(st.st_ino);
  return stamp;
}
}  // namespace

FileStamp FileStampOf(const std::string& path) {
  struct stat st {};
  // A failed stat gives the default stamp, whose Size of -1 makes Exists false.
  if (::stat(path.c_str(), &st) != 0) return FileStamp{};
  return StampOfStat(st);
}

FileStamp FileStampOfDescriptor(int fd) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return FileStamp{};
  return StampOfStat(st);
}

bool SameFile(const std::string& a, const std::string& b) {
  const FileStamp x = FileStampOf(a);
  const FileStamp y = FileStampOf(b);
  // Device and inode identify the file itself, so two paths that reach it through a link compare
  // equal.
  return x.Exists() && y.Exists() && x.Device == y.Device && x.Inode == y.Inode;
}

std::string ExtractFileDir(const std::string& path) {
  const std::size_t p = path.rfind('/');
  // "name" gives "", "/a" gives "/", and "a/b/c" gives "a/b".
  if (p == std::string::npos) return std::string();
  if (p == 0) return "/";
  return path.substr(0, p);
}

std::string ExtractFileName(const std::string& path) {
  const std::size_t p = path.rfind('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFileExt(const std::string& path) {
  const std::string name = ExtractFileName(path);
  // The dot is searched for in the name only, so "dir.d/file" has no extension.
  const std::size_t p = name.rfind('.');
  return p == std::string::npos ? std::string() : name.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "a.b/c" with ".txt" gives "a.b/c.txt".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
  return path.substr(0, dot) + ext;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return IncludeTrailingPathDelimiter(folder) + name;
}

namespace {
bool MaskMatchAt(std::string_view name, std::size_t ni, std::string_view mask, std::size_t mi) {
  while (mi < mask.size()) {
    const char m = mask[mi];
    // '*' tries every split, from matching nothing up to the whole rest of the name, and
    // backtracks on failure: "a*c" matches "abc" with '*' taking "b".
    if (m == '*') {
      for (std::size_t k = ni; k <= name.size(); ++k) {
        if (MaskMatchAt(name, k, mask, mi + 1)) return true;
      }
      return false;
    }
    if (ni >= name.size()) return false;
    if (m != '?' && UpperChar(m) != UpperChar(name[ni])) return false;
    ++ni;
    ++mi;
  }
  return ni == name.size();
}
}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  return MaskMatchAt(name, 0, mask, 0);
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view mask) {
  std::vector<std::string> out;
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return out;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!MatchesMask(name, mask)) continue;
    // Checking the joined path drops subfolders and follows links.
    if (FileExists(JoinPath(folder, name))) out.push_back(name);
  }
  ::closedir(d);
  // Byte order, so upper-case names sort before lower-case ones.
  std::sort(out.begin(), out.end());
  return out;
}

std::string ResolveFileCase(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return path;
  const std::string folder = ExtractFileDir(path);
  const std::string name = ExtractFileName(path);
  DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return path;
  std::vector<std::string> hits;
  while (dirent* e = ::readdir(d)) {
    if (SameText(e->d_name, name)) hits.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (hits.empty()) return path;
  // Sorting keeps the choice stable when several names differ only in letter case.
  std::sort(hits.begin(), hits.end());
  return folder.empty() ? hits.front() : JoinPath(folder, hits.front());
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemErrorText(errno);
    return false;
  }
  struct stat st {};
  // A directory can be opened read-only, so it is refused here with the EISDIR text before any
  // read.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = SystemErrorText(EISDIR);
    return false;
  }
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = SystemErrorText(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string folder = FolderOf(path);
  const unsigned long long free = DiskFreeBytes(folder);
  // A result of 0 means the free space is unknown, and the write goes ahead.
  if (free != 0 && free < bytes.size()) {
    error = "There is not enough disk space to write " + path + ".";
    return false;
  }
  // A hidden name beside the target: "." + name + ".XXXXXX".
  std::string hidden(1, '.');
  hidden.append(ExtractFileName(path)).append(".XXXXXX");
  std::string tmpl = JoinPath(folder, hidden);
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  // mkstemp fills in the XXXXXX of this writable, NUL-terminated copy and creates the file, so tmp
  // is read from the buffer afterwards.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    error = "Unable to create a temporary file in " + folder + ": " + SystemErrorText(errno);
    return false;
  }
  const std::string tmp(name.data());
  // Keep the permissions of the file being replaced, else the usual 0644.
  struct stat st {};
  // mkstemp creates the file with owner-only permissions, so the mode is set explicitly.
  const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "Unable to write " + path + ": " + SystemErrorText(errno);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Syncing before the rename means the new name never points at data not yet on disk.
  if (::fsync(fd) != 0) {
    error = "Unable to write " + path + ": " + SystemErrorText(errno);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = "Unable to write " + path + ": " + SystemErrorText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // The temporary file sits in the target's folder, so the rename stays within one file system and
  // replaces the target in one step.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "Unable to replace " + path + ": " + SystemErrorText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable; a failure is ignored because the new file
  // is already in place.
  const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string MakeTempFolder(const std::string& prefix) {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp.
  std::string tmpl = JoinPath(base && *base ? base : "/tmp", prefix + "XXXXXX");
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  // mkdtemp replaces the XXXXXX in place; on failure the thrown error carries the template path.
  if (!::mkdtemp(name.data())) throw FileError(tmpl, errno);
  return std::string(name.data());
}

}  // namespace tolvane
