/*
 * Checks the report filter sets and the report file formats. It covers the default filter sets,
 * the sorted list items the filter dialog shows, and the round trip between bit sets and check
 * lists, in which codes no item carries are dropped. It also covers the table of five report
 * formats with their default file names, and the file type choice read from and written to the INI
 * file. The INI case reads defaults from an empty file, rereads after raw bytes are written, then
 * writes a changed choice and searches the stored text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audit/TransactionFilters.h"
#include "platform/DateTime.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

TEST(AdtFilterSets, DefaultsShowEverything) {
  const TransactionFilterSets sets;
  // Bits 0 to 22 are set, one per transaction type code, which matches the 23 names TxnNames
  // reports below.
  EXPECT_EQ(sets.TxnSet, 0x007FFFFFu);
  EXPECT_EQ(sets.StsSet.Bits, (uint64_t{1} << 34) - 1);
  // 510 is bits 1 through 8 (2 + 4 + ... + 256). Bit n stands for channel n, so bit 0 stays clear
  // and ChannelText lists 1 to 8.
  EXPECT_EQ(sets.ChannelSet, 510);
  EXPECT_EQ(sets, TransactionFilterSets::All());

  std::string text;
  // TxnNames fills the text with the names joined by ", " and returns how many it wrote.
  EXPECT_EQ(sets.TxnNames(text), 23);
  EXPECT_EQ(text.substr(0, 20), "PlayCart, LdRelayQ, ");
  EXPECT_EQ(sets.StatusNames(text), 34);
  EXPECT_EQ(text.substr(text.size() - 24), "EditLogItem*, LogSplice*");
  EXPECT_EQ(sets.ChannelText(), "1,2,3,4,5,6,7,8");
}

TEST(AdtFilterSets, ListItemsAreSortedAndCarryTheirCodes) {
  const auto types = TxnTypeListItems();
  ASSERT_EQ(types.size(), 23u);
  EXPECT_EQ(types[0].Name, "Auto Off");
  EXPECT_EQ(types[0].Code, 9);
  EXPECT_EQ(types[1].Name, "AutoOn");
  EXPECT_EQ(types[1].Code, 8);
  const auto statuses = StatusListItems();
  ASSERT_EQ(statuses.size(), 34u);
  EXPECT_EQ(statuses[0].Name, "AddLogItem*");
  EXPECT_EQ(statuses[0].Code, 30);

  // Every list is in alphabetical order without regard to case, and holds
  // each code exactly once.
  for (const auto* list : {&types, &statuses}) {
    // The codes are gathered so the list can be checked for covering every code once.
    std::vector<int> codes;
    for (std::size_t i = 0; i < list->size(); ++i) {
      codes.push_back((*list)[i].Code);
      if (i > 0) {
        // A strictly negative comparison also fails on a repeated name, not only on a misordered
        // one.
        EXPECT_LT(CompareText((*list)[i - 1].Name, (*list)[i].Name), 0) << (*list)[i].Name;
      }
    }
    std::sort(codes.begin(), codes.end());
    // After sorting, the value at index i must be i, so the codes are exactly 0 to size-1. For
    // example, 23 types give 0 to 22 with no gap or duplicate.
    for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(codes[i], static_cast<int>(i));
  }
  // "ok" sorts among the upper-case names as "OK".
  const auto ok = std::find_if(statuses.begin(), statuses.end(),
                               [](const FilterListItem& i) { return i.Name == "ok"; });
  ASSERT_NE(ok, statuses.end());
  // Compared without case, "NO..." < "OK" < "PL...", so "ok" falls between these two.
  EXPECT_EQ((ok - 1)->Name, "NOT_COMPLETED");
  EXPECT_EQ((ok + 1)->Name, "Play Paused");

  EXPECT_EQ(ChannelListItems(),
            (std::vector<std::string>{"Channel 1", "Channel 2", "Channel 3", "Channel 4",
                                      "Channel 5", "Channel 6", "Channel 7", "Channel 8"}));
}

TEST(AdtFilterSets, UncheckingChannelThreeClearsBitThree) {
  // One check per channel: index i stands for channel i+1.
  std::vector<bool> checks = ChannelChecks(AuditFile::AllChannels());
  ASSERT_EQ(checks.size(), 8u);
  EXPECT_TRUE(std::all_of(checks.begin(), checks.end(), [](bool b) { return b; }));
  checks[2] = false;  // "Channel 3"
  const ChannelNumberSet set = ReadChannelSet(checks);
  // Index 2 is channel 3, whose bit is 1 << 3 = 8, so 510 & ~8 = 502.
  EXPECT_EQ(set, 510 & ~(1 << 3));
  EXPECT_EQ(AuditFile::ChannelSetText(set), "1,2,4,5,6,7,8");
}

TEST(AdtFilterSets, DialogRoundTripKeepsTheOfferedCodes) {
  const auto types = TxnTypeListItems();
  const auto statuses = StatusListItems();
  struct Case {
    TxnTypeSet txn;
    uint64_t sts;
    ChannelNumberSet ch;
    TxnTypeSet txnBack;  // what reading back gives
    uint64_t stsBack;
    ChannelNumberSet chBack;
  };
  // The second case keeps the lowest and highest codes each list offers, to show that neither end
  // of the range is lost.
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},
      {(1u << 0) | (1u << 22), (uint64_t{1} << 1) | (uint64_t{1} << 33), 1u << 8,
       (1u << 0) | (1u << 22), (uint64_t{1} << 1) | (uint64_t{1} << 33), 1u << 8},
      // Codes no item carries (types 23..31, statuses 34..39, channel 0 and
      // 9..15) are dropped by the dialog.
      {0xFFFFFFFFu, (uint64_t{1} << 40) - 1, 0xFFFF, 0x007FFFFFu, (uint64_t{1} << 34) - 1, 510},
  };
  for (const Case& c : cases) {
    StatusSet sts;
    sts.Bits = c.sts;
    // TxnChecks marks each item whose code bit is set, in list order. ReadTxnSet turns the checks
    // back into bits through the same items.
    EXPECT_EQ(ReadTxnSet(types, TxnChecks(types, c.txn)), c.txnBack);
    EXPECT_EQ(ReadStsSet(statuses, StsChecks(statuses, sts)).Bits, c.stsBack);
    EXPECT_EQ(ReadChannelSet(ChannelChecks(c.ch)), c.chBack);
  }

  // Reading back takes status codes below 40 only.
  const std::vector<FilterListItem> odd = {{"Thirty-nine", 39}, {"Forty", 40}, {"Fifty", 50}};
  // All three are checked, but only code 39 survives, giving bit 39 alone.
  EXPECT_EQ(ReadStsSet(odd, {true, true, true}).Bits, uint64_t{1} << 39);
  // A check list shorter than the items counts the rest as unchecked.
  EXPECT_EQ(ReadTxnSet(types, {true}), TxnTypeSet{1} << types[0].Code);

  // The commands are enabled at 2 but not at 1.
  EXPECT_FALSE(SelectedItemsCommandsEnabled(1));
  EXPECT_TRUE(SelectedItemsCommandsEnabled(2));
}

// The table order is not writer-code order: the codes run 3, 5, 4, 6, 7. The lookup by code has to
// find each entry by its code.
TEST(AdtReportFormats, TableOfTheFiveFormats) {
  const auto& f = AdtReportFormats();
  ASSERT_EQ(f.size(), 5u);
  const char* names[] = {"Columns, Padded Text (MusicMaster)", "Columns, Tabbed Text",
                         "CSV (Comma-separated values)", "CBSI Traffic Log Reconcile Text File",
                         "Selector (tm) Music Log Reconcile Text File"};
  const int codes[] = {3, 5, 4, 6, 7};
  const char* exts[] = {"RPT", "RPT", "CSV", "RPT", "INP"};
  const char* titles[] = {"Save Audit Report", "Save Audit Report", "Save Audit Report",
                          "Save CBSI Reconcile Audit Report",
                          "Save Selector Reconcile Audit Report"};
  const char* folders[] = {"Default", "Default", "Default", "CBSIRecon", "SelectorRecon"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(f[i].Name, names[i]);
    EXPECT_EQ(f[i].WriterCode, codes[i]);
    EXPECT_STREQ(f[i].DefaultExt, exts[i]);
    EXPECT_STREQ(f[i].SaveTitle, titles[i]);
    EXPECT_STREQ(f[i].FolderKey, folders[i]);
    // Only the first three formats can serve a multi-day report.
    EXPECT_EQ(f[i].MultiDay, i < 3);
    // The lookup returns a pointer into the same table, not a copy.
    EXPECT_EQ(AdtFormatByWriterCode(codes[i]), &f[i]);
  }
  EXPECT_EQ(AdtFormatsOffered(false), 5);
  // A multi-day report is offered only the first three formats, those with MultiDay set.
  EXPECT_EQ(AdtFormatsOffered(true), 3);
  EXPECT_EQ(AdtReportFormatAt(5), nullptr);
  // No format carries writer code 2, and index 5 is one past the last entry.
  EXPECT_EQ(AdtFormatByWriterCode(2), nullptr);

  const DateTime date = EncodeDate(2024, 3, 5);
  // For 2024-03-05 the padded and CBSI formats give "030524" (MMDDYY) plus the station. The
  // Selector format gives "240305.INP" (YYMMDD plus its extension).
  EXPECT_EQ(AdtDefaultFileName(f[0], date, "S1"), "030524S1");
  EXPECT_EQ(AdtDefaultFileName(f[3], date, "S1"), "030524S1");
  EXPECT_EQ(AdtDefaultFileName(f[4], date, "S1"), "240305.INP");
  // The daily file name adds the format's extension: "CSV" for format 2.
  EXPECT_EQ(AdtDailyFileName(f[2], date, "S1"), "030524S1.CSV");
}

TEST(AdtReportFormats, PresetFromSettings) {
  struct Case {
    int stored;
    bool multiDay;
    int index;
  };
  // A stored index is kept only if it falls inside the formats offered, which are 0 to 4 for one
  // day and 0 to 2 for several. Anything else gives 0. For example, 5 single-day, -1, and 3 or 4
  // multi-day all become 0.
  const Case cases[] = {{0, false, 0},  {4, false, 4}, {3, false, 3}, {5, false, 0},
                        {-1, false, 0}, {2, true, 2},  {3, true, 0},  {4, true, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(AdtPresetFormatIndex(c.stored, c.multiDay), c.index)
        << c.stored << (c.multiDay ? " multi-day" : " single-day");

  TempDir dir;
  const std::string file = dir.File("Tolvane.ini");
  {
    // With no file on disk yet, every setting falls back to its default.
    IniFile ini(file);
    const AdtFileTypeChoice defaults = ReadAdtFileTypeChoice(ini, false);
    EXPECT_EQ(defaults.FormatIndex, 0);
    EXPECT_TRUE(defaults.IncludeHeader);
    EXPECT_FALSE(defaults.DailyFiles);
    EXPECT_FALSE(defaults.SuppressDate);
  }
  // The choice lives in section "MDIMainUI", with its Boolean values written as True or False.
  WriteBytes(file,
             "[MDIMainUI]\r\nRptType=4\r\nRptIncHdr=False\r\nRptDailyFiles=True\r\n"
             "RptSuppressDate=True\r\n");
  IniFile ini(file);
  // A multi-day report with "RptType" 4 leaves the first format selected.
  const AdtFileTypeChoice multi = ReadAdtFileTypeChoice(ini, true);
  EXPECT_EQ(multi.FormatIndex, 0);
  EXPECT_FALSE(multi.IncludeHeader);
  EXPECT_TRUE(multi.DailyFiles);
  EXPECT_TRUE(multi.SuppressDate);
  // The same stored 4 is valid for a single-day report.
  EXPECT_EQ(ReadAdtFileTypeChoice(ini, false).FormatIndex, 4);

  // Unchecking "Save as Daily Files" also unchecks "Suppress Date".
  AdtFileTypeChoice choice = multi;
  SetDailyFiles(choice, false);
  EXPECT_FALSE(choice.SuppressDate);
  // With daily files off, the Suppress Date box is disabled.
  EXPECT_FALSE(SuppressDateEnabled(choice));

  choice.FormatIndex = 2;
  choice.IncludeHeader = true;
  std::string error;
  // On failure the call returns false and fills the error text.
  ASSERT_TRUE(WriteAdtFileTypeChoice(ini, choice, &error)) << error;
  const std::string stored = ReadBytes(file);
  EXPECT_NE(stored.find("RptType=2"), std::string::npos);
  EXPECT_NE(stored.find("RptIncHdr=True"), std::string::npos);
  EXPECT_NE(stored.find("RptDailyFiles=False"), std::string::npos);
  EXPECT_NE(stored.find("RptSuppressDate=False"), std::string::npos);
}

}  // namespace
}  // namespace tolvane
