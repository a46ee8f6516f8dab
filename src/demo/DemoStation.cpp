/*
 * Writes a complete demo station into a new or empty folder, reproducibly from a seed: a settings
 * file, report templates, a cart inventory, and for each day a station log and an audit file.
 * WriteDemoStation checks the folder and drives everything through a DemoWriter, which creates
 * each file exclusively and deletes all of them again unless Done() is reached. One generator is
 * drawn first by the settings text and then by MakeCarts; each day then gets its own generator,
 * shared in turn by PlanDay, which builds the log text and the list of scheduled plays, and by
 * DayAudit, which turns that plan and the previous day's plays into sorted binary audit records.
 * DemoLocalToUtc is the one clock rule: local station time becomes UTC with a fixed four- or
 * five-hour offset.
 */
#include "demo/DemoStation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "audit/ReportTemplates.h"
#include "files/StationLog.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

using namespace logfield;

// ---------------------------------------------------------------------------
// A small deterministic generator (splitmix64): the same seed gives the same
// station on every platform and library version.
class DemoRng {
 public:
  explicit DemoRng(std::uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed odd step and mixes the new state with shifts and
  // multiplies, so the output depends only on the seed and the number of calls so far.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (n > 0).
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // Inclusive at both ends: Between(2, 12) is 2 + Below(11), one of 11 values.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // True for p of the 100 equally likely results of Below(100), so Percent(0) is never true and
  // Percent(100) always is.
  bool Percent(int p) { return Below(100) < p; }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Calendar helpers in whole days since 1970-01-01.

long long UnixDay(int year, int month, int day) {
  // Day 0 is 1970-01-01, a Thursday, which is why WeekDay adds 11 (4 modulo 7); the added 11 also
  // keeps negative day numbers in 0..6.
  return DayNumber(year, month, day) - kUnixDateDelta;
}

// 0 = Sunday.
int WeekDay(long long unixDay) { return static_cast<int>(((unixDay % 7) + 11) % 7); }

// Finds the first Sunday on or after the 1st by adding (7 - weekday) % 7 days: if the 1st is a
// Friday (5) that is 2 days later, and n = 2 lands 9 days after the 1st; a 1st that is a Sunday
// adds 0.
long long NthSunday(int year, int month, int n) {
  const long long first = UnixDay(year, month, 1);
  const long long sunday = first + (7 - WeekDay(first)) % 7;
  return sunday + 7LL * (n - 1);
}

// Rounds toward minus infinity, unlike the / operator: FloorDiv(-1, 86400) is 0 - 1 = -1, so one
// second before midnight belongs to the previous day.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// ---------------------------------------------------------------------------
// Carts

enum class CartKind { Commercial, Promo, StationId, Psa, PlayCart, Jingle };

// LogSecs and TrueSecs are equal for every cart except the two wrong-length specials, so only
// those make the log disagree with the inventory.
struct DemoCart {
  std::string Cart;
  std::string Desc;       // up to 25 characters
  CartKind Kind = CartKind::Commercial;
  int LogSecs = 30;       // length the log carries
  int TrueSecs = 30;      // length the inventory's "Log Length" carries
  int LenHund = 3000;     // recorded length, hundredths
  int AuxHund = 2950;     // segue mark, hundredths
  // The validity window; MakeCarts sets it so ordinary carts cover the whole run, and only the
  // expired and future specials fall outside it on some days.
  long long BegDay = 0;   // unix days
  long long EndDay = 0;
  // False only for the two "NO CART" specials, which are left out of the inventory file and audit
  // as Cart Missing.
  bool InInventory = true;
  std::string CommType;   // up to 4
  std::string CustNo;     // 6
  std::string ProdCode;   // 4
  std::string Agency;     // up to 16
};

// Indexed in step with kProdCodes: both hold 20 entries, and advertiser i uses product code i.
const char* const kAdvertisers[] = {
    "ACME AUTO SALES",   "MAIN ST DINER",      "RIVERSIDE FURNITURE", "TRI-COUNTY BANK",
    "SUNRISE DENTAL",    "VALLEY HARDWARE",    "BLUE LAKE MOTORS",    "PINE CREEK PIZZA",
    "CITY PLUMBING",     "HILLTOP INSURANCE",  "GREEN THUMB GARDEN",  "LAKESHORE REALTY",
    "NORTHSIDE FITNESS", "METRO TIRE & LUBE",  "OAKWOOD JEWELERS",    "HARBOR SEAFOOD",
    "CAF\xC9 BELLA",     "SUMMIT ROOFING",     "MAPLE ST BAKERY",     "COUNTY FAIR",
};
const char* const kProdCodes[] = {"AUTO", "FOOD", "FURN", "BANK", "HLTH", "HDWR", "AUTO",
                                  "FOOD", "SERV", "INSR", "HOME", "REAL", "HLTH", "AUTO",
                                  "RETL", "FOOD", "FOOD", "SERV", "FOOD", "EVNT"};
const char* const kCampaigns[] = {"SPRING", "SALE", "EVENT", "WEEKEND", "GRAND OPEN", "TAG"};
const char* const kPromos[] = {"MORNING SHOW PROMO", "CONCERT TIX PROMO", "APP DOWNLOAD PROMO",
                               "CONTEST PROMO",      "WEEKEND PROMO",     "PODCAST PROMO"};
const char* const kPsas[] = {"PSA FOOD BANK", "PSA BLOOD DRIVE", "PSA LIBRARY", "PSA SAFETY"};
const char* const kPlayCarts[] = {"NEWS INTRO", "WEATHER BED", "TRAFFIC BED", "NETWORK CUE"};

// Minutes followed by two-digit seconds: 90 seconds gives "1" + "30", brought to "00130"; 3600
// gives "06000". Values outside 0..59999 are written as "00000".
std::string FiveDigitLength(int secs) {
  if (secs < 0 || secs >= 60000) return "00000";
  return PadLeftTo(std::to_string(secs / 60) + StrFormat("%02d", secs % 60), 5, false, '0');
}

// The index lists let PlanDay and DayAudit draw carts of one kind; indexes stay valid because
// Carts is only appended to while it is built.
struct CartSet {
  std::vector<DemoCart> Carts;
  std::vector<int> Commercials;  // indexes into Carts
  std::vector<int> Promos;
  std::vector<int> Ids;
  std::vector<int> Psas;
  std::vector<int> PlayCarts;
  std::vector<int> Jingles;
  std::vector<int> Specials;  // missing, expired, future, wrong length: used every day
};

// The caller's generator is drawn in a fixed order, so the carts depend on the seed and on what
// was drawn before (the settings GUID).
CartSet MakeCarts(DemoRng& rng, bool large, long long firstDay, int days) {
  CartSet set;
  // Every cart starts valid from 10 to 200 days before the first day until 30 to 400 days after
  // the last, so only the specials changed below have date conflicts.
  auto add = [&](DemoCart c, std::vector<int>& list) {
    c.BegDay = firstDay - rng.Between(10, 200);
    c.EndDay = firstDay + days + rng.Between(30, 400);
    set.Carts.push_back(std::move(c));
    list.push_back(static_cast<int>(set.Carts.size()) - 1);
  };
  // The recorded length lands near the nominal one (a 30-second cart gives 2960..3060 hundredths)
  // and the segue mark 20 to 90 hundredths before its end.
  auto lengths = [&](DemoCart& c, int secs) {
    c.LogSecs = secs;
    c.TrueSecs = secs;
    c.LenHund = secs * 100 + rng.Between(-40, 60);
    c.AuxHund = c.LenHund - rng.Between(20, 90);
  };
  const int nAdv = static_cast<int>(std::size(kAdvertisers));
  // Large gives carts C101..C900 and small C101..C140, so neither range collides with the C9xx
  // specials.
  const int commercials = large ? 800 : 40;
  for (int i = 0; i < commercials; ++i) {
    DemoCart c;
    c.Cart = StrFormat("C%03d", 101 + i);
    const int adv = i % nAdv;
    // Advertisers cycle every 20 carts and the campaign word moves on each cycle: i = 25 is
    // advertiser 5 with campaign (25 / 20) % 6 = 1, giving "VALLEY HARDWARE SALE" for cart C126.
    c.Desc = FixedWidth(std::string(kAdvertisers[adv]) + " " +
                            kCampaigns[(i / nAdv) % std::size(kCampaigns)],
                        25);
    c.Desc = TrimRight(c.Desc);
    c.Kind = CartKind::Commercial;
    static const int kLens[] = {30, 60, 30, 15, 30, 60};
    lengths(c, kLens[rng.Below(6)]);
    c.CommType = "COM";
    // Seven apart per advertiser, so advertiser 5 has customer 100135 on all its carts.
    c.CustNo = StrFormat("%06d", 100100 + adv * 7);
    c.ProdCode = kProdCodes[adv];
    c.Agency = StrFormat("AGY%03d-%s", adv, c.Cart.c_str());
    add(c, set.Commercials);
  }
  const int promos = large ? 60 : 6;
  for (int i = 0; i < promos; ++i) {
    DemoCart c;
    // Four-digit numbers from 7001 up, matching the "7###" mask in the settings file.
    c.Cart = StrFormat("%04d", 7001 + i);
    c.Desc = kPromos[i % std::size(kPromos)];
    c.Kind = CartKind::Promo;
    lengths(c, rng.Percent(50) ? 30 : 15);
    c.CommType = "PRO";
    c.CustNo = "000001";
    c.ProdCode = "STN";
    add(c, set.Promos);
  }
  for (int i = 0; i < 4; ++i) {
    DemoCart c;
    c.Cart = StrFormat("ID%02d", i + 1);
    c.Desc = StrFormat("LEGAL ID %d", i + 1);
    c.Kind = CartKind::StationId;
    lengths(c, 10);
    c.CommType = "ID";
    c.CustNo = "000001";
    c.ProdCode = "STN";
    add(c, set.Ids);
  }
  for (int i = 0; i < static_cast<int>(std::size(kPsas)); ++i) {
    DemoCart c;
    c.Cart = StrFormat("S%03d", 201 + i);
    c.Desc = kPsas[i];
    c.Kind = CartKind::Psa;
    lengths(c, 30);
    c.CommType = "PSA";
    c.CustNo = "000002";
    c.ProdCode = "PSA";
    add(c, set.Psas);
  }
  for (int i = 0; i < static_cast<int>(std::size(kPlayCarts)); ++i) {
    DemoCart c;
    c.Cart = StrFormat("N%03d", i + 1);
    c.Desc = kPlayCarts[i];
    c.Kind = CartKind::PlayCart;
    // News, weather, traffic and network carts last 5, 10, 15 and 20 seconds.
    lengths(c, 5 + 5 * i);
    c.CommType = "NET";
    c.CustNo = "000003";
    c.ProdCode = "NEWS";
    add(c, set.PlayCarts);
  }
  const int jingles = large ? 40 : 8;
  for (int i = 0; i < jingles; ++i) {
    DemoCart c;
    c.Cart = StrFormat("J%03d", i + 1);
    c.Desc = StrFormat("JINGLE SWEEPER %d", i + 1);
    c.Kind = CartKind::Jingle;
    // Jingles get no customer number or product code; they only air from the hotkeys window and
    // never appear in a log.
    lengths(c, rng.Between(4, 9));
    c.CommType = "JNG";
    add(c, set.Jingles);
  }
  // Carts with problems a traffic department meets every week.
  auto special = [&](const char* cart, const char* desc, int secs) -> DemoCart& {
    DemoCart c;
    c.Cart = cart;
    c.Desc = desc;
    lengths(c, secs);
    c.CommType = "COM";
    c.CustNo = "100999";
    c.ProdCode = "RETL";
    c.Agency = std::string("AGY999-") + cart;
    add(c, set.Specials);
    // The reference points into set.Carts and is valid only until the next add; each caller below
    // finishes its changes before the next call to special.
    return set.Carts.back();
  };
  special("C901", "OUTLET MALL (NO CART)", 30).InInventory = false;
  special("C902", "GYM MEMBERSHIP (NO CART)", 60).InInventory = false;
  {
    DemoCart& c = special("C950", "WINTER CLEARANCE EXPIRED", 30);
    // Ends three days before the first day, so every play of it audits as Date Conflict.
    c.EndDay = firstDay - 3;
  }
  {
    DemoCart& c = special("C951", "EASTER BRUNCH FUTURE", 30);
    // Starts three days after the first day, so it audits as Date Conflict on days 0 to 2 and
    // plays normally afterwards.
    c.BegDay = firstDay + 3;
  }
  {
    DemoCart& c = special("C952", "FURNITURE SALE LONG CUT", 30);
    // The log still books 30 seconds, but the inventory and the recorded length say 45, giving a
    // length mismatch for validation to find.
    c.TrueSecs = 45;
    c.LenHund = 4520;
    c.AuxHund = 4480;
  }
  {
    // The reverse case: booked as 60 seconds but really 52.
    DemoCart& c = special("C953", "BANK RATES SHORT CUT", 60);
    c.TrueSecs = 52;
    c.LenHund = 5210;
    c.AuxHund = 5150;
  }
  return set;
}

// ---------------------------------------------------------------------------
// Log lines: 67 characters and CR LF; data column Dn is character n+5.

class LogLine {
 public:
  // A negative minute leaves the four time columns blank.
  LogLine(char kind, int minuteOfDay) : text_(67, ' ') {
    text_[0] = kind;
    // Time columns hold HHMM: minute 545 of the day is written "0905".
    if (minuteOfDay >= 0) Put(-3, 4, StrFormat("%02d%02d", minuteOfDay / 60, minuteOfDay % 60));
  }
  // Writes `value` left-aligned into data columns d .. d+width-1 (cut or
  // padded with blanks). d = -3 addresses the time columns.
  LogLine& Put(int d, int width, std::string_view value) {
    const std::string v = FixedWidth(value, static_cast<std::size_t>(width));
    // Data column d starts at index d + 4, so d = -3 writes from index 1 just after the line kind;
    // d + 4 + width must not pass 67.
    std::memcpy(&text_[static_cast<std::size_t>(d + 4)], v.data(), v.size());
    return *this;
  }
  LogLine& Put(LogField field, std::string_view value) { return Put(field.First, field.Width, value); }
  // Every line ends with CR LF, so each log line takes 69 bytes.
  void AppendTo(std::string& out) const {
    out += text_;
    out += "\r\n";
  }

 private:
  std::string text_;
};

// ---------------------------------------------------------------------------
// Audit records: 17-byte fixed part and six texts each ended by byte 255.

struct AdtEvent {
  long long Real = 0;  // UTC seconds
  int Order = 0;       // creation order, keeps ties stable
  std::uint16_t Txn = 0;
  long long LogTime = 0;
  std::int32_t Length = 0;
  std::uint16_t Status = 1;
  // Written only for plays (Txn 0), where it takes the place of the switcher message text.
  std::uint8_t Ch = 0;
  std::string Cart, Cust, Desc, Agency, SwMsg, Window;
};

// Little-endian, least significant byte first: 0x1234 with bytes = 2 gives 0x34 then 0x12.
void PutLE(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Text longer than width is cut; the 0xFF byte ends each text, so a text cannot hold that byte
// itself.
void PutText(std::string& out, std::string_view text, std::size_t width) {
  out.append(text.substr(0, width));
  out.push_back(static_cast<char>(0xFF));
}

// The fixed part is 4 + 2 + 4 + 4 + 2 + 1 = 17 bytes, followed by the cart, customer, description
// and agency texts, the channel or switcher message, and the window name.
void AppendAdtRecord(std::string& out, const AdtEvent& e, std::uint8_t seq) {
  // Times are stored as 32-bit two's-complement values, so only their low 32 bits survive.
  PutLE(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(e.Real)), 4);
  PutLE(out, e.Txn, 2);
  PutLE(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(e.LogTime)), 4);
  PutLE(out, static_cast<std::uint32_t>(e.Length), 4);
  PutLE(out, e.Status, 2);
  PutLE(out, seq, 1);
  PutText(out, e.Cart, 8);
  PutText(out, e.Cust, 7);
  PutText(out, e.Desc, 25);
  PutText(out, e.Agency, 16);
  // Play records carry the channel as one raw byte plus 0xFF; all other transaction types carry a
  // switcher message text instead.
  if (e.Txn == 0) {
    out.push_back(static_cast<char>(e.Ch));  // the channel travels as a binary byte
    out.push_back(static_cast<char>(0xFF));
  } else {
    PutText(out, e.SwMsg, 11);
  }
  PutText(out, e.Window, 30);
}

// ---------------------------------------------------------------------------
// Inventory record: 55 bytes.

void AppendInvRecord(std::string& out, const DemoCart& c) {
  // Zero-filled first, so parts of text fields left unset by SetFieldText stay zero.
  char rec[55];
  std::memset(rec, 0, sizeof rec);
  SetFieldText(rec + 0, 9, c.Cart);
  SetFieldText(rec + 9, 25, c.Desc.substr(0, 25));
  // Layout: cart 0..8, description 9..33, log length text 34..38, then four 32-bit little-endian
  // values at 39, 43, 47 and 51, for 55 bytes in all.
  SetFieldText(rec + 34, 5, FiveDigitLength(c.TrueSecs));
  auto put32 = [&](int at, std::int64_t v) {
    const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    for (int i = 0; i < 4; ++i) rec[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  };
  put32(39, c.LenHund);
  put32(43, c.AuxHund);
  // The automation system stores a day as 08:00 UTC of that day.
  put32(47, c.BegDay * kSecsPerDay + 28800);
  // A cart whose BegDay is unix day 20000 stores 20000 * 86400 + 28800.
  put32(51, c.EndDay * kSecsPerDay + 28800);
  out.append(rec, sizeof rec);
}

// ---------------------------------------------------------------------------
// Files are created new (never over an existing file); on failure everything
// written so far is removed again.

class DemoWriter {
 public:
  // Must be created before the folder is possibly made, so that a later failure can remove the
  // folder as well.
  explicit DemoWriter(std::string folder) : folder_(std::move(folder)) {}
  // Unless Done() was called, removes every file this writer created, partly written ones
  // included, and then the folder if the writer created it; rmdir removes the folder only once it
  // is empty.
  ~DemoWriter() {
    if (!done_) {
      for (const std::string& f : written_) ::unlink(f.c_str());
      if (createdFolder_) ::rmdir(folder_.c_str());
    }
  }
  void FolderCreated() { createdFolder_ = true; }
  bool Write(const std::string& name, std::string_view bytes, std::string& message) {
    const std::string path = JoinPath(folder_, name);
    // O_EXCL makes the open fail when the file already exists, so no existing file is ever
    // replaced or, on failure, deleted.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      message = "Unable to create " + path + ": " + SystemErrorText(errno);
      return false;
    }
    // Recorded as soon as it exists, so a failed write or close still leaves the path for the
    // destructor to remove.
    written_.push_back(path);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues from where it stopped, and
    // retries a call interrupted by a signal.
    while (done < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        message = "Unable to write " + path + ": " + SystemErrorText(errno);
        ::close(fd);
        return false;
      }
      done += static_cast<std::size_t>(n);
    }
    // A failing close counts as a failed write, since data can be lost at that point.
    if (::close(fd) != 0) {
      message = "Unable to write " + path + ": " + SystemErrorText(errno);
      return false;
    }
    return true;
  }
  // Must be the last call on success; without it the destructor removes everything written.
  void Done() { done_ = true; }

