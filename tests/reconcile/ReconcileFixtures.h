// Builders of small reconcile fixtures: log lines in the station log's
// columns, audit records, and the zone rules of the test days.
#pragma once

#include <string>
#include <vector>

#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "settings/TimeZones.h"

namespace tolvane::test {

// The reconciled day of most tests (a Wednesday in standard time).
inline const DateTime kDay = EncodeDate(2024, 1, 10);
inline constexpr int32_t kTestBias = 300;  // UTC = local + 5 hours

// One 67-character log line: kind letter, "hhmm", data columns D1..D62.
inline std::string Line(char kind, const std::string& hhmm, const std::string& data) {
  return std::string(1, kind) + FixedWidth(hhmm, 4) + FixedWidth(data, 62);
}
inline std::string Header() { return Line('I', "    ", "       WTST-FM                     tv0.1.0"); }
inline std::string Blank() { return Line('B', "    ", ""); }
inline std::string Note(const std::string& hhmm) { return Line('L', hhmm, "A note"); }
inline std::string Title(const std::string& hhmm) { return Line('P', hhmm, "Morning Show"); }
// A spot; a two-character `seq` gets its colon, a three-character one is taken as it is.
inline std::string Spot(const std::string& hhmm, const std::string& seq, const std::string& cart,
                        const std::string& desc = "Spot", const std::string& length = "00030",
                        const std::string& cust = "C00001", const std::string& prod = "PR01") {
  const std::string d1 = seq.size() == 2 ? ":" + seq : seq;
  return Line('C', hhmm,
              FixedWidth(d1, 3) + FixedWidth(cart, 4) + FixedWidth(desc, 24) + "  " +
                  FixedWidth(length, 5) + "COM " + FixedWidth(cust, 6) + "  " +
                  FixedWidth(prod, 4));
}
inline std::string PlayCart(const std::string& hhmm, const std::string& cart,
                            const std::string& length = "00030",
                            const std::string& desc = "Liner") {
  return Line('D', hhmm,
              "PC" + FixedWidth(length, 5) + FixedWidth(cart, 4) + "LIN " + std::string(7, ' ') +
                  "PRPC" + FixedWidth(desc, 29) + "C00009");
}

inline LogRecords Log(const std::vector<std::string>& lines) {
  LogRecords recs;
  for (const std::string& l : lines) {
    recs.push_back(MakeLogRec(l, 100000 + static_cast<int32_t>(recs.size())));
  }
  return recs;
}

// UTC seconds of a local time of kDay under the test zone.
inline int32_t At(int h, int m, int s) {
  return static_cast<int32_t>(DateTimeToUnix(kDay + EncodeTime(h, m, s)) + kTestBias * 60);
}

inline DayZoneRule StandardRule() {
  DayZoneRule rule;
  rule.DayKind = dzStandard;
  rule.Bias = kTestBias;
  rule.DaylightBias = -60;
  return rule;
}

// US Eastern time's rule of a day.
inline DayZoneRule EasternRule(DateTime day, bool observeDaylight) {
  TIME_ZONE_INFORMATION info;
  GetTimeZoneInfo("Eastern Standard Time", info, DecodeDateTime(day).Year);
  DayZoneRule rule = BuildDayZoneRule(info, day);
  rule.ObserveDaylight = observeDaylight ? 1 : 0;
  return rule;
}

inline AuditRecord Adt(int txn, int32_t logTime, int32_t realTime, const std::string& cart,
                   int status, int32_t length = 0, int ch = 0, const std::string& cust = "",
                   const std::string& desc = "", const std::string& agency = "") {
  AuditRecord a = EmptyAdtRec();
  a.TxnType = static_cast<uint16_t>(txn);
  a.LogTime = logTime;
  a.RealTime = realTime;
  a.Length = length;
  a.Status = static_cast<uint16_t>(status);
  a.Ch = static_cast<uint8_t>(ch);
  SetFieldText(a.CartNo, kAdtCartNoLen, cart);
  SetFieldText(a.CustNo, kAdtCustNoLen, cust);
  SetFieldText(a.Description, kAdtDescriptionLen, desc);
  SetFieldText(a.AgencyTape, kAdtAgencyTapeLen, agency);
  return a;
}

// One audit record as the file holds it: the 17-byte fixed part (real time,
// transaction type, log time, length 30 s, status ok, channel 1), then the
// six texts (cart, customer, description, agency, ...) each ended by 255.
inline std::string AdtFileRecord(int32_t realTime, uint16_t type, int32_t logTime,
                                 const std::string& cart) {
  std::string s;
  auto put = [&s](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(realTime), 4);
  put(type, 2);
  put(static_cast<uint32_t>(logTime), 4);
  put(3000, 4);
  put(1, 2);
  s.push_back(1);
  for (const std::string& t : {cart, std::string(), std::string("Spot"), std::string(),
                               std::string(), std::string()}) {
    s += t + '\xFF';
  }
  return s;
}

}  // namespace tolvane::test
