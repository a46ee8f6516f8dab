// Small hand-built logs and inventories for the log editor tests.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "files/StationLog.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogTimeRules.h"
#include "platform/DateTime.h"
#include "platform/Text.h"

namespace tolvane::test {

// One 67-character line: kind letter, "hhmm", data columns D1..D62.
inline std::string Line(char kind, const std::string& hhmm, const std::string& data = "") {
  // Each part is forced to its width, so every line is 1 + 4 + 62 = 67 characters, and data column
  // Dn sits at string index 4 + n.
  return std::string(1, kind) + FixedWidth(hhmm, 4) + FixedWidth(data, 62);
}
// The header's data is 7 spaces, the call letters padded to 28, then "tv" and a version. The
// new-log test builds the same layout with FixedWidth.
inline std::string Hdr() { return Line('I', "    ", "       WTST-AM                     tv0.1.0"); }
inline std::string Spot(const std::string& hhmm, const std::string& seq, const std::string& cart,
                        const std::string& desc = "", const std::string& len = "00060") {
  // Spot data columns are the sequence in D1..D3 (such as ":01"), the cart in D4..D7, the
  // description in D8..D31, two spaces, the length in D34..D38, then "CM  ". The tests read this
  // length with DataField(rec, 34, 5).
  return Line(
      'C', hhmm,
      seq + FixedWidth(cart, 4) + FixedWidth(desc, 24) + "  " + FixedWidth(len, 5) + "CM  ");
}
inline std::string Avail(const std::string& hhmm, const std::string& seq) {
  // An avail puts "****" where the cart goes and leaves the description and length columns blank.
  return Line('C', hhmm, seq + "****");
}
// A load directive (LR, LS, LP) with its own length.
inline std::string Dir(const std::string& code, const std::string& hhmm,
                       const std::string& desc = "BREAK", const std::string& len = "00000") {
  // The code in D1..D2, the length in D3..D7 and 19 spaces place the description at D27, the same
  // column Xf and PlayCart use.
  return Line('D', hhmm, code + FixedWidth(len, 5) + std::string(19, ' ') + desc);
}
inline std::string Xf(const std::string& hhmm, const std::string& relay = "05",
                      const std::string& desc = "LIGHTS", const std::string& code = "CR") {
  // The 24-wide relay field after the two-letter code puts the description at D27: 2 + 24 = 26
  // columns come before it.
  return Line('D', hhmm, code + FixedWidth(relay, 24) + desc);
}
inline std::string PlayCart(const std::string& hhmm, const std::string& cart,
                            const std::string& len, const std::string& desc = "NEWS") {
  // 2 + 5 + 4 + 4 + 11 = 26 columns come before the description, so it also starts at D27.
  return Line(
      'D', hhmm,
      "PC" + FixedWidth(len, 5) + FixedWidth(cart, 4) + "NEWS" + std::string(11, ' ') + desc);
}
inline std::string Note(const std::string& hhmm, const std::string& text = "NOTE") {
  return Line('L', hhmm, text);
}
inline std::string Title(const std::string& hhmm, const std::string& text = "SHOW",
                         const std::string& len = "00300") {
  // The title text fills D1..D31 and the length follows in D32..D36.
  return Line('P', hhmm, FixedWidth(text, 31) + len + "  M   ");
}
inline std::string Blank(const std::string& hhmm) { return Line('B', hhmm); }

inline LogRecords Recs(const std::vector<std::string>& lines) {
  LogRecords recs;
  // Each record gets its own number: 100000 for the first and one more for each record after it,
  // in list order.
  for (const std::string& l : lines)
    recs.push_back(MakeLogRec(l, 100000 + static_cast<int>(recs.size())));
  return recs;
}

inline void Load(LogEditor& ed, const std::vector<std::string>& lines) {
  // The menu tests treat a log loaded this way as not modified, so Save stays off.
  ed.Replace(Recs(lines), true);
}

// Each item's time: "hhmm:ss" for spots, "hhmm" for the others.
inline std::vector<std::string> Times(const LogRecords& recs) {
  std::vector<std::string> out;
  // Index 0 is the header, whose time is blank, so it is skipped.
  for (std::size_t i = 1; i < recs.size(); ++i) {
    std::string t = LogRecTime(recs[i]);
    // The spot's sequence in D1..D3 is appended, so a 0600 spot with ":01" gives "0600:01".
    if (IsSpotRecord(recs[i])) t += DataField(recs[i], 1, 3);
    out.push_back(t);
  }
  return out;
}

// The 69-byte file lines of the records (what a save writes).
inline std::vector<std::string> FileLines(const LogRecords& recs) {
  std::vector<std::string> out;
  // Each line is the 67 characters plus "\r\n", as the new-log test's expected header shows.
  for (const LogRecord& r : recs) out.push_back(LogRecLine(r));
  return out;
}

// Whole records byte for byte (working fields included).
inline bool SameBytes(const LogRecords& a, const LogRecords& b) {
  // memcmp also compares padding and every working field. The empty check keeps a possibly null
  // data() pointer out of memcmp.
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(LogRecord)) == 0);
}

// A date field of the inventory for a day (the file's 8-hour shift included).
inline int32_t InvDate(int y, int m, int d) {
  // Seconds from 1970-01-01 plus 8 hours. For example, 2026-01-01 is day 20454, so 20454 * 86400 +
  // 28800 = 1767254400.
  return static_cast<int32_t>((DayNumber(y, m, d) - DayNumber(1970, 1, 1)) * 86400 + 28800);
}

inline InventoryRecord InvRec(const std::string& cart, const std::string& desc,
                              int32_t auxHundredths, int32_t beg = 0, int32_t end = 0x7FFFFFFF) {
  InventoryRecord r = EmptyInvRec();
  SetFieldText(r.Cart, sizeof r.Cart, cart);
  SetFieldText(r.Description, sizeof r.Description, desc);
  // Length and AuxMark both take the length in hundredths. For example, 2999 shows as 00:29.99 in
  // the inventory columns, and 4550 counts as 45.50 s in the hour totals.
  r.Length = auxHundredths;
  r.AuxMark = auxHundredths;
  r.BegDate = beg;
  r.EndDate = end;
  return r;
}

}  // namespace tolvane::test