 private:
  std::string folder_;
  std::vector<std::string> written_;
  bool createdFolder_ = false;
  bool done_ = false;
};

// ---------------------------------------------------------------------------
// One day of the station.

struct ScheduledPlay {
  // For break spots this is the break's minute in seconds plus the spot's sequence number, so
  // spots of one break keep their order; play carts use the minute exactly.
  int LocalSecs = 0;  // since local midnight: the item's matching time
  int Cart = -1;      // index into the cart set; -1 for an open avail
  bool PlayCart = false;
  int BreakNo = -1;   // spots of the same break play one after another
};

struct BreakInfo {
  int Minute = 0;
  std::string Code;  // LR, LS, LP
};

struct RelayInfo {
  int Minute = 0;
  int Relay = 0;
  std::string Desc;
};

// Log holds the whole log file text; Plays, Breaks and Relays hold what DayAudit needs to audit
// that log.
struct DayPlan {
  std::string Log;
  std::vector<ScheduledPlay> Plays;
  std::vector<BreakInfo> Breaks;
  std::vector<RelayInfo> Relays;
};

// Hours 0-4, 5-9, 10-14, 15-18 and 19-23 each have one program.
const char* ProgramOfHour(int h) {
  if (h < 5) return "OVERNIGHT WITH SAM";
  if (h < 10) return "MORNING DRIVE W/ JO & MAX";
  if (h < 15) return "MIDDAYS WITH KIM";
  if (h < 19) return "AFTERNOON DRIVE";
  return "EVENINGS WITH RAY";
}

