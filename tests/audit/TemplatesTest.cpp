/*
 * Tests the report template store, where each template holds a name, transaction, status and
 * channel filter sets, a data view name and a cart mask in a fixed byte layout. The tests check
 * the record layout, the name rules, and a list kept sorted by insert, edit and delete. They also
 * load and save the template file in a folder: version 1 conversion, refused, damaged and partly
 * written files, and the process-wide list. The last part applies a chosen template to a report
 * window's settings. The helpers below build the file bytes by hand, so every file check compares
 * exact bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audit/AuditReportSettings.h"
#include "audit/ReportTemplates.h"
#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::CaptureLog;

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// File bytes built by hand from the documented layouts.
std::string ShortStr(const std::string& text, std::size_t width) {
  // A short string field is width bytes: byte 0 holds the length, the text follows and the rest
  // stay zero, so a 31-byte field carries at most 30 characters.
  std::string field(width, '\0');
  field[0] = static_cast<char>(text.size());
  field.replace(1, text.size(), text);
  return field;
}
// The least significant byte comes first: Le(0x0106, 2) gives bytes 06 then 01.
std::string Le(uint64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}
// The 260-byte header holds the version as a 32-bit little-endian value in its first four bytes
// and zeros after them.
std::string Header(int32_t version) {
  std::string h(260, '\0');
  h.replace(0, 4, Le(static_cast<uint32_t>(version), 4));
  return h;
}
// A version 2 record is 31 + 4 + 5 + 2 + 31 + 21 = 94 bytes, with a 5-byte (40-bit) status set;
// this is the 94 in the size check of the save test.
std::string RecordV2(const std::string& name, uint32_t txn, uint64_t sts, uint16_t ch,
                     const std::string& view, const std::string& mask) {
  return ShortStr(name, 31) + Le(txn, 4) + Le(sts, 5) + Le(ch, 2) + ShortStr(view, 31) +
         ShortStr(mask, 21);
}
// A version 1 record differs only in its 4-byte status set, which makes it 93 bytes.
std::string RecordV1(const std::string& name, uint32_t txn, uint32_t sts, uint16_t ch,
                     const std::string& view, const std::string& mask) {
  return ShortStr(name, 31) + Le(txn, 4) + Le(sts, 4) + Le(ch, 2) + ShortStr(view, 31) +
         ShortStr(mask, 21);
}

std::vector<std::string> Names(const ReportTemplateList& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r.Name());
  return out;
}

// Templates built here let every transaction, status and channel through, so only the name, view
// and mask vary.
ReportTemplate Rec(const std::string& name, const std::string& view = "rvDefault",
                 const std::string& mask = "") {
  return MakeTemplateRec(name, TransactionFilterSets::All(), view, mask);
}

TEST(TemplateRecord, LayoutAndShortStrings) {
  TransactionFilterSets sets;
  sets.TxnSet = 0x00010203;
  sets.StsSet.Bits = 0x0A0B0C0D0Eull;
  sets.ChannelSet = 0x0106;
  const ReportTemplate rec = MakeTemplateRec("Morning", sets, "rvHourGroup", "Spots");
  // The record in memory is compared byte for byte with the hand-built file record, so the struct
  // must keep the file's field order with no padding.
  std::string bytes(reinterpret_cast<const char*>(&rec), sizeof rec);
  EXPECT_EQ(bytes,
            RecordV2("Morning", 0x00010203, 0x0A0B0C0D0Eull, 0x0106, "rvHourGroup", "Spots"));
  EXPECT_EQ(rec.Sets(), sets);

  // Over-long texts are cut to their fields; a damaged length byte is read as
  // the field's width.
  ReportTemplate longRec =
      MakeTemplateRec(std::string(40, 'N'), sets, std::string(40, 'V'), std::string(40, 'M'));
  // Each text keeps one byte less than its field width: 30 for the name and view, 20 for the mask.
  EXPECT_EQ(longRec.Name(), std::string(30, 'N'));
  EXPECT_EQ(longRec.View(), std::string(30, 'V'));
  EXPECT_EQ(longRec.Mask(), std::string(20, 'M'));
  // A length byte of 200 is larger than the 20 characters the mask field holds, and Mask() returns
  // just those 20.
  longRec.MaskName[0] = 200;
  EXPECT_EQ(longRec.Mask().size(), 20u);

  // Characters beyond a text's length are stored as zeros.
  ReportTemplate dirty = MakeTemplateRec("AB", sets, "v", "m");
  // A stray byte after the 2-character name does not change Name(), but NormalizedTemplateRec
  // zeroes it so saved bytes stay predictable.
  dirty.TmpltName[5] = 'x';
  const ReportTemplate clean = NormalizedTemplateRec(dirty);
  EXPECT_EQ(clean.TmpltName[5], 0);
  EXPECT_EQ(clean.Name(), "AB");
}

TEST(TemplateNames, Rules) {
  ReportTemplateList list{Rec("Report1")};
  struct Case {
    std::string name;
    bool ok;
    std::string msg;
  };
  const Case cases[] = {
      {"", false, "Template name must be at least one character in length."},
      {std::string(30, 'a'), true, ""},
      {std::string(31, 'a'), false, "Template name cannot exceed 30 characters."},
      {"report1", false, "A template with the name report1 already exists."},
      {"REPORT1", false, "A template with the name REPORT1 already exists."},
      {"Report2", true, ""},
  };
  for (const Case& c : cases) {
    std::string msg;
    // For the names that pass, msg is left empty.
    EXPECT_EQ(ValidTemplateName(list, c.name, msg), c.ok) << c.name;
    EXPECT_EQ(msg, c.msg) << c.name;
  }
  // FindTemplate matches whole names without regard to case and returns -1 when no name matches:
  // "Report" is only a prefix.
  EXPECT_EQ(FindTemplate(list, "rEpOrT1"), 0);
  EXPECT_EQ(FindTemplate(list, "Report"), -1);
}

TEST(TemplateList, InsertEditDeleteKeepItSorted) {
  ReportTemplateList list;
  std::string msg;
  // Each insert reports the index where the record lands in case-insensitive order: "Alpha" goes
  // before "zeta" at 0, then "beta" between them at 1.
  ASSERT_TRUE(InsertTemplate(list, Rec("zeta"), msg)) << msg;
  EXPECT_EQ(msg, "Insertion at index 0 successful.");
  ASSERT_TRUE(InsertTemplate(list, Rec("Alpha"), msg)) << msg;
  EXPECT_EQ(msg, "Insertion at index 0 successful.");
  ASSERT_TRUE(InsertTemplate(list, Rec("beta"), msg)) << msg;
  EXPECT_EQ(msg, "Insertion at index 1 successful.");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "zeta"}));

  // Duplicates are refused without regard to case, on insert and on rename.
  EXPECT_FALSE(InsertTemplate(list, Rec("BETA"), msg));
  EXPECT_EQ(msg, "A template with the name BETA already exists.");
  EXPECT_FALSE(EditTemplate(list, 2, Rec("ALPHA"), msg));
  EXPECT_EQ(msg, "A template with the name ALPHA already exists.");
  // Index 3 is past the end of a three-record list, so the edit fails and the list stays as it
  // was.
  EXPECT_FALSE(EditTemplate(list, 3, Rec("Other"), msg));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "zeta"}));

  // Editing may keep its own name (in another case) or rename; the list is
  // sorted again.
  ASSERT_TRUE(EditTemplate(list, 1, Rec("Beta", "rvLoggedOnly"), msg)) << msg;
  EXPECT_EQ(msg, "Edit at index 1 successful.");
  EXPECT_EQ(list[1].View(), "rvLoggedOnly");
  // "Alpha" at index 0 renamed to "omega" sorts after "Beta", so the message gives its new index
  // 1, not the index edited.
  ASSERT_TRUE(EditTemplate(list, 0, Rec("omega"), msg)) << msg;
  EXPECT_EQ(msg, "Edit at index 1 successful.");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Beta", "omega", "zeta"}));

  ASSERT_TRUE(DeleteTemplate(list, 1, msg));
  EXPECT_EQ(msg, "Deletion at index 1 successful.");
  // An index past the end fails and deletes nothing.
  EXPECT_FALSE(DeleteTemplate(list, 5, msg));
  ASSERT_TRUE(DeleteTemplate(list, 0, msg));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"zeta"}));
  // The last remaining template cannot be deleted.
  EXPECT_FALSE(DeleteTemplate(list, 0, msg));
  EXPECT_EQ(msg,
            "You cannot delete the last remaining record.\r\n"
            "The template database must contain at least one record.");
  EXPECT_EQ(list.size(), 1u);
}

// Records are written as zeta, Alpha, beta and come back sorted; damaged starts true so the test
// shows that a whole file sets it false.
TEST(TemplateFile, LoadsVersionTwoSorted) {
  TempDir dir;
  const std::string path = dir.File("qdAudit.afb");
  WriteBytes(path,
             Header(2) + RecordV2("zeta", 1, 2, 4, "rvDefault", "") +
                 RecordV2("Alpha", 0x7FFFFF, (uint64_t{1} << 39) | 1, 510, "rvHourGroup", "Spots") +
                 RecordV2("beta", 8, 16, 2, "Mine", "Promos"));
  ReportTemplateList list;
  std::string msg;
  bool damaged = true;
  ASSERT_TRUE(LoadTemplateArray(list, dir.Path(), msg, &damaged)) << msg;
  EXPECT_FALSE(damaged);
  EXPECT_EQ(msg, "Load of template file " + path + " successful. Records: 3");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  const TransactionFilterSets sets = list[0].Sets();
  EXPECT_EQ(sets.TxnSet, 0x7FFFFFu);
  EXPECT_EQ(sets.StsSet.Bits, (uint64_t{1} << 39) | 1);
  EXPECT_EQ(sets.ChannelSet, 510);
  EXPECT_EQ(list[0].View(), "rvHourGroup");
  EXPECT_EQ(list[0].Mask(), "Spots");

  // Saving writes the same bytes back (in sorted order).
  ASSERT_TRUE(SaveTemplateArray(list, dir.Path(), msg)) << msg;
  EXPECT_EQ(msg, "3 records written.");
  EXPECT_EQ(ReadBytes(path),
            Header(2) +
                RecordV2("Alpha", 0x7FFFFF, (uint64_t{1} << 39) | 1, 510, "rvHourGroup", "Spots") +
                RecordV2("beta", 8, 16, 2, "Mine", "Promos") +
                RecordV2("zeta", 1, 2, 4, "rvDefault", ""));
}

TEST(TemplateFile, ConvertsVersionOne) {
  TempDir dir;
  const std::string path = dir.File("qdAudit.afb");
  WriteBytes(path, Header(1) +
                       RecordV1("Night", 0x7FFFFF, 0xFFFFFFFFu, 0x0006, "rvLoggedOnly", "Music") +
                       RecordV1("Day", 1, 2, 0x01FE, "", ""));
  ReportTemplateList list;
  std::string msg;
  // CaptureLog returns the log text written while the lambda runs.
  std::string log =
      CaptureLog(0, [&] { ASSERT_TRUE(LoadTemplateArray(list, dir.Path(), msg)) << msg; });
  ASSERT_EQ(Names(list), (std::vector<std::string>{"Day", "Night"}));
  EXPECT_EQ(list[1].Sets().TxnSet, 0x7FFFFFu);
  EXPECT_EQ(list[1].Sets().StsSet.Bits, 0xFFFFFFFFull);  // widened: bits 32..39 clear
  EXPECT_EQ(list[1].Sets().ChannelSet, 6);
  EXPECT_EQ(list[1].View(), "rvLoggedOnly");
  EXPECT_EQ(list[1].Mask(), "Music");
  EXPECT_EQ(list[0].Sets().ChannelSet, 0x01FE);
  EXPECT_THAT(log, HasSubstr("Converted template file v1 to v2. [ " + path + " ]"));
  EXPECT_THAT(log, HasSubstr("Template file loaded. [ " + path + " - 2 records ]"));
  // The file is now version 2.
  EXPECT_EQ(ReadBytes(path),
            Header(2) + RecordV2("Day", 1, 2, 0x01FE, "", "") +
                RecordV2("Night", 0x7FFFFF, 0xFFFFFFFFu, 6, "rvLoggedOnly", "Music"));

  // A read-only caller converts in memory and leaves the file as it is; the
  // load notifications report begin and a successful end.
  const std::string v1 = Header(1) + RecordV1("Solo", 1, 2, 4, "rvDefault", "");
  WriteBytes(path, v1);
  AuditFile events;
  std::vector<std::string> calls;
  events.OnTmpltLoadBegin = [&](const void*, int, bool saving, const std::string& name) {
    calls.push_back(std::string("begin ") + (saving ? "save " : "load ") + name);
  };
  events.OnTmpltLoadEnd = [&](const void*, int percent, bool ok) {
    calls.push_back("end " + std::to_string(percent) + (ok ? " ok" : " failed"));
  };
  // With the last argument false the file is only read; the events get one begin call with the
  // path and one end call at 100 percent.
  ASSERT_TRUE(LoadTemplateArray(list, dir.Path(), msg, nullptr, &events, false)) << msg;
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Solo"}));
  EXPECT_EQ(ReadBytes(path), v1);
  EXPECT_EQ(calls, (std::vector<std::string>{"begin load " + path, "end 100 ok"}));
}

TEST(TemplateFile, RefusedFilesLeaveTheListAlone) {
  TempDir dir;
  const std::string path = dir.File("qdAudit.afb");
  struct Case {
    bool exists;
    std::string bytes;
    std::string msg;
  };
  // The refused cases are a missing file, an empty file, a header shorter than 260 bytes, and
  // versions other than 1 and 2.
  const Case cases[] = {
      {false, "", "Template file " + path + " does not exist. [ pLoadTemplateArray ]"},
      {true, "", "File length of " + path + " is zero."},
      {true, Header(2).substr(0, 100), "Failed to read template file header. [ " + path + " ]"},
      {true, Header(3) + RecordV2("x", 0, 0, 0, "", ""), "Unkown template file version: 3"},
      {true, Header(0), "Unkown template file version: 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    if (c.exists)
      WriteBytes(path, c.bytes);
    else
      std::remove(path.c_str());
    // Each case starts from a one-record list, so a refused load is seen to leave the list
    // unchanged.
    ReportTemplateList list{Rec("Kept")};
    std::string msg;
    const std::string log =
        CaptureLog(0, [&] { EXPECT_FALSE(LoadTemplateArray(list, dir.Path(), msg)); });
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Kept"}));
    EXPECT_THAT(log, HasSubstr(c.msg));
    // Only a file that exists adds the general "Unable to load" line to the log.
    if (c.exists)
      EXPECT_THAT(log, HasSubstr("Unable to load template file: " + path));
    else
      EXPECT_THAT(log, Not(HasSubstr("Unable to load template file")));
  }
}

TEST(TemplateFile, DamagedFileLoadsWholeRecords) {
  TempDir dir;
  const std::string path = dir.File("qdAudit.afb");
  const std::string whole =
      Header(2) + RecordV2("b", 1, 1, 2, "v", "") + RecordV2("a", 2, 2, 4, "v", "");
  // The third record is cut to 50 of its 94 bytes: the two whole records load, the load still
  // succeeds, and the message counts the 50 left-over bytes.
  WriteBytes(path, whole + RecordV2("c", 3, 3, 8, "v", "").substr(0, 50));
  ReportTemplateList list;
  std::string msg;
  bool damaged = false;
  const std::string log = CaptureLog(
      0, [&] { ASSERT_TRUE(LoadTemplateArray(list, dir.Path(), msg, &damaged)) << msg; });
  EXPECT_TRUE(damaged);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
  EXPECT_THAT(msg, HasSubstr("Records: 2"));
  EXPECT_THAT(msg, HasSubstr("50 bytes"));
  EXPECT_THAT(log, HasSubstr("Template file " + path + " is damaged"));
}

TEST(TemplateFile, SaveCountsWithSeparatorsAndLogs) {
  TempDir dir;
  ReportTemplateList list;
  // 1234 records show the thousands separator in "1,234" and a file of 260 + 94 * 1234 = 116,256
  // bytes.
  for (int i = 0; i < 1234; ++i) list.push_back(Rec("T" + std::to_string(10000 + i)));
  std::string msg;
  const std::string log =
      CaptureLog(0, [&] { ASSERT_TRUE(SaveTemplateArray(list, dir.Path(), msg)); });
  EXPECT_EQ(msg, "1,234 records written.");
  EXPECT_EQ(FileSizeOf(dir.File("qdAudit.afb")), 260 + 94 * 1234);
  EXPECT_THAT(log, HasSubstr("Template array saved to file " + dir.File("qdAudit.afb") +
                             " Status: 1,234 records written."));
}

TEST(TemplateFile, FailedSaveLeavesTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("qdAudit.afb");
  const std::string old = Header(2) + RecordV2("Old", 1, 1, 2, "rvDefault", "");
  WriteBytes(path, old);
  ReportTemplateList list;
  for (int i = 0; i < 20; ++i) list.push_back(Rec("New" + std::to_string(i)));

  // A write that fails part way (the file size limit stands in for a full or
  // failing drive, and holds for every user).
  std::string msg;
  // A limit of 1000 bytes is below the 260 + 20 * 94 = 2,140 bytes the save needs. Ignoring
  // SIGXFSZ makes the oversized write fail with an error instead of ending the process.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string log;
  bool ok = true;
  log = CaptureLog(0, [&] { ok = SaveTemplateArray(list, dir.Path(), msg); });
  // The limit and the handler are restored right after the call, before any expectation can stop
  // the test, so later tests write under the old limit.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(msg, "Application was unable to create " + path + ".");
  EXPECT_THAT(log, HasSubstr("Template array save failed. File: " + path + " Error: " + msg));
  EXPECT_EQ(ReadBytes(path), old);
  // Only the old file is in the folder, so the failed save leaves no other file behind.
  EXPECT_EQ(ListFiles(dir.Path(), "*"), (std::vector<std::string>{"qdAudit.afb"}));

  // A missing folder: nothing is created.
  const std::string missing = dir.File("gone");
  // Saving into a folder that does not exist fails without creating the folder.
  EXPECT_FALSE(SaveTemplateArray(list, missing, msg));
  EXPECT_EQ(msg, "Application was unable to create " + TemplateFilePath(missing) + ".");
  EXPECT_FALSE(DirectoryExists(missing));
}

// The overloads without a list argument work on the process-wide TemplateList; it is cleared
// before and after, so other tests start from an empty list.
TEST(TemplateFile, ProcessWideList) {
  TempDir dir;
  WriteBytes(dir.File("qdAudit.afb"), Header(2) + RecordV2("Only", 1, 1, 2, "rvDefault", ""));
  TemplateList.clear();
  std::string msg;
  ASSERT_TRUE(LoadTemplateArray(dir.Path(), msg)) << msg;
  EXPECT_EQ(FindTemplate("ONLY"), 0);
  // With one record loaded, deleting it is refused as the last remaining record.
  EXPECT_FALSE(DeleteTemplate(0, msg));
  ASSERT_TRUE(InsertTemplate(Rec("Another"), msg));
  ASSERT_TRUE(SaveTemplateArray(dir.Path(), msg));
  TemplateList.clear();
  ASSERT_TRUE(LoadTemplateArray(dir.Path(), msg));
  EXPECT_EQ(Names(TemplateList), (std::vector<std::string>{"Another", "Only"}));
  TemplateList.clear();
}

TEST(TemplateDetails, ViewOnlyGroup) {
  TransactionFilterSets sets;
  sets.TxnSet = (1u << 9) | (1u << 8) | (1u << 0);
  sets.StsSet.Bits = (uint64_t{1} << 1) | (uint64_t{1} << 30);
  sets.ChannelSet = (1 << 1) | (1 << 2) | (1 << 5);
  // Each set bit becomes a name or number; the channels are joined with commas and no spaces.
  const TemplateDetails d = TemplateDetailsOf(MakeTemplateRec("t", sets, "rvDefault", "Spots"));
  EXPECT_EQ(d.TxnTypes, (std::vector<std::string>{"Auto Off", "AutoOn", "PlayCart"}));
  EXPECT_EQ(d.StatusTypes, (std::vector<std::string>{"AddLogItem*", "ok"}));
  // Channel bits 1, 2 and 5 print as 1,2,5, the same bit-to-number rule as in the print header.
  EXPECT_EQ(d.Channels, "1,2,5");
  EXPECT_EQ(d.DataView, "rvDefault");
  EXPECT_EQ(d.CartMask, "Spots");
}

// ---------------------------------------------------------------------------
// Applying a template to a report window's settings

class ApplyTemplate : public ::testing::Test {
 protected:
  // The fixture's three templates hold a view missing from the views list, a view and mask in
  // another case, and an empty view with a mask missing from the carts list. The settings start
  // marked changed and differ from every template, so each test sees what applying overwrites.
  void SetUp() override {
    TransactionFilterSets sets;
    sets.TxnSet = 1;
    sets.StsSet.Bits = 2;
    sets.ChannelSet = 4;
    templates = {MakeTemplateRec("Gone View", sets, "rvOldLayout", "Spots"),
                 MakeTemplateRec("Hours", sets, "RVHOURGROUP", "spots"),
                 MakeTemplateRec("No View", sets, "", "Missing Mask")};
    SortTemplates(templates);
    settings.Sets = TransactionFilterSets{};
    settings.Sets.ChannelSet = 2;
    settings.ViewName = "rvLoggedOnly";
    settings.CartFilterName = "Promos";
    settings.SettingsChanged = true;
  }
  ReportTemplateList templates;
  const std::vector<std::string> views{"rvDefault", "rvHourGroup", "rvLoggedOnly",
                                       "rvLoggedByHour"};
  const std::vector<std::string> carts{"--- (All Carts) ---", "Spots", "Promos"};
  AuditReportSettings settings;
};

TEST_F(ApplyTemplate, TemplateWhoseViewWasDeletedShowsDefault) {
  const std::string log = CaptureLog(3, [&] {
    // The choice matches "Gone View" without regard to case; its view is not offered, so rvDefault
    // is used while its mask and filter sets are still applied.
    ASSERT_TRUE(ApplyTemplateChoice(settings, "gone view", templates, views, carts, "AdtRV1"));
  });
  EXPECT_EQ(settings.ViewName, "rvDefault");
  EXPECT_EQ(settings.CartFilterName, "Spots");
  EXPECT_EQ(settings.Sets.TxnSet, 1u);
  EXPECT_EQ(settings.Sets.StsSet.Bits, 2u);
  EXPECT_EQ(settings.Sets.ChannelSet, 4);
  // Applying a template clears SettingsChanged.
  EXPECT_FALSE(settings.SettingsChanged);
  EXPECT_THAT(log,
              HasSubstr("[InitTmplt] AdtRV1 Data View rvOldLayout does not exist, default used."));
  EXPECT_THAT(log, HasSubstr("[CBTmpltChg] AdtRV1 Template selection : gone view"));
}

TEST_F(ApplyTemplate, ViewsAndMasks) {
  struct Case {
    std::string choice;
    std::vector<std::string> carts;
    std::string view;
    std::string cart;
  };
  const Case cases[] = {
      // Found views and masks take the list's own spelling.
      {"Hours", carts, "rvHourGroup", "Spots"},
      // With "--- (All Carts) ---" alone the mask is not chosen.
      {"Hours", {"--- (All Carts) ---"}, "rvHourGroup", "--- (All Carts) ---"},
      // An empty view gives the default; a mask no longer in the list gives all carts.
      {"No View", carts, "rvDefault", "--- (All Carts) ---"},
      {"--- (All Data) ---", carts, "rvDefault", "--- (All Carts) ---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    AuditReportSettings s = settings;
    ASSERT_TRUE(ApplyTemplateChoice(s, c.choice, templates, views, c.carts, "W"));
    EXPECT_EQ(s.ViewName, c.view);
    EXPECT_EQ(s.CartFilterName, c.cart);
    EXPECT_FALSE(s.SettingsChanged);
  }
  AuditReportSettings all = settings;
  // The all-data entry is no template, yet it applies with every filter set on.
  ASSERT_TRUE(ApplyTemplateChoice(all, kAllDataEntry, templates, views, carts, "W"));
  EXPECT_EQ(all.Sets, TransactionFilterSets::All());

  // An empty view name writes no "does not exist" entry.
  AuditReportSettings s = settings;
  const std::string log =
      CaptureLog(3, [&] { ApplyTemplateChoice(s, "No View", templates, views, carts, "W"); });
  EXPECT_THAT(log, Not(HasSubstr("InitTmplt")));

  // A name that is no template changes nothing.
  AuditReportSettings untouched = settings;
  // A name that matches no template returns false and leaves every setting, SettingsChanged
  // included, as it was.
  EXPECT_FALSE(ApplyTemplateChoice(untouched, "Nope", templates, views, carts, "W"));
  EXPECT_EQ(untouched.ViewName, "rvLoggedOnly");
  EXPECT_TRUE(untouched.SettingsChanged);
}

TEST_F(ApplyTemplate, TemplateListChoicesAndSaveAsTemplate) {
  // The choices start with the all-data entry and follow with the template names in list order.
  EXPECT_EQ(TemplateChoices(templates),
            (std::vector<std::string>{"--- (All Data) ---", "Gone View", "Hours", "No View"}));
  // A name still in the list comes back in the list's spelling; a name no longer there falls back
  // to the all-data entry.
  EXPECT_EQ(KeepTemplateChoice(templates, "hours"), "Hours");
  EXPECT_EQ(KeepTemplateChoice(templates, "Deleted"), "--- (All Data) ---");

  // A template saved from settings takes their filter sets, view name and cart filter name as they
  // are.
  const ReportTemplate rec = TemplateFromSettings("Mine", settings);
  EXPECT_EQ(rec.Name(), "Mine");
  EXPECT_EQ(rec.Sets(), settings.Sets);
  EXPECT_EQ(rec.View(), "rvLoggedOnly");
  EXPECT_EQ(rec.Mask(), "Promos");
}

}  // namespace
}  // namespace tolvane
