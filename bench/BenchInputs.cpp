/*
 * Generates the benchmark input files as byte strings and writes any that are missing into the
 * cache folder. BenchLine builds fixed-width 67-column station log lines, AdtOut serializes binary
 * audit records, and one seeded Rng per generator drives every random choice, so the order of Rng
 * calls decides the bytes. MakeBigLog, MakeBigAudit and MakeDayPair assemble whole files from
 * those pieces. EnsureInputs calls them only for absent files, writes each through
 * WriteFileAtomic, then builds the large demo station and caches its audit record count.
 * LargeDemoFolder falls back to a one-week demo when the full demo has no completion marker.
 */
#include "BenchInputs.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "demo/DemoStation.h"
#include "files/AuditFile.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/Text.h"

#ifndef TOLVANE_BENCH_CACHE
// Used only when the TOLVANE_BENCH_CACHE environment variable is unset or empty.
#define TOLVANE_BENCH_CACHE "bench-cache"
#endif

namespace tolvane::bench {
namespace {

// A small deterministic generator (xorshift64*).
class Rng {
 public:
  // The seed is multiplied and offset by one, so seed 0 starts from state 1; an xorshift state of
  // zero would stay zero forever.
  explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::uint64_t Next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    // Three xorshift steps update the state; only the returned value is multiplied, the stored
    // state is not.
    return s_ * 0x2545F4914F6CDD1DULL;
  }
  // Next() modulo n gives 0..n-1; n must be positive. Every call advances the state, so adding or
  // reordering a call changes every value generated after it.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t s_;
};

// --- Station log lines ---------------------------------------------------------

// One 67-character line, addressed by 1-based file columns (data column Dn is
// file column n + 5), ended with CR LF by Text().
class BenchLine {
 public:
  // File column 1 holds the record kind; every other column starts as a space.
  explicit BenchLine(char kind) { s_[0] = kind; }
  BenchLine& Time(int minuteOfDay) {
    // Writes HHMM into file columns 2 to 5: minute 754 gives 12 and 34, so "1234".
    Put(2, StrFormat("%02d%02d", minuteOfDay / 60, minuteOfDay % 60), 4);
    return *this;
  }
  BenchLine& D(int n, std::string_view text, int width) {
    // Data column n is file column n + 5, so D(8, text, 24) fills file columns 13 to 36.
    Put(n + 5, text, width);
    return *this;
  }
  std::string Text() const { return s_ + "\r\n"; }
  // Same bytes as Text(), appended straight onto out without a temporary string.
  void AppendTo(std::string& out) const {
    out += s_;
    out += "\r\n";
  }