// Rotated by hour plus day index, so the same hour shows a different note on each day.
const char* const kNotes[] = {"TOP OF HOUR LEGAL ID",   "WEATHER AFTER BREAK 1", "READ CONTEST RULES",
                              "TRAFFIC ON THE 10S",     "LIVE READ: CAF\xC9 BELLA", "BACKSELL LAST SET",
                              "TEASE NEXT HOUR",        "COMMUNITY CALENDAR"};

struct RelayDef {
  int Relay;
  const char* Desc;
};
// Rotated the same way as the notes; relay 2401 has more digits than most relay numbers.
const RelayDef kRelays[] = {{12, "NETWORK NEWS JOIN"},
                             {7, "ON AIR LIGHT"},
                             {105, "SAT RECEIVER A"},
                             {3, "STUDIO B MIC ENABLE"},
                             {2401, "TRANSMITTER LOG"}};

// Appends log lines in time order within each hour; skipHourTwo leaves out hour 2 on the day the
// clocks spring forward, when that local hour does not exist.
DayPlan PlanDay(DemoRng& rng, const CartSet& carts, bool large, int dayIndex,
                 bool skipHourTwo) {
  DayPlan plan;
  std::string& out = plan.Log;
  // 69 bytes per line, 67 characters plus CR LF, for about 200 lines (small) or 1700 lines (large)
  // a day.
  out.reserve(large ? 1700 * 69 : 200 * 69);
  // Header: blank time, call letters, product tag and version.
  {
    std::string header(67, ' ');
    header[0] = 'I';
    // Call letters padded to 28 characters, then "tv" and the version, copied from character index
    // 12 and cut at 54 characters so the line stays 67 long.
    const std::string tag = FixedWidth(kDemoCallLetters, 28) + "tv" + ProgramVersion();
    std::memcpy(&header[12], tag.data(), std::min<std::size_t>(tag.size(), 54));
    out += header;
    out += "\r\n";
  }
  // Large days have ten breaks an hour and small days three.
  const std::vector<int> breakMinutes =
      large ? std::vector<int>{4, 9, 14, 19, 24, 34, 39, 44, 49, 54}
            : std::vector<int>{15, 35, 50};
  static const char* const kLoadCodes[] = {"LR", "LS", "LP"};
  // Counts breaks across the whole day without resetting each hour, so LR, LS and LP rotate
  // through the day and each break's spots share one number.
  int breakNo = 0;
  for (int h = 0; h < 24; ++h) {
    if (skipHourTwo && h == 2) continue;  // the hour that does not exist this day
    const int base = h * 60;
    // Each hour opens with a program line whose length "06000" is 60 minutes in the five-digit
    // form.
    LogLine('P', base)
        .Put(kTitle, ProgramOfHour(h))
        .Put(kTitleLength, "06000")
        .Put(kTitleProgType, "MUS")
        .AppendTo(out);
    LogLine('L', base + 1).Put(kNoteText, kNotes[(h + dayIndex) % std::size(kNotes)]).AppendTo(out);
    {
      const RelayDef& r = kRelays[(h + dayIndex) % std::size(kRelays)];
      // Relay numbers shorter than two digits get a leading zero: 7 becomes "07".
      const std::string relay = PadLeftTo(std::to_string(r.Relay), 2, false, '0');
      LogLine('D', base + 2).Put(kDirCode, "CR").Put(kDirRelayNo, relay).Put(kDirDescription, r.Desc).AppendTo(out);
      plan.Relays.push_back({base + 2, r.Relay, r.Desc});
    }
    // One roll of 0..99 sets the kind: 0-2 a special (3%), 3-74 a commercial (72%), 75-87 a promo
    // (13%), 88-94 a PSA (7%), 95-99 a station ID (5%).
    auto spotCart = [&]() -> int {
      const int roll = rng.Below(100);
      if (roll < 3) return carts.Specials[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Specials.size())))];
      if (roll < 75) return carts.Commercials[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Commercials.size())))];
      if (roll < 88) return carts.Promos[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Promos.size())))];
      if (roll < 95) return carts.Psas[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Psas.size())))];
      return carts.Ids[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Ids.size())))];
    };
    auto emitBreak = [&](int minute) {
      // Large breaks have 3 to 7 spots and small ones 2 to 5; the open avail, when drawn, is added
      // after them.
      const int nSpots = large ? rng.Between(3, 7) : rng.Between(2, 5);
      const bool openAvail = rng.Percent(15);
      std::vector<int> picked;
      int total = 0;
      for (int s = 0; s < nSpots; ++s) {
        picked.push_back(spotCart());
        total += carts.Carts[static_cast<std::size_t>(picked.back())].LogSecs;
      }
      // The planned length: the block rounded up to 30 seconds, now and then
      // shorter than what was booked into it.
      int planned = (total + 29) / 30 * 30;
      // One break in ten is planned 30 seconds shorter, never under 30: the 90 above becomes 60,
      // less than the 75 booked.
      if (rng.Percent(10)) planned = std::max(30, planned - 30);
      // The load code follows the day's break count: breaks 0, 1, 2, 3 get LR, LS, LP, LR.
      const std::string code = kLoadCodes[static_cast<std::size_t>(breakNo % 3)];
      LogLine('D', base + minute)
          .Put(kDirCode, code)
          .Put(kLoadLength, FiveDigitLength(planned))
          .Put(kDirDescription, StrFormat("SPOT BREAK %d", static_cast<int>(plan.Breaks.size() % 99) + 1))
          .Put(kLoadBlockLength, FiveDigitLength(total))
          .AppendTo(out);
      plan.Breaks.push_back({base + minute, code});
      int seq = 0;
      for (std::size_t s = 0; s < picked.size(); ++s) {
        const DemoCart& c = carts.Carts[static_cast<std::size_t>(picked[s])];
        ++seq;
        LogLine line('C', base + minute);
        line.Put(kSpotSeq, StrFormat(":%02d", seq))
            .Put(kSpotCartNo, c.Cart)
            .Put(kSpotDescription, c.Desc)
            .Put(kSpotLength, FiveDigitLength(c.LogSecs))
            .Put(kSpotCommType, c.CommType)
            .Put(kSpotCustNo, c.CustNo)
            .Put(kSpotProdCode, c.ProdCode);
        // Only the first spot of a break can carry the F flag, and only when it is a commercial,
        // on one draw in five.
        if (s == 0 && c.Kind == CartKind::Commercial && rng.Percent(20)) line.Put(kSpotPosFlag, "F");
        line.AppendTo(out);
        // Records the play even if it will be marked missing later; DayAudit decides what actually
        // aired.
        plan.Plays.push_back({(base + minute) * 60 + seq, picked[s], false, breakNo});
      }
      if (openAvail) {
        ++seq;
        // "****" in the cart column marks an unsold slot; its play has cart -1 and never airs.
        LogLine('C', base + minute).Put(kSpotSeq, StrFormat(":%02d", seq)).Put(kSpotCartNo, "****").AppendTo(out);
        plan.Plays.push_back({(base + minute) * 60 + seq, -1, false, breakNo});
      }
      ++breakNo;
    };
    auto emitPlayCart = [&](int minute, int cartIndex) {
      const DemoCart& c = carts.Carts[static_cast<std::size_t>(cartIndex)];
      LogLine('D', base + minute)
          .Put(kDirCode, "PC")
          .Put(kPlayCartLength, FiveDigitLength(c.LogSecs))
          .Put(kPlayCartCartNo, c.Cart)
          .Put(kPlayCartCommType, c.CommType)
          .Put(kPlayCartProdCode, c.ProdCode)
          .Put(kPlayCartDescription, c.Desc)
          .Put(kPlayCartCustNo, c.CustNo)
          .AppendTo(out);
      plan.Plays.push_back({(base + minute) * 60, cartIndex, true, -1});
    };
    for (int m : breakMinutes) {
      // A news bed at minute 29 of the even hours.
      if (m == 34 || m == 35) {
        // Even hours take play carts in turn: hours 0, 2, 4, 6 use carts 0..3, hour 8 starts again
        // at 0.
        if (h % 2 == 0) emitPlayCart(29, carts.PlayCarts[static_cast<std::size_t>(h / 2 % carts.PlayCarts.size())]);
      }
      emitBreak(m);
    }
    // Only hours 1, 4, 7, ... 22 get this line at minute 57.
    if (h % 3 == 1) LogLine('B', base + 57).AppendTo(out);
    // Each hour closes with a legal ID at minute 59, IDs taken in turn by hour modulo 4.
    emitPlayCart(59, carts.Ids[static_cast<std::size_t>(h % carts.Ids.size())]);
  }
  return plan;
}

