// Audit file loader on arbitrary bytes: records stay inside their fields,
// texts hold only printable characters, every switcher text decodes, and the
// load a window at a time gives the same records and export; report lines
// made straight from the records equal the lines of the kept rows.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "audit/AuditReportRows.h"
#include "audit/ReportFiles.h"
#include "files/AuditFile.h"
#include "settings/TimeZones.h"
#include "platform/Files.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = tolvane::fuzz::InputPath("INPUT.ADT", data, size);

  tolvane::AuditFile adt;
  tolvane::AuditRecords recs;
  std::string message;
  const bool ok = adt.LoadAudit(recs, path, message);
  if (message.empty()) __builtin_trap();
  if (!ok && adt.LastDamagedRecord() != 0 &&
      static_cast<std::size_t>(adt.LastDamagedRecord()) != recs.size() + 1)
    __builtin_trap();
  // Each file record takes at least 23 bytes.
  if (recs.size() * 23 > size) __builtin_trap();
  for (const tolvane::AuditRecord& r : recs) {
    if (r.Matched != 0) __builtin_trap();
    if (r.TxnType != 0 && r.Ch != 0) __builtin_trap();
    const auto* raw = reinterpret_cast<const unsigned char*>(&r);
    for (std::size_t i = offsetof(tolvane::AuditRecord, CartNo); i < offsetof(tolvane::AuditRecord, Matched);
         ++i) {
      if (raw[i] != 0 && (raw[i] < 32 || raw[i] > 126)) __builtin_trap();
    }
    (void)tolvane::AuditFile::DecodeSwMsg(tolvane::AdtSwMsg(r));
    (void)tolvane::AuditFile::FmtAdtLength(r.Length);
    (void)tolvane::AuditFile::TxnTypeName(r.TxnType);
    (void)tolvane::AuditFile::StatusName(r.Status);
  }
  std::string whole;
  tolvane::AuditFile::StreamAuditText(recs, [&whole](std::string_view t) { whole += t; });
  tolvane::AuditFile windows;
  std::string parts;
  tolvane::AuditFile::AppendAuditTextHeading(parts);
  std::string windowMessage;
  std::size_t count = 0;
  const bool windowOk = windows.LoadAuditWindows(
      path, 3, [&parts](const tolvane::AuditRecords& w) { tolvane::AuditFile::AppendAuditTextLines(w, parts); },
      windowMessage, count);
  if (windowOk != ok || windowMessage != message || count != recs.size() ||
      windows.LastDamagedRecord() != adt.LastDamagedRecord() || parts != whole)
    __builtin_trap();

  // Every transaction type, status and channel shown, record IDs hidden on
  // odd sizes: the row maker's lines against the stored rows' lines.
  tolvane::TIME_ZONE_INFORMATION zone;
  if (!tolvane::GetTimeZoneInfo("Eastern Standard Time", zone, 2026)) __builtin_trap();
  const tolvane::DayZoneRule rule = tolvane::BuildDayZoneRule(zone, 46082);
  tolvane::AuditFillOptions fill;
  fill.Sets.TxnSet = ~tolvane::TxnTypeSet{0};
  fill.Sets.StsSet.Bits = ~uint64_t{0};
  fill.Sets.ChannelSet = static_cast<tolvane::ChannelNumberSet>(0xFFFF);
  fill.ShowUnknown = true;
  fill.HideRecId = size % 2 == 1;
  tolvane::AuditReportRows rows;
  tolvane::AddAuditRows(recs, rule, fill, rows, 46082);
  tolvane::AuditRowMaker maker(rule, fill, 46082);
  tolvane::AuditRowFields fields;
  std::size_t next = 0;
  tolvane::AuditLineWriter padded(tolvane::kAdtWriterPadded, tolvane::kMultiDayTimePicture, 18);
  tolvane::AuditLineWriter csv(tolvane::kAdtWriterCsv, tolvane::kAuditTimePicture);
  for (const tolvane::AuditRecord& r : recs) {
    if (!maker.Make(r, fields)) continue;
    if (next >= rows.size()) __builtin_trap();
    const tolvane::AuditReportRow& row = rows[next++];
    std::string fromFields;
    std::string fromRow;
    padded.Append(fromFields, fields);
    csv.Append(fromFields, fields);
    fromRow = tolvane::AuditRowLine(row, tolvane::kAdtWriterPadded, tolvane::kMultiDayTimePicture, 18) +
              tolvane::AuditRowLine(row, tolvane::kAdtWriterCsv, tolvane::kAuditTimePicture);
    if (fromFields != fromRow) __builtin_trap();
  }
  if (next != rows.size()) __builtin_trap();
  return 0;
}