 private:
  // Writes exactly width characters from column on: longer text is cut at width and shorter text
  // padded with spaces, so earlier contents of those columns are always overwritten. column - 1 +
  // width must not pass 67.
  void Put(int column, std::string_view text, int width) {
    for (int i = 0; i < width; ++i) {
      s_[column - 1 + i] = i < static_cast<int>(text.size()) ? text[i] : ' ';
    }
  }
  // 67 columns plus CR LF make the 69 bytes per line that the generators reserve by.
  std::string s_ = std::string(67, ' ');
};

// Length as MMMSS: 90 seconds gives "00130", 45 gives "00045".
std::string Length5(int secs) { return StrFormat("%03d%02d", secs / 60, secs % 60); }
// Keeps only the last four digits: 12345 gives "2345".
std::string Cart4(int n) { return StrFormat("%04d", n % 10000); }

// The 'I' line that starts every generated log.
BenchLine HeaderLine() {
  BenchLine l('I');
  l.D(8, "WBNC-FM", 28).D(36, "tv", 2).D(38, "1.0.0", 24);
  return l;
}

// Builds an audio spot line. It draws two Rng values, COM or PSA and then a one-in-ten "L ", so
// callers must keep the call order to keep the bytes. seq keeps two digits: 70 gives ":70", 105
// gives ":05".
BenchLine SpotLine(int minute, int seq, int cart, int secs, Rng& rng) {
  BenchLine l('C');
  l.Time(minute)
      .D(1, StrFormat(":%02d", seq % 100), 3)
      .D(4, Cart4(cart), 4)
      .D(8, StrFormat("Spot %04d Advertiser %d", cart % 10000, cart % 97), 24)
      .D(34, Length5(secs), 5)
      .D(39, rng.Below(2) ? "COM " : "PSA ", 4)
      .D(43, StrFormat("%06d", 100000 + cart % 900000), 6)
      .D(49, rng.Below(10) == 0 ? "L " : "  ", 2)
      .D(51, StrFormat("P%03d", cart % 1000), 4);
  return l;
}

// A spot slot with "****" as its cart and no other data fields.
BenchLine OpenAvailLine(int minute, int seq) {
  BenchLine l('C');
  l.Time(minute).D(1, StrFormat(":%02d", seq % 100), 3).D(4, "****", 4);
  return l;
}

// Non-audio items, by a kind number 0..5.
BenchLine ItemLine(int kind, int minute, int cart, bool xf) {
  // kind is reduced modulo 6, so any counter can be passed. Only kind 2 uses cart, and only kind 4
  // uses xf.
  switch (kind % 6) {
    case 0: {
      BenchLine l('P');
      l.Time(minute).D(1, StrFormat("Program hour %02d", minute / 60), 31).D(32, "06000", 5).D(39, "MUS ", 4);
      return l;
    }
    case 1: {
      BenchLine l('D');
      l.Time(minute).D(1, "LS", 2).D(3, "00400", 5).D(27, "Commercial break", 29).D(56, "00400", 5);
      return l;
    }
    case 2: {
      BenchLine l('D');
      l.Time(minute)
          .D(1, "PC", 2)
          .D(3, "00030", 5)
          .D(8, Cart4(cart), 4)
          .D(12, "ID  ", 4)
          .D(23, "ID01", 4)
          .D(27, StrFormat("Station ID %04d", cart % 10000), 29)
          .D(56, "000001", 6);
      return l;
    }
    case 3: {
      BenchLine l('L');
      l.Time(minute).D(1, "Read traffic and weather", 24);
      return l;
    }
    case 4: {
      BenchLine l('D');
      // The width of 4 pads "05" with two spaces.
      l.Time(minute).D(1, xf ? "xf" : "CR", 2).D(3, "05", 4).D(27, "Network join", 29);
      return l;
    }
    default: {
      BenchLine l('D');
      l.Time(minute).D(1, "LW", 2).D(3, "12", 4).D(27, "Load window", 29);
      return l;
    }
  }
}

// --- Audit records -------------------------------------------------------------

void PutLe(std::string& out, std::uint32_t v, int bytes) {
  // Little-endian: the low byte goes first, so 0x0102 in 2 bytes gives 0x02 then 0x01. Bits above
  // 8 * bytes are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One binary audit record: a 17-byte little-endian header (4+2+4+4+2+1) followed by six texts,
// each ended by a 0xFF byte, so even an empty record takes 23 bytes.
struct AdtOut {
  std::int32_t RealTime = 0;
  std::uint16_t TxnType = 0;
  std::int32_t LogTime = 0;
  std::int32_t Length = 0;
  // Starts at 1; FillerRecord and MakeDayPair overwrite it for some records.
  std::uint16_t Status = 1;
  std::uint8_t Seq = 0;
  std::uint8_t Ch = 0;  // written as the fifth text of PlayCart records
  std::string CartNo, CustNo, Description, AgencyTape, SwMsg, WindowName;

  void AppendTo(std::string& out) const {
    PutLe(out, static_cast<std::uint32_t>(RealTime), 4);
    PutLe(out, TxnType, 2);
    PutLe(out, static_cast<std::uint32_t>(LogTime), 4);
    PutLe(out, static_cast<std::uint32_t>(Length), 4);
    PutLe(out, Status, 2);
    PutLe(out, Seq, 1);
    const auto text = [&out](std::string_view t) {
      out += t;
      out.push_back(static_cast<char>(0xFF));
    };
    text(CartNo);
    text(CustNo);
    text(Description);
    text(AgencyTape);
    // Only type 0 records with a nonzero Ch get the channel byte before SwMsg; PlayRecord sets Ch
    // to 1..8, so every type 0 play it builds carries one.
    if (TxnType == 0 && Ch != 0) {
      std::string ch(1, static_cast<char>(Ch));
      text(ch + SwMsg);
    } else {
      text(SwMsg);
    }
    text(WindowName);
  }
};

// Seconds since 1970 (UTC) of a local time of the generated station's day.
long long DayUtc(int minuteOfDay, int second) {
  // DayNumber minus 25569, times 86400, plus the minute and second gives the local second count
  // DemoLocalToUtc converts; minute 90, second 5 adds 5405 seconds.
  const long long day = DayNumber(kDayYear, kDayMonth, kDayDay) - 25569;
  return DemoLocalToUtc(day * 86400 + minuteOfDay * 60LL + second);
}

// A switcher message of a "PcToSw"/"SwToPc" record.
std::string SwitcherMessage(Rng& rng) {
  // 14 type characters, matching Below(14).
  static const char* const kTypes = "0123456789CDEF";
  const char type = kTypes[rng.Below(14)];
  // '1', the type, one digit 0..3 and three two-digit hex bytes make nine characters: type 'C', 2,
  // 10, 255, 0 gives "1C20AFF00".
  return StrFormat("1%c%d%02X%02X%02X", type, rng.Below(4), rng.Below(256), rng.Below(256),
                   rng.Below(256))
      .substr(0, 9);
}

// A type 0 play. Length is secs * 100 plus 0..99, so 30 seconds gives 3000..3099. Rng is drawn
// three times, in the order Length, Seq, Ch.
AdtOut PlayRecord(long long realTime, long long logTime, int cart, int secs, Rng& rng) {
  AdtOut r;
  r.RealTime = static_cast<std::int32_t>(realTime);
  r.TxnType = 0;
  r.LogTime = static_cast<std::int32_t>(logTime);
  r.Length = secs * 100 + rng.Below(100);
  r.Status = 1;
  r.Seq = static_cast<std::uint8_t>(rng.Below(60));
  r.Ch = static_cast<std::uint8_t>(1 + rng.Below(8));
  r.CartNo = Cart4(cart);
  // Customer number and description use the same formulas as SpotLine, so a play of cart c carries
  // the same fields as a log spot of cart c.
  r.CustNo = StrFormat("%06d", 100000 + cart % 900000);
  r.Description = StrFormat("Spot %04d Advertiser %d", cart % 10000, cart % 97);
  r.AgencyTape = StrFormat("AGY%05d", cart % 100000);
  r.WindowName = "Main";
  return r;
}

// Traffic between the plays: queue loads, switcher messages, relays, end of
// message marks, automation on/off and configuration changes.
AdtOut FillerRecord(long long realTime, Rng& rng) {
  AdtOut r;
  r.RealTime = static_cast<std::int32_t>(realTime);
  // Mix over pick 0..99: 40% type 16 or 17 with a switcher message, 20% type 1 or 3 queue loads,
  // 20% 14 or 15, 10% relay type 10, 6% 12 or 13 with status 0..5, 2% 8 or 9, 2% 21 or 22 with
  // status 30..33. LogTime and Length stay 0.
  const int pick = rng.Below(100);
  if (pick < 40) {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 16 : 17);
    r.SwMsg = SwitcherMessage(rng);
  } else if (pick < 60) {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 1 : 3);
    r.CartNo = Cart4(rng.Below(10000));
    r.Description = "Queue load";
    r.WindowName = "Break Window";
  } else if (pick < 80) {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 14 : 15);
    r.CartNo = Cart4(rng.Below(10000));
  } else if (pick < 90) {
    r.TxnType = 10;
    r.Description = StrFormat("Relay %d", 1 + rng.Below(16));
  } else if (pick < 96) {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 12 : 13);
    r.CartNo = Cart4(rng.Below(10000));
    r.Status = static_cast<std::uint16_t>(rng.Below(6));
  } else if (pick < 98) {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 8 : 9);
  } else {
    r.TxnType = static_cast<std::uint16_t>(rng.Below(2) ? 21 : 22);
    r.Status = static_cast<std::uint16_t>(30 + rng.Below(4));
    r.WindowName = "Configuration Editor";
  }
  return r;
}