// Switcher messages: character 2 the type, 3 the bus, then hexadecimal data.
const char* const kToSwitcher[] = {"S4010400", "S1000F03", "S5100000", "S3000A00",
                                   "S9011040", "S0000000", "S4120200", "S6200F0F"};
const char* const kFromSwitcher[] = {"RF010400", "RC000010", "RE10FF00",
                                     "RD000100", "R0000000", "RF110240"};

// Collects events in local seconds since midnight, converts each to UTC, then sorts them by UTC
// time and creation order and encodes them; the generator is the one PlanDay already drew from, so
// the audit depends on the plan's draws too.
std::string DayAudit(DemoRng& rng, const CartSet& carts, const DayPlan& plan,
                     const DayPlan* yesterday, long long localMidnight, bool large,
                     bool skipHourTwo) {
  std::vector<AdtEvent> events;
  events.reserve(large ? 22000 : 600);
  int order = 0;
  // Drops anything before midnight, from midnight on, or inside the skipped hour 02:00-03:00 on a
  // spring-forward day.
  auto inDay = [&](long long localSecs) {
    if (localSecs < 0 || localSecs >= kSecsPerDay) return false;
    return !(skipHourTwo && localSecs >= 7200 && localSecs < 10800);
  };
  // Order is taken only for kept events, so it is the tie-break for records with equal UTC
  // seconds.
  auto add = [&](AdtEvent e, long long localReal) {
    if (!inDay(localReal)) return;
    e.Real = DemoLocalToUtc(localMidnight + localReal);
    e.Order = order++;
    events.push_back(std::move(e));
  };
  auto utcOf = [&](long long localSecs) { return DemoLocalToUtc(localMidnight + localSecs); };

  {
    AdtEvent e;
    e.Txn = 8;  // AutoOn
    e.Window = "MAIN LOG";
    // Automation goes on five seconds after midnight, ahead of the day's other events.
    add(e, 5);
  }
  // Load directives and relays.
  for (const BreakInfo& b : plan.Breaks) {
    AdtEvent e;
    // LR breaks audit as type 2 and LS and LP breaks as type 3.
    e.Txn = b.Code == "LR" ? 2 : 3;  // LdRqdBrk / LdBreak
    e.LogTime = utcOf(b.Minute * 60LL);
    e.Desc = "SPOT BREAK";
    e.Window = "MAIN LOG";
    // The load directive is audited 45 seconds before the break, so a break at minute 0 of the day
    // falls before midnight and is dropped.
    add(e, b.Minute * 60LL - 45);
  }
  for (const RelayInfo& r : plan.Relays) {
    AdtEvent e;
    e.Txn = 10;  // RelayOn
    e.LogTime = utcOf(r.Minute * 60LL);
    e.Desc = r.Desc;
    e.Window = StrFormat("RELAY %d", r.Relay);
    // Relays fire 0 to 2 seconds after their scheduled minute.
    add(e, r.Minute * 60LL + rng.Between(0, 2));
  }
  // Log plays: spots of a break one after another, play carts on their own.
  int currentBreak = -2;
  // Running local time of the current break; each spot starts where the previous one segued.
  long long clock = 0;
  // Cycles 1..8: channel % 8 + 1 turns 8 into 1, so the first block airs on channel 2.
  int channel = 1;
  for (const ScheduledPlay& p : plan.Plays) {
    if (p.Cart < 0) continue;  // open avail: nothing airs
    const DemoCart& c = carts.Carts[static_cast<std::size_t>(p.Cart)];
    // A new break or any play cart restarts the clock at its scheduled time plus 2 to 12 seconds;
    // spots of the same break follow on.
    if (p.PlayCart || p.BreakNo != currentBreak) {
      clock = p.LocalSecs + rng.Between(2, 12);
      currentBreak = p.PlayCart ? -2 : p.BreakNo;
      channel = channel % 8 + 1;
    }
    // About 3% of break spots are skipped after the clock is set and before it advances, so the
    // next spot airs in the missed spot's time; play carts always air.
    if (!p.PlayCart && rng.Percent(3)) continue;  // missed: never aired
    AdtEvent e;
    e.Txn = 0;
    e.LogTime = utcOf(p.LocalSecs);
    e.Length = c.LenHund;
    e.Ch = static_cast<std::uint8_t>(channel);
    e.Cart = c.Cart;
    e.Cust = c.CustNo;
    e.Desc = c.Desc;
    e.Agency = c.Agency;
    e.Window = "MAIN LOG";
    if (!c.InInventory) {
      e.Status = 29;  // Cart Missing
      e.Length = 0;
    } else if (c.EndDay * kSecsPerDay < localMidnight || c.BegDay * kSecsPerDay > localMidnight) {
      e.Status = 6;  // Date Conflict
      e.Length = 0;
    } else {
      const int roll = rng.Below(100);
      // Rolls 0-93 give status 1, 94-95 status 3, 96-97 status 8, 98 status 5 and 99 status 2.
      e.Status = roll < 94 ? 1 : roll < 96 ? 3 : roll < 98 ? 8 : roll < 99 ? 5 : 2;
      // Statuses 3 and 5 report a length cut to somewhere between 0 and half the recorded length.
      if (e.Status == 3 || e.Status == 5) e.Length = rng.Between(0, c.LenHund / 2);
    }
    add(e, clock);
    // The switcher is told which channel goes on the air.
    AdtEvent sw;
    sw.Txn = 16;
    // Channel 3 gives channel % 4 = 3 and bit 1 << 2 = 0x04, so the message is "S4030400".
    sw.SwMsg = StrFormat("S40%X%02X00", channel % 4, 1 << (channel - 1));
    sw.Window = "SWITCHER";
    add(sw, clock);
    // Advances by the segue mark in whole seconds, at least 1: 2950 hundredths moves the clock 29
    // seconds.
    clock += std::max(1, c.AuxHund / 100);
  }
  // Plays from another day's log, and plays that came from no log.
  if (yesterday && !yesterday->Plays.empty()) {
    // Draws may repeat and open avails are skipped, so a day gets up to 10 (large) or 2 (small)
    // such plays.
    const int n = large ? 10 : 2;
    for (int i = 0; i < n; ++i) {
      const ScheduledPlay& p =
          yesterday->Plays[static_cast<std::size_t>(rng.Below(static_cast<int>(yesterday->Plays.size())))];
      if (p.Cart < 0) continue;
      const DemoCart& c = carts.Carts[static_cast<std::size_t>(p.Cart)];
      AdtEvent e;
      e.Txn = 0;
      // Their log time is the play's time in the previous day's log, as the window name says.
      e.LogTime = DemoLocalToUtc(localMidnight - kSecsPerDay + p.LocalSecs);
      e.Length = c.LenHund;
      e.Ch = static_cast<std::uint8_t>(rng.Between(1, 8));
      e.Cart = c.Cart;
      e.Cust = c.CustNo;
      e.Desc = c.Desc;
      e.Agency = c.Agency;
      e.Window = "MAKEGOOD";
      // Aired at a random local time between 06:00 and 20:00.
      add(e, rng.Between(6 * 3600, 20 * 3600));
    }
  }
  {
    // Hotkey jingles start at 00:10 and repeat every 30 minutes (small) or 210 seconds (large),
    // each up to half a step late.
    const int step = large ? 210 : 1800;
    for (long long t = 600; t < kSecsPerDay; t += step) {
      const DemoCart& c =
          carts.Carts[static_cast<std::size_t>(carts.Jingles[static_cast<std::size_t>(rng.Below(static_cast<int>(carts.Jingles.size())))])];
      AdtEvent e;
      e.Txn = 0;
      e.Length = c.LenHund;
      e.Ch = static_cast<std::uint8_t>(rng.Between(1, 8));
      e.Cart = c.Cart;
      e.Desc = c.Desc;
      e.Window = "HOTKEYS";
      add(e, t + rng.Between(0, step / 2));
    }
  }
  // Switcher traffic: queries from the program and the switcher's answers.
  {
    // A query every 15 minutes (small) or 9 seconds (large); the two message lists have 8 and 6
    // entries, so their pairing repeats every 24 queries.
    const int step = large ? 9 : 900;
    int k = 0;
    for (long long t = 3; t < kSecsPerDay; t += step, ++k) {
      AdtEvent q;
      q.Txn = 16;
      q.SwMsg = kToSwitcher[static_cast<std::size_t>(k) % std::size(kToSwitcher)];
      q.Window = "SWITCHER";
      add(q, t);
      AdtEvent a;
      a.Txn = 17;
      a.SwMsg = kFromSwitcher[static_cast<std::size_t>(k) % std::size(kFromSwitcher)];
      a.Window = "SWITCHER";
      // The answer follows its query one second later.
      add(a, t + 1);
    }
  }
  // A few housekeeping records, and the odd ones every station has.
  {
    AdtEvent e;
    e.Txn = 21;  // cfgChngd
    e.Window = "CONFIG";
    add(e, 4 * 3600 + rng.Below(600));
    AdtEvent l;
    l.Txn = 22;  // LogChngd*
    l.Status = 32;  // EditLogItem*
    l.Desc = "EDIT SPOT BREAK";
    l.Window = "LOG EDITOR";
    add(l, 9 * 3600 + rng.Below(3600));
    AdtEvent d;
    d.Txn = 4;  // DelFromQ
    d.Cart = carts.Carts[static_cast<std::size_t>(carts.Promos[0])].Cart;
    d.Desc = carts.Carts[static_cast<std::size_t>(carts.Promos[0])].Desc;
    d.Window = "ON AIR";
    add(d, 13 * 3600 + rng.Below(3600));
    AdtEvent s;
    s.Txn = 7;  // Silence
    s.Status = 5;  // TIMED_OUT
    s.Length = 500;
    s.Window = "SENSOR";
    add(s, 15 * 3600 + rng.Below(3600));
    AdtEvent u;
    u.Txn = 31;  // a type this program does not know
    u.Status = 41;  // and a status it does not know
    u.Desc = "UNKNOWN EVENT";
    u.Window = "SYSTEM";
    add(u, 17 * 3600 + rng.Below(3600));
  }
  // Order is unique, so equal UTC times sort in creation order.
  std::stable_sort(events.begin(), events.end(), [](const AdtEvent& a, const AdtEvent& b) {
    return a.Real != b.Real ? a.Real < b.Real : a.Order < b.Order;
  });
  std::string out;
  out.reserve(events.size() * 64);
  // The one-byte sequence number counts records in sorted order and wraps from 255 to 0.
  std::uint8_t seq = 0;
  for (const AdtEvent& e : events) AppendAdtRecord(out, e, seq++);
  return out;
}

