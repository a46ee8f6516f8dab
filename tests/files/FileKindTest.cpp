// The file-kind check: the demo station's own files fit their kinds whole,
// cut and mangled; files of another kind are refused with a reason.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "demo/DemoStation.h"
#include "files/FileKind.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using ::testing::HasSubstr;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// A seeded generator, so every run mangles the same bytes.
struct Random {
  // The generator's whole state; the seed given in braces decides every value that follows.
  std::uint64_t state;
  std::uint64_t Next() {
    // The multiply-and-add uses unsigned 64-bit arithmetic, which wraps modulo 2^64, so the
    // sequence is fixed for a given seed.
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Only bits 33 to 63 are returned, so each value is below 2^31.
    return state >> 33;
  }
  // The modulo needs n above zero. The mangling damage calls this only inside a loop that runs
  // size/100 times, which is zero times for a file under 100 bytes.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

// A demo file held in memory with the kind its extension gave it.
struct DemoFile {
  std::string name;
  std::string bytes;
  FileKind kind;
};

// Two days of the demo station: logs, audits and the inventory.
const std::vector<DemoFile>& DemoFiles() {
  // The static local is built once, on the first call, by running the lambda. The TempDir object
  // ends with the lambda, so each file's bytes are read into memory here.
  static const std::vector<DemoFile> files = [] {
    TempDir dir;
    DemoOptions o;
    o.Folder = dir.File("demo");
    o.Days = 2;
    std::string message;
    // EXPECT is used rather than ASSERT because gtest's ASSERT needs a void function, and this
    // lambda returns a vector. A failed write then shows up through the size check in the first
    // test.
    EXPECT_TRUE(WriteDemoStation(o, message)) << message;
    std::vector<DemoFile> out;
    // directory_iterator gives no set order, so the order of the list, and which file is front(),
    // is whatever the file system lists.
    for (const auto& e : std::filesystem::directory_iterator(o.Folder)) {
      const std::string name = e.path().filename();
      const std::string ext = ExtractFileExt(name);
      FileKind kind;
      // Extensions are compared exactly as written, so any other extension, including the same one
      // in lower case, is skipped below.
      if (ext == ".LOG") {
        kind = FileKind::fkLog;
      } else if (ext == ".ADT") {
        kind = FileKind::fkAudit;
      } else if (ext == ".DAT") {
        kind = FileKind::fkInventory;
      } else {
        continue;
      }
      out.push_back({name, ReadBytes(e.path()), kind});
    }
    return out;
  }();
  return files;
}

bool Fits(const std::string& bytes, FileKind kind, std::string* reason = nullptr) {
  std::string why;
  // substr stops at the end of the string, so a file shorter than the sample is passed whole and
  // an empty file gives an empty head. The full size is still passed, so a cut file is judged by
  // both.
  const std::string head = bytes.substr(0, kFileKindSample);
  const bool fits = FileKindFits(head, static_cast<long long>(bytes.size()), kind, why);
  if (reason) *reason = why;
  return fits;
}

// Damage a file of the right kind may carry.
struct Damage {
  const char* what;
  // Takes the clean bytes and the shared generator and returns a damaged copy; the clean bytes are
  // never changed.
  std::function<std::string(const std::string&, Random&)> apply;
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"whole", [](const std::string& b, Random&) { return b; }},
      {"cut to a third", [](const std::string& b, Random&) { return b.substr(0, b.size() / 3); }},
      {"cut inside the second record",
       [](const std::string& b, Random&) { return b.substr(0, std::min<std::size_t>(b.size(), 150)); }},
      {"last byte gone", [](const std::string& b, Random&) { return b.substr(0, b.size() - 1); }},
      {"one byte in a hundred changed",
       [](const std::string& b, Random& r) {
         std::string m = b;
         // This changes size/100 bytes at random places, which may repeat: 0 for a 99-byte file
         // and 12 for a 1234-byte one.
         for (std::size_t i = 0; i < m.size() / 100; ++i) m[r.Below(m.size())] = static_cast<char>(r.Next());
         return m;
       }},
      {"a block of zero bytes",
       [](const std::string& b, Random&) {
         std::string m = b;
         const std::size_t at = m.size() / 2;
         // The count and the length are equal, so the size is kept. For a 3000-byte file, 3000 -
         // 1500 = 1500 caps the zeros at bytes 1500 to 2999.
         m.replace(at, std::min<std::size_t>(4096, m.size() - at), std::min<std::size_t>(4096, m.size() - at),
                   '\0');
         return m;
       }},
      {"a garbage tail",
       [](const std::string& b, Random& r) {
         std::string m = b;
         // The file grows by 2048 random bytes, and its start is kept as it was.
         for (int i = 0; i < 2048; ++i) m.push_back(static_cast<char>(r.Next()));
         return m;
       }},
      {"line ends cut to LF",
       [](const std::string& b, Random&) {
         std::string m;
         for (char c : b) {
           if (c != '\r') m.push_back(c);
         }
         return m;
       }},
  };
  return damages;
}

