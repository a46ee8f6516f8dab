/*
 * Checks the platform layer's text, date, file and system helpers one function at a time, feeding
 * fixed inputs and comparing exact outputs. File tests work inside a temporary folder. The
 * data-folder test sets and then clears TOLVANE_HOME, so the environment is left as it was found.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

TEST(Text, Cp1252RoundTripsEveryByte) {
  std::string all;
  // Byte zero is left out; the other 255 bytes must all come back unchanged after a trip through
  // UTF-8.
  for (int i = 1; i < 256; ++i) all.push_back(static_cast<char>(i));
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");       // euro sign
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");     // e acute
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");          // no Windows-1252 form
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");                // truncated sequence
}

TEST(Text, PaddingAndTrimming) {
  struct Case {
    std::string text;
    std::size_t width;
    bool keepRight;
    char fill;
    std::string expected;
  };
  const Case cases[] = {
      {"7", 2, false, '0', "07"},       {"130", 5, false, '0', "00130"},
      {"12345", 3, false, '0', "12345"}, {"12345", 3, true, '0', "345"},
      {"", 3, false, ' ', "   "},        {"abc", 3, true, ' ', "abc"},
  };
  for (const Case& c : cases) {
    // keepRight decides what happens to text longer than the width: false returns it whole, while
    // true keeps its rightmost characters, so "12345" at width 3 becomes "345".
    EXPECT_EQ(PadLeftTo(c.text, c.width, c.keepRight, c.fill), c.expected) << c.text;
  }
  EXPECT_EQ(StripChars("1:30.5", ":."), "1305");
  // The explicit length of 8 keeps the trailing zero byte, which Trim drops along with the tab,
  // the spaces and the 0x01 byte.
  EXPECT_EQ(Trim(std::string("\t a b \x01\x00", 8)), "a b");
  EXPECT_EQ(TrimRight("x  "), "x");
  EXPECT_EQ(TrimLeft("\n x"), "x");
  EXPECT_EQ(Trim("\xA0x"), "\xA0x");  // code 160 is not trimmed
  // Of the five padding spaces, two go on the left and three on the right.
  EXPECT_EQ(CenterIn("ab", 7), "  ab   ");
  EXPECT_EQ(FixedWidth("abcdef", 3), "abc");
}

TEST(Text, FieldTextStopsAtZeroOrWidth) {
  char f[4] = {'A', 'B', 0, 'C'};
  // The zero byte ends the text even with 'C' after it; a field with no zero byte is read to its
  // full width.
  EXPECT_EQ(FieldText(f, 4), "AB");
  char g[3] = {'1', '2', '3'};
  EXPECT_EQ(FieldText(g, 3), "123");
  char h[5];
  SetFieldText(h, 5, "XY");
  // The unused tail of the field is filled with zero bytes.
  EXPECT_EQ(std::string(h, 5), std::string("XY\0\0\0", 5));
}

TEST(Text, NumberPictures) {
  EXPECT_EQ(FormatThousands(0), "0");
  EXPECT_EQ(FormatThousands(1234567), "1,234,567");
  EXPECT_EQ(FormatThousands(-1000), "-1,000");
  EXPECT_EQ(FormatFloat("#,##0", 1234567.4), "1,234,567");
  EXPECT_EQ(FormatFloat("00.00", 30.6), "30.60");
  EXPECT_EQ(FormatFloat("00", 5), "05");
  // At two decimals, 0.005 rounds up to 0.01.
  EXPECT_EQ(FormatFloat("0.00", 0.005), "0.01");
  long long v = 0;
  EXPECT_TRUE(TryStrToInt("-42", v));
  EXPECT_EQ(v, -42);
  // A leading space, trailing junk and a value beyond the 64-bit range all fail.
  EXPECT_FALSE(TryStrToInt(" 4", v));
  EXPECT_FALSE(TryStrToInt("4x", v));
  EXPECT_FALSE(TryStrToInt("99999999999999999999", v));
}

TEST(DateTime, DayNumbersMatchTheOldEpoch) {
  // Day 0 is 1899-12-30 and each whole number is one day, so 1970-01-01 is day 25569 and
  // 2024-01-02 is day 45293.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1970, 1, 1), 25569.0);
  EXPECT_EQ(EncodeDate(2024, 1, 2), 45293.0);
  EXPECT_EQ(EncodeDate(2000, 2, 29) + 1, EncodeDate(2000, 3, 1));
  const DateParts p = DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_EQ(p.Year, 2024);
  EXPECT_EQ(p.Month, 2);
  EXPECT_EQ(p.Day, 29);
  EXPECT_EQ(p.Hour, 23);
  EXPECT_EQ(p.Second, 59);
  EXPECT_EQ(p.MSec, 999);
  // Thursday as 5 puts Sunday at 1.
  EXPECT_EQ(p.DayOfWeek, 5);  // Thursday
  EXPECT_EQ(UnixToDateTime(0), 25569.0);
  // 2024-01-01 at midnight UTC is 1704067200. One day and six hours add 108000, giving 1704175200,
  // so no zone offset is applied.
  EXPECT_EQ(DateTimeToUnix(EncodeDateTime(2024, 1, 2, 6, 0, 0)), 1704175200);
  EXPECT_FALSE(IsValidDate(2023, 2, 29));
  EXPECT_TRUE(IsValidDate(2000, 2, 29));
  // 1900 is a century year not divisible by 400 and so has no 29 February; 2000 has one.
  EXPECT_FALSE(IsValidDate(1900, 2, 29));
}

TEST(DateTime, FormatPictures) {
  const DateTime dt = EncodeDateTime(2024, 3, 5, 6, 7, 8, 9);
  struct Case {
    const char* picture;
    const char* expected;
  };
  const Case cases[] = {
      {"mm/dd/yyyy", "03/05/2024"},
      {"mmm d, yyyy", "Mar 5, 2024"},
      {"hh:mm", "06:07"},           // minutes right after the hour
      {"hh:mm:ss", "06:07:08"},
      {"hh:nn:ss.zzz", "06:07:08.009"},
      {"mm-dd-yy hh:nn:ss", "03-05-24 06:07:08"},
      {"mmddyy", "030524"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"dddd, mmmm d", "Tuesday, March 5"},
      {"ddddd", "03/05/2024"},
      {"c", "03/05/2024 06:07:08"},
      {"h:nn am/pm", "6:07 am"},
      {"'Day' d", "Day 5"},
  };
  // "mm" right after an hour picture means minutes and elsewhere the month; "c" gives the date,
  // then the time.
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.picture, dt), c.expected) << c.picture;
  // With a zero time of day, "c" prints the date alone.
  EXPECT_EQ(FormatDateTime("c", EncodeDate(2024, 3, 5)), "03/05/2024");
  // The midnight hour shows as 12 under AM/PM.
  EXPECT_EQ(FormatDateTime("h:nn AMPM", EncodeTime(0, 5, 0)), "12:05 AM");
  EXPECT_EQ(FormatDateTime("hh:nn", EncodeTime(13, 0, 0)), "13:00");
}

TEST(DateTime, IsoDates) {
  DateTime d = 0;
  EXPECT_TRUE(ParseIsoDate("2024-01-02", d));
  EXPECT_EQ(d, 45293.0);
  // Each part must have its exact digit count, the separators must be dashes, and the day must
  // exist in its month.
  for (const char* bad : {"2024-1-02", "2024-02-30", "24-01-02", "2024/01/02", "", "2024-01-0x"}) {
    EXPECT_FALSE(ParseIsoDate(bad, d)) << bad;
  }
}

TEST(Files, SizesStampsAndPaths) {
  test::TempDir dir;
  const std::string f = dir.File("a.LOG");
  // A missing file reports size -1 and stamp 0.
  EXPECT_EQ(FileSizeOf(f), -1);
  EXPECT_EQ(FileDateStamp(f), 0.0);
  test::WriteBytes(f, "12345");
  EXPECT_EQ(FileSizeOf(f), 5);
  EXPECT_GT(DiskFreeBytes(f), 0u);
  EXPECT_GT(DiskFreeBytes(dir.Path()), 0u);
  EXPECT_TRUE(SetFileTimeNow(f));
  // Stamps count in days, so 5.0 / 86400 allows five seconds.
  EXPECT_NEAR(FileDateStamp(f), Now(), 5.0 / 86400);
  EXPECT_FALSE(SetFileTimeNow(dir.File("missing")));
  EXPECT_EQ(ChangeFileExt("/x/010224S1.LOG", ".MOD"), "/x/010224S1.MOD");
  // The dot in the folder name is not an extension, so the new one is appended.
  EXPECT_EQ(ChangeFileExt("/x.y/name", ".BK1"), "/x.y/name.BK1");
  EXPECT_EQ(ExtractFileName("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(ExtractFileDir("/a/b/c.txt"), "/a/b");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(Files, MasksAndLetterCase) {
  EXPECT_TRUE(MatchesMask("010224S1.LOG", "??????S1.LOG"));
  // Matching ignores letter case, and '?' takes exactly one character, so seven digits fail.
  EXPECT_TRUE(MatchesMask("010224s1.log", "??????S1.LOG"));
  EXPECT_FALSE(MatchesMask("0102245S1.LOG", "??????S1.LOG"));
  EXPECT_TRUE(MatchesMask("CMINV01.DAT", "CMINV??.DAT"));
  EXPECT_TRUE(MatchesMask("x.fmt", "*.FMT"));
  EXPECT_FALSE(MatchesMask("x.fmtx", "*.FMT"));
  test::TempDir dir;
  test::WriteBytes(dir.File("010224s1.log"), "x");
  test::WriteBytes(dir.File("010324S1.LOG"), "x");
  test::WriteBytes(dir.File("notes.txt"), "x");
  const auto found = ListFiles(dir.Path(), "??????S1.LOG");
  // The lower-case log and the upper-case one both match the mask; notes.txt does not.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(ResolveFileCase(dir.File("010224S1.LOG")), dir.File("010224s1.log"));
  // With no file of any spelling on disk, the path comes back unchanged.
  EXPECT_EQ(ResolveFileCase(dir.File("nothing.LOG")), dir.File("nothing.LOG"));
  EXPECT_TRUE(ListFiles(dir.File("no-such-folder")).empty());
}

TEST(Files, AtomicWriteReplacesWholeOrNothing) {
  test::TempDir dir;
  const std::string f = dir.File("Tolvane.ini");
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(f, "old", err)) << err;
  ASSERT_TRUE(WriteFileAtomic(f, "new contents", err)) << err;
  EXPECT_EQ(test::ReadBytes(f), "new contents");
  // A listing of a single file shows that the replace left no temporary file beside it.
  EXPECT_EQ(ListFiles(dir.Path()).size(), 1u);  // no temporary left behind
  EXPECT_FALSE(WriteFileAtomic(dir.File("missing/x.ini"), "x", err));
  EXPECT_FALSE(err.empty());
}

TEST(System, GuidUserMachine) {
  const std::string g = NewGuidString();
  ASSERT_EQ(g.size(), 38u);
  EXPECT_EQ(g.front(), '{');
  EXPECT_EQ(g.back(), '}');
  // The 38 characters are braces around 32 hex digits in 8-4-4-4-12 groups, which puts the dashes
  // at 9, 14, 19 and 24.
  for (std::size_t i : {9u, 14u, 19u, 24u}) EXPECT_EQ(g[i], '-');
  // Hex letters are upper case.
  EXPECT_EQ(UpperCase(g), g);
  EXPECT_NE(NewGuidString(), g);
  EXPECT_FALSE(UserName().empty());
  EXPECT_FALSE(MachineName().empty());
}

TEST(System, DataFolderFollowsTolvaneHome) {
  test::TempDir dir;
  setenv("TOLVANE_HOME", dir.Path().c_str(), 1);
  EXPECT_EQ(DataFolder(), dir.Path());
  EXPECT_EQ(DefaultSettingsFileName(), dir.Path() + "/Tolvane.ini");
  // Clearing the variable keeps it out of later tests; the folder used without it is still not
  // empty.
  unsetenv("TOLVANE_HOME");
  EXPECT_FALSE(DataFolder().empty());
}

TEST(Files, SameFileThroughLinksAndSpellings) {
  test::TempDir dir;
  test::WriteBytes(dir.File("a.txt"), "a");
  test::WriteBytes(dir.File("b.txt"), "a");
  ASSERT_EQ(::symlink(dir.File("a.txt").c_str(), dir.File("link.txt").c_str()), 0);
  EXPECT_TRUE(SameFile(dir.File("a.txt"), dir.File("link.txt")));
  // A path through "." names the same file.
  EXPECT_TRUE(SameFile(dir.File("a.txt"), dir.Path() + "/./a.txt"));
  EXPECT_FALSE(SameFile(dir.File("a.txt"), dir.File("b.txt")));
  EXPECT_FALSE(SameFile(dir.File("a.txt"), dir.File("missing.txt")));
  // A missing file does not count as the same file, even compared with its own path.
  EXPECT_FALSE(SameFile(dir.File("missing.txt"), dir.File("missing.txt")));
}

}  // namespace
}  // namespace tolvane