// The station's paths are relative to the settings file's folder ("." is the
// folder itself), so a copied demo folder reads its own files.
std::string SettingsText(DemoRng& rng) {
  // Two draws give the 8-4-4-4-12 hex digits of the station GUID, so the seed fixes it; these
  // draws come before MakeCarts uses the same generator.
  const std::uint64_t a = rng.Next();
  const std::uint64_t b = rng.Next();
  const std::string guid =
      StrFormat("{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48),
                static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFULL));
  // Each line ends with CR LF; the cart masks cover the cart names MakeCarts makes, with N### play
  // carts left unmasked.
  std::vector<std::string> lines = {
      "[General]",
      std::string("DefaultStation=") + kDemoStationName,
      "DefaultStationGUID=" + guid,
      "EventLogMaxSize=1000",
      "EventLogDetail=0",
      "OldStyleLogLength=False",
      "ForceLogSaveTimeStamp=False",
      "LengthCheck=5",
      "",
      "[Stations]",
      "Count=1",
      "StnGUID_00=" + guid,
      std::string("StnName_00=") + kDemoStationName,
      std::string("StnID_00=") + kDemoCallLetters,
      std::string("StnNo_00=") + kDemoStationNumber,
      "LogPath_00=.",
      "UseInv_00=True",
      std::string("InvFile_00=") + kDemoInventoryName,
      std::string("TimeZoneName_00=") + kDemoZoneKey,
      std::string("TimeZoneText_00=") + kDemoZoneText,
      "ObserveDST_00=True",
      "",
      "[Cart Masks]",
      "Count=4",
      "Name0=Commercials",
      "Color0=clNavy",
      "BkColor0=clBtnFace",
      "Masks0=C###",
      "Name1=Promos",
      "Color1=clMaroon",
      "BkColor1=clYellow",
      "Masks1=7###",
      "Name2=Station IDs",
      "Color2=clWhite",
      "BkColor2=clNavy",
      "Masks2=ID##",
      "Name3=PSAs and Jingles",
      "Color3=clGreen",
      "BkColor3=clBtnFace",
      "Masks3=S###,J###",
      "",
      "[LogReconcile]",
      "ProximityType=0",
      "ProximityTimeOffset=10",
      "ProximityPositionOffset=10",
  };
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace

// Local time counts as daylight time from 02:00 on the second Sunday of March until 02:00 on the
// first Sunday of November, both taken as local seconds of that day's year, and then adds 4 hours;
// at all other times it adds 5.
long long DemoLocalToUtc(long long localSeconds) {
  // Floor division keeps local seconds before 1970 on the correct day.
  const long long day = FloorDiv(localSeconds, kSecsPerDay);
  const DateParts parts = DecodeDateTime(UnixToDateTime(day * kSecsPerDay));
  const long long dstStart = NthSunday(parts.Year, 3, 2) * kSecsPerDay + 7200;
  const long long dstEnd = NthSunday(parts.Year, 11, 1) * kSecsPerDay + 7200;
  const bool daylight = localSeconds >= dstStart && localSeconds < dstEnd;
  // Local 01:59:59 on the spring-forward day gives 06:59:59 UTC and local 03:00 gives 07:00 UTC,
  // so the UTC result is continuous across the skipped hour.
  return localSeconds + (daylight ? 4 : 5) * 3600LL;
}

namespace {

// A few report templates a station would keep, so that multi-day reports and
// `audit report --template` can be tried at once.
std::string DemoTemplateFileBytes() {
  // Builds the list in memory, sorts it and returns it as the template file's bytes.
  ReportTemplateList list;
  TransactionFilterSets plays;
  plays.TxnSet = TxnTypeSet{1} << kTxnPlayCart;
  list.push_back(MakeTemplateRec("Logged Plays", plays, "rvLoggedOnly", ""));
  list.push_back(MakeTemplateRec("Commercials", plays, "rvDefault", "Commercials"));
  TransactionFilterSets switcher;
  switcher.TxnSet = (TxnTypeSet{1} << kTxnPcToSw) | (TxnTypeSet{1} << kTxnSwToPc);
  list.push_back(MakeTemplateRec("Switcher Traffic", switcher, "rvDefault", ""));
  TransactionFilterSets problems;
  // The "Problems" template keeps every status except 1.
  problems.StsSet.Exclude(1);  // "ok"
  list.push_back(MakeTemplateRec("Problems", problems, "rvDefault", ""));
  SortTemplates(list);
  return TemplateFileBytes(list);
}

}  // namespace