TEST(FileKind, TheDemoStationsFilesFitTheirKindsWholeCutAndMangled) {
  ASSERT_GE(DemoFiles().size(), 5u);
  // One generator serves every file and damage, so what a damage draws depends on how many values
  // were drawn before it.
  Random random{20260302};
  for (const DemoFile& f : DemoFiles()) {
    for (const Damage& d : Damages()) {
      // Removing CR bytes only means something for a text.
      if (f.kind != FileKind::fkLog && std::string(d.what) == "line ends cut to LF") continue;
      SCOPED_TRACE(f.name + ", " + d.what);
      std::string reason;
      EXPECT_TRUE(Fits(d.apply(f.bytes, random), f.kind, &reason)) << reason;
    }
  }
}

TEST(FileKind, FilesOfAnotherKindAreRefusedSayingWhatTheyAreNot) {
  const DemoFile* log = nullptr;
  const DemoFile* audit = nullptr;
  const DemoFile* inventory = nullptr;
  // Each pointer ends at the last file of its kind in listing order. Anything neither log nor
  // audit counts as inventory, and DemoFiles keeps only those three kinds.
  for (const DemoFile& f : DemoFiles()) {
    (f.kind == FileKind::fkLog ? log : f.kind == FileKind::fkAudit ? audit : inventory) = &f;
  }
  ASSERT_TRUE(log && audit && inventory);
  Random random{7};
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>(random.Next()));
  const std::string text = "Dear traffic department,\r\nplease find the changes below.\r\n";

  struct Case {
    const char* what;
    std::string bytes;
    FileKind kind;
    std::string reason;  // empty: it fits
  };
  // Each refusal names the kind asked for and what the bytes read as instead. A letter fits as a
  // log but not as an audit, and an empty file fits as an audit.
  const std::vector<Case> cases = {
      {"an audit as a log", audit->bytes, FileKind::fkLog,
       "is not a station log: it reads as an audit file"},
      {"an inventory as a log", inventory->bytes, FileKind::fkLog,
       "is not a station log: it holds binary data"},
      {"binary data as a log", noise, FileKind::fkLog, "is not a station log: it holds binary data"},
      {"a letter as a log (its loader lists the lines)", text, FileKind::fkLog, ""},
      {"a log as an inventory", log->bytes, FileKind::fkInventory,
       "is not an inventory: it reads as station log lines"},
      {"an audit as an inventory", audit->bytes, FileKind::fkInventory,
       "is not an inventory: it reads as an audit file"},
      {"binary data as an inventory", noise, FileKind::fkInventory,
       "is not an inventory: its records do not read as inventory records"},
      {"54 bytes as an inventory", inventory->bytes.substr(0, 54), FileKind::fkInventory,
       "is not an inventory: shorter than one 55-byte record"},
      {"a log as an audit", log->bytes, FileKind::fkAudit,
       "is not an audit file: it reads as station log lines"},
      {"a letter as an audit", text, FileKind::fkAudit, "is not an audit file: it reads as text"},
      {"an inventory as an audit", inventory->bytes, FileKind::fkAudit,
       "is not an audit file: its first record is damaged or cut short"},
      {"one byte as an audit", "\x01", FileKind::fkAudit,
       "is not an audit file: it holds no whole record"},
      {"an empty audit (a day without plays)", "", FileKind::fkAudit, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string reason;
    // A fit is expected exactly when the case gives no reason. The reason must match word for
    // word, and a fit leaves it empty.
    EXPECT_EQ(Fits(c.bytes, c.kind, &reason), c.reason.empty());
    EXPECT_EQ(reason, c.reason);
  }
}

// Only the first part of a file is read: a huge file is judged as quickly as
// a small one, by its start.
TEST(FileKind, AFileIsJudgedByItsStart) {
  TempDir dir;
  const std::string path = dir.File("big.LOG");
  const DemoFile& any = DemoFiles().front();
  WriteBytes(path, any.bytes);
  // 64 << 30 is 64 GiB. The new length is a hole of zero bytes after the demo bytes, so the check
  // has to judge the file by its start.
  std::filesystem::resize_file(path, 64LL << 30);  // a hole of zero bytes after it
  std::string reason;
  // The front file may be of any kind, and the .LOG name does not decide it: the kind passed does.
  EXPECT_TRUE(FileKindFitsFile(path, any.kind, reason)) << reason;
  // A file that cannot be read is its loader's business.
  EXPECT_TRUE(FileKindFitsFile(dir.File("missing.LOG"), FileKind::fkLog, reason));
  // The reason is checked after both calls, so a file that cannot be read must leave it empty.
  EXPECT_EQ(reason, "");
}

}  // namespace
}  // namespace tolvane