// Wraps WriteFileAtomic, prefixing the failure text with the path.
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& message) {
  std::string error;
  if (!WriteFileAtomic(path, bytes, error)) {
    message = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace

std::string DefaultCacheFolder() {
  const char* env = std::getenv("TOLVANE_BENCH_CACHE");
  return env != nullptr && *env != '\0' ? std::string(env) : std::string(TOLVANE_BENCH_CACHE);
}

// Only joins names; nothing is read or created. The demo's log, audit and inventory sit inside the
// demo folder, its record count beside it.
BenchPaths BenchPathsIn(const std::string& cache) {
  BenchPaths p;
  p.Cache = cache;
  p.BigLog = JoinPath(cache, "big-1500000.LOG");
  p.BigAudit = JoinPath(cache, "big-1000000.ADT");
  p.DayLog = JoinPath(cache, "030326S1.LOG");
  p.DayAudit = JoinPath(cache, "030326S1.ADT");
  p.Demo = JoinPath(cache, "demo-large-366");
  p.DemoLog = JoinPath(p.Demo, "030226S1.LOG");
  p.DemoAudit = JoinPath(p.Demo, "030226S1.ADT");
  p.DemoInventory = JoinPath(p.Demo, kDemoInventoryName);
  p.DemoRecordCount = JoinPath(cache, "demo-large-366.records");
  return p;
}

std::string MakeBigLog(int lines, std::uint64_t seed) {
  Rng rng(seed);
  std::string out;
  out.reserve(static_cast<std::size_t>(lines) * 69);
  HeaderLine().AppendTo(out);
  // The header counts as the first line.
  int written = 1;
  int block = 0;
  // Blocks of one non-audio item and a run of spots. The items cycle through
  // the day's minutes, so from the second cycle on every item is later than
  // 23:59 cannot hold and the repair pins it; now and then an execute
  // function is written "xf", a spot length "0:30", a run of spots passes
  // 59, or a line is damaged and rejected.
  while (written < lines) {
    // Items cycle through the 1440 minutes of a day: block 1500 gets minute 60.
    const int minute = block % 1440;
    // Kind is block mod 6 and the cart 9000..9499. "xf" shows only where block mod 50 is 4 and the
    // kind is also 4: blocks 4, 154, 304 and so on.
    ItemLine(block, minute, 9000 + block % 500, block % 50 == 4).AppendTo(out);
    ++written;
    // Every 97th block from block 0 gets a run of 70 spots, so its sequence numbers pass 59; the
    // others get 9.
    const int spots = block % 97 == 0 ? 70 : 9;
    // written < lines also stops mid-run, so the file has exactly lines lines; the ++written in
    // the for still counts rejected and open lines skipped by continue.
    for (int s = 1; s <= spots && written < lines; ++s, ++written) {
      // When the running count reaches 500, 1500, 2500 and so on, a blank or all-'x' line replaces
      // the spot.
      if (written % 1000 == 500) {
        out += std::string(67, rng.Below(2) ? ' ' : 'x') + "\r\n";  // rejected line
        continue;
      }
      // The last slot of every seventh block is an open avail: slot 70 of block 0, slot 9 of block
      // 7.
      if (s == spots && block % 7 == 0) {
        OpenAvailLine(minute, s).AppendTo(out);
        continue;
      }
      // Cart 0..4999 and a length of 15, 30, 45 or 60 seconds.
      BenchLine spot = SpotLine(minute, s, rng.Below(5000), 15 + 15 * rng.Below(4), rng);
      if (written % 100 == 0) spot.D(34, "0:30", 5);  // malformed length
      spot.AppendTo(out);
    }
    ++block;
  }
  return out;
}

std::string MakeBigAudit(int records, std::uint64_t seed) {
  Rng rng(seed);
  std::string out;
  out.reserve(static_cast<std::size_t>(records) * 72);
  const long long dayStart = DayUtc(0, 0);
  // Integer division spreads the records: with 1,000,000 of them, record 500,000 falls at 43,200
  // seconds and neighbouring records share seconds.
  for (int i = 0; i < records; ++i) {
    // The day's seconds, spread evenly, several records per second.
    const long long t = dayStart + static_cast<long long>(i) * 86400 / records;
    AdtOut r;
    const int pick = rng.Below(100);
    // 30% plays, 7 in 10 of them with a log time 0..29 seconds before the real time and the rest
    // with log time 0; the other 70% are filler.
    if (pick < 30) {
      const long long logTime = rng.Below(10) < 7 ? (t - rng.Below(30)) : 0;
      r = PlayRecord(t, logTime, rng.Below(10000), 15 + 15 * rng.Below(4), rng);
    } else {
      r = FillerRecord(t, rng);
    }
    // Both damages are applied after the Rng draws, so they do not shift the values of later
    // records.
    if (i % 200000 == 199999) r.CartNo = "OVERLONG1";  // cut to 8: "Bad record"
    // With a million records, records 12345, 262345, 512345 and 762345 become type 18.
    if (i % 250000 == 12345) {
      r.TxnType = 18;  // "ZOZBegin": its first text is stored whole
      r.CartNo = "ZOZ session begins on the secondary system";
    }
    r.AppendTo(out);
  }
  return out;
}

void MakeDayPair(int items, int records, std::uint64_t seed, std::string& log, std::string& audit) {
  Rng rng(seed);
  log.clear();
  // The header plus items lines.
  log.reserve(static_cast<std::size_t>(items + 1) * 69);
  HeaderLine().AppendTo(log);
  // Records are collected first and serialized only after sorting by real time.
  std::vector<AdtOut> adt;
  adt.reserve(static_cast<std::size_t>(records));

  // The log: blocks of one non-audio item and four spots, the items at
  // distinct, increasing minutes through the day.
  constexpr int kBlockSize = 5;
  // Five items per block: 5000 items make 1000 blocks; a remainder under five is not written.
  const int blocks = items / kBlockSize;
  int written = 0;
  // Adds zero or one audit record for a logged item: 80% aired 0..119 seconds after its log time,
  // 5% missed, 5% aired 90..239 seconds late with that time also as log time, 5% canceled with
  // status 3, 5% aired as cart + 1.
  const auto aired = [&](int minute, int second, int cart, int secs) {
    const long long logUtc = DayUtc(minute, second);
    const int r = rng.Below(100);
    if (r < 80) {  // aired as logged
      adt.push_back(PlayRecord(logUtc + rng.Below(120), logUtc, cart, secs, rng));
    } else if (r < 85) {  // missed
    } else if (r < 90) {  // aired a few minutes late under another log time
      const long long late = logUtc + 90 + rng.Below(150);
      adt.push_back(PlayRecord(late, late, cart, secs, rng));
    } else if (r < 95) {  // canceled
      AdtOut p = PlayRecord(logUtc + rng.Below(120), logUtc, cart, secs, rng);
      p.Status = 3;
      adt.push_back(p);
    } else {  // another cart at the logged time
      adt.push_back(PlayRecord(logUtc + rng.Below(120), logUtc, cart + 1, secs, rng));
    }
  };
  for (int b = 0; b < blocks && written < items; ++b) {
    // Minutes spread evenly: with 1000 blocks, block 3 gets 3 * 1440 / 1000 = 4. They stay
    // distinct while blocks is at most 1440.
    const int minute = static_cast<int>(static_cast<long long>(b) * 1440 / blocks);
    // Kinds cycle 2, 1, 3, 0: station ID, break, the 'L' line, program.
    const int kind = b % 4 == 0 ? 2 : (b % 4 == 1 ? 1 : (b % 4 == 2 ? 3 : 0));
    const int pcCart = 9000 + b % 300;
    ItemLine(kind, minute, pcCart, false).AppendTo(log);
    ++written;
    // The station ID is the only item with a cart, so it is the only item that gets a play.
    if (kind == 2) aired(minute, 0, pcCart, 30);
    // Four spots follow each item, at seconds 1 to 4 of its minute.
    for (int s = 1; s < kBlockSize && written < items; ++s, ++written) {
      const int cart = rng.Below(3000);
      const int secs = 15 + 15 * rng.Below(4);
      SpotLine(minute, s, cart, secs, rng).AppendTo(log);
      aired(minute, s, cart, secs);
    }
  }

  // Plays from the previous day's log, plays from no log, deletions from the
  // queue, and the traffic between them.
  const long long dayStart = DayUtc(0, 0);
  // Up to 300 plays in the first hour whose log time lies a day earlier plus 0..599 seconds. This
  // and the next two loops stop once adt holds records records; the log-driven plays above are
  // never trimmed.
  for (int i = 0; i < 300 && static_cast<int>(adt.size()) < records; ++i) {
    const long long t = dayStart + rng.Below(3600);
    adt.push_back(PlayRecord(t, t - 86400 + rng.Below(600), rng.Below(3000), 30, rng));
  }
  for (int i = 0; i < 2000 && static_cast<int>(adt.size()) < records; ++i) {
    const long long t = dayStart + rng.Below(86400);
    AdtOut p = PlayRecord(t, 0, rng.Below(3000), 30, rng);
    // Every tenth unlogged play becomes type 4.
    if (i % 10 == 0) p.TxnType = 4;
    adt.push_back(p);
  }
  // Filler tops the audit up to exactly records when the plays fall short.
  while (static_cast<int>(adt.size()) < records) {
    adt.push_back(FillerRecord(dayStart + rng.Below(86400), rng));
  }
  // Stable, so records of the same second keep their generation order and the output stays the
  // same for a seed.
  std::stable_sort(adt.begin(), adt.end(),
                   [](const AdtOut& a, const AdtOut& b) { return a.RealTime < b.RealTime; });
  audit.clear();
  audit.reserve(adt.size() * 72);
  for (const AdtOut& r : adt) r.AppendTo(audit);
}

// The loader's message is discarded; the count is the size of whatever records it returned.
long long CountAuditRecords(const std::string& path) {
  AuditFile loader;
  AuditRecords recs;
  std::string message;
  loader.LoadAudit(recs, path, message);
  return static_cast<long long>(recs.size());
}

bool EnsureInputs(const BenchPaths& paths, bool verbose, std::string& message) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code is ignored; the existence check below decides.
  fs::create_directories(paths.Cache, ec);
  if (!DirectoryExists(paths.Cache)) {
    message = "Unable to create the folder " + paths.Cache;
    return false;
  }
  const auto say = [verbose](const std::string& text) {
    if (verbose) std::cerr << "bench inputs: " << text << std::endl;
  };
  // Each input is generated only when missing, each with its own fixed seed (1, 2, 3), so a
  // rebuilt file matches the one it replaces.
  if (!FileExists(paths.BigLog)) {
    say("writing " + paths.BigLog);
    if (!WriteWhole(paths.BigLog, MakeBigLog(kBigLogLines, 1), message)) return false;
  }
  if (!FileExists(paths.BigAudit)) {
    say("writing " + paths.BigAudit);
    if (!WriteWhole(paths.BigAudit, MakeBigAudit(kBigAuditRecords, 2), message)) return false;
  }
  // Either file missing regenerates both, since they are built as a matching pair; the audit is
  // written first.
  if (!FileExists(paths.DayLog) || !FileExists(paths.DayAudit)) {
    say("writing " + paths.DayLog + " and " + paths.DayAudit);
    std::string log;
    std::string audit;
    MakeDayPair(kDayLogItems, kDayAuditRecords, 3, log, audit);
    if (!WriteWhole(paths.DayAudit, audit, message)) return false;
    if (!WriteWhole(paths.DayLog, log, message)) return false;
  }
  // The demo's settings file names its own folder, so it is written in place;
  // a marker file says it is complete (a folder without one is written anew).
  const std::string demoDone = paths.Demo + ".complete";
  if (!FileExists(demoDone)) {
    // A folder left by an interrupted run is removed, and so is the record count, which would
    // describe the old contents.
    fs::remove_all(paths.Demo, ec);
    fs::remove(paths.DemoRecordCount, ec);
    say("writing the large demo station (" + std::to_string(kDemoDays) + " days) into " +
        paths.Demo);
    DemoOptions options;
    options.Folder = paths.Demo;
    options.Days = kDemoDays;
    options.Seed = 1;
    options.Scale = DemoScale::Large;
    if (!WriteDemoStation(options, message)) return false;
    // The marker is written only after the whole demo was written.
    if (!WriteWhole(demoDone, "complete\n", message)) return false;
  }
  if (!FileExists(paths.DemoRecordCount)) {
    say("counting the demo's audit records");
    long long total = 0;
    // Sums the records of every *.ADT file in the demo folder.
    for (const std::string& name : ListFiles(paths.Demo, "*.ADT")) {
      total += CountAuditRecords(JoinPath(paths.Demo, name));
    }
    if (!WriteWhole(paths.DemoRecordCount, std::to_string(total) + "\n", message)) return false;
  }
  return true;
}

// Never writes the 366-day demo; it uses it only when its marker exists.
std::string LargeDemoFolder() {
  const BenchPaths paths = BenchPathsIn(DefaultCacheFolder());
  if (FileExists(paths.Demo + ".complete")) return paths.Demo;
  const std::string week = JoinPath(paths.Cache, "demo-large-7");
  if (!FileExists(week + ".complete")) {
    // A week folder without its marker is removed before being written anew.
    std::filesystem::remove_all(week);
    std::filesystem::create_directories(paths.Cache);
    DemoOptions o;
    o.Folder = week;
    // Seed keeps the DemoOptions default.
    o.Days = 7;
    o.Scale = DemoScale::Large;
    std::string message;
    if (!WriteDemoStation(o, message)) {
      std::cerr << "tolvane_ui_bench: " << message << std::endl;
      std::exit(3);
    }
    // The marker's result is not checked; without the marker the next call writes the week again.
    WriteFileAtomic(week + ".complete", "", message);
  }
  return week;
}

}  // namespace tolvane::bench