// On failure returns false with message set, and the writer's destructor removes whatever was
// written; on success message is empty.
bool WriteDemoStation(const DemoOptions& options, std::string& message) {
  message.clear();
  if (options.Folder.empty()) {
    message = "No demo folder was given.";
    return false;
  }
  if (options.Days < 1 || options.Days > kDemoMaxDays) {
    message = StrFormat("The number of days must be 1 to %d.", kDemoMaxDays);
    return false;
  }
  std::error_code ec;
  // Made absolute against the current folder and normalized so the messages and the writer use one
  // stable path.
  std::string folder = std::filesystem::absolute(options.Folder, ec).lexically_normal().string();
  if (ec) {
    message = "Unable to use the folder " + options.Folder + ": " + ec.message();
    return false;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  DemoWriter writer(folder);
  // If exists fails, ec is set and the code falls through to creating the folder, which then
  // reports the error.
  if (std::filesystem::exists(folder, ec)) {
    if (!DirectoryExists(folder)) {
      message = folder + " exists and is not a folder.";
      return false;
    }
    // A demo never writes over files of a real station.
    if (!std::filesystem::is_empty(folder, ec) || ec) {
      message = "The folder " + folder +
                " is not empty; the demo station is written only into a new or empty folder.";
      return false;
    }
  } else {
    if (!std::filesystem::create_directories(folder, ec) || ec) {
      message = "Unable to create the folder " + folder + ": " + ec.message();
      return false;
    }
    // Only now does the writer know it owns the folder and may remove it on failure.
    writer.FolderCreated();
  }

  const bool large = options.Scale == DemoScale::Large;
  // Drawn first by SettingsText and then by MakeCarts, so a change to either changes the carts of
  // every later run with the same seed.
  DemoRng rng(options.Seed);
  const long long firstDay = UnixDay(kDemoStartYear, kDemoStartMonth, kDemoStartDay);
  if (!writer.Write("Tolvane.ini", SettingsText(rng), message)) return false;
  if (!writer.Write(kTemplateFileName, DemoTemplateFileBytes(), message)) return false;

  CartSet carts = MakeCarts(rng, large, firstDay, options.Days);
  {
    std::vector<const DemoCart*> inv;
    for (const DemoCart& c : carts.Carts) {
      if (c.InInventory) inv.push_back(&c);
    }
    // Sorted by byte order of the cart name: "7001" comes before "C101", then "ID01", "J001",
    // "N001" and "S201".
    std::sort(inv.begin(), inv.end(),
              [](const DemoCart* a, const DemoCart* b) { return a->Cart < b->Cart; });
    std::string bytes;
    bytes.reserve(inv.size() * 55);
    for (const DemoCart* c : inv) AppendInvRecord(bytes, *c);
    if (!writer.Write(kDemoInventoryName, bytes, message)) return false;
  }

  DayPlan yesterday;
  for (int d = 0; d < options.Days; ++d) {
    const long long unixDay = firstDay + d;
    const DateParts parts = DecodeDateTime(UnixToDateTime(unixDay * kSecsPerDay));
    // The day that is the second Sunday of March loses hour 2 in both its log and its audit.
    const bool springForward = unixDay == NthSunday(parts.Year, 3, 2);
    // Each day draws from its own generator so a day's content does not
    // depend on how much the previous days drew.
    DemoRng dayRng(options.Seed * 0x2545F4914F6CDD1DULL + static_cast<std::uint64_t>(d) + 1);
    // The day index seeds the generator, so any day can be produced alone with the same content.
    DayPlan plan = PlanDay(dayRng, carts, large, d, springForward);
    const std::string stem =
        StrFormat("%02d%02d%02dS%s", parts.Month, parts.Day, parts.Year % 100, kDemoStationNumber);
    if (!writer.Write(stem + ".LOG", plan.Log, message)) return false;
    // Day 0 has no previous day, so it gets no makegood plays.
    const std::string audit = DayAudit(dayRng, carts, plan, d > 0 ? &yesterday : nullptr,
                                       unixDay * kSecsPerDay, large, springForward);
    if (!writer.Write(stem + ".ADT", audit, message)) return false;
    // Only Plays of the previous day are used again, so the log text is released before the plan
    // is kept.
    plan.Log.clear();
    plan.Log.shrink_to_fit();
    yesterday = std::move(plan);
  }
  // Reached only after every file was written; from here the writer keeps all files.
  writer.Done();
  return true;
}

}  // namespace tolvane
