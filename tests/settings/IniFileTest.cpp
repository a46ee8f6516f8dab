// The settings file: encodings, names, preservation of what is not changed,
// damaged files, safe writing and two writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The three accessors, each writing through to the file (the memory copy
// through UpdateFile), so one test body covers all of them.
struct AccessorKind {
  // Label shown through SCOPED_TRACE.
  const char* Name;
  // Opens the accessor on a file, runs the test body on it and, for the memory copy, saves.
  std::function<void(const std::string& file,
                     const std::function<void(CustomIniFile&)>& body)>
      Use;
};

// Lets each test body run against all three accessors. The memory copy writes only on UpdateFile,
// so its entry saves after the body. An ASSERT inside a lambda returns from that lambda only.
const AccessorKind kAccessors[] = {
    {"TqdIniFile",
     [](const std::string& f, const std::function<void(CustomIniFile&)>& body) {
       IniFile ini(f);
       body(ini);
     }},
    {"TqdMemIniFile",
     [](const std::string& f, const std::function<void(CustomIniFile&)>& body) {
       MemIniFile ini(f);
       body(ini);
       std::string error;
       ASSERT_TRUE(ini.UpdateFile(error)) << error;
     }},
    {"TIniEditor",
     [](const std::string& f, const std::function<void(CustomIniFile&)>& body) {
       IniEditor ini(f);
       body(ini);
     }},
};

// Only True, yes and 1, in any case, read as true. Every other text here, including y, on, -1, 2,
// 11 and T, reads as false.
TEST(IniEncodings, BooleanTexts) {
  struct Case {
    const char* Text;
    bool Expected;
  } cases[] = {{"True", true},  {"TRUE", true}, {"true", true},  {"yes", true},  {"YES", true},
               {"Yes", true},   {"1", true},    {"False", false}, {"No", false},  {"0", false},
               {"", false},     {"y", false},   {"on", false},   {"-1", false},  {"2", false},
               {"11", false},   {"T", false}};
  for (const Case& c : cases) EXPECT_EQ(IniStrToBool(c.Text), c.Expected) << '"' << c.Text << '"';

  // Read through a file: absent gives the default; present but empty is false.
  TempDir dir;
  const std::string f = dir.File("t.ini");
  // B=on reads false despite the default of true, and the empty C also reads false; only an absent
  // key falls back to the default.
  WriteBytes(f, "[S]\r\nA=yes\r\nB=on\r\nC=\r\n");
  IniFile ini(f);
  EXPECT_TRUE(ini.ReadBool("S", "A", false));
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  EXPECT_FALSE(ini.ReadBool("S", "C", true));
  EXPECT_TRUE(ini.ReadBool("S", "Absent", true));
}

// Accepts decimal integers with an optional sign and surrounding blanks, dropping a fraction
// toward zero (-12.9 gives -12). Values outside the int range, exponents, hex and trailing letters
// are refused.
TEST(IniEncodings, IntegerTexts) {
  struct Case {
    const char* Text;
    bool Ok;
    int Value;
  } cases[] = {{"12", true, 12},          {"-7", true, -7},       {"+5", true, 5},
               {"12.9", true, 12},        {"-12.9", true, -12},   {" 42 ", true, 42},
               {"2147483647", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
               {"2147483648", false, 0},  {"abc", false, 0},      {"", false, 0},
               {"1e3", false, 0},         {"12a", false, 0},      {"-", false, 0},
               {".", false, 0},           {"$FF", false, 0}};
  for (const Case& c : cases) {
    // Seeded with -99, which is no expected value, so an accepted text must write v.
    int v = -99;
    EXPECT_EQ(IniStrToInt(c.Text, v), c.Ok) << '"' << c.Text << '"';
    if (c.Ok) {
      EXPECT_EQ(v, c.Value) << c.Text;
    }
  }
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, "[S]\r\nFrac=12.9\r\nBad=twelve\r\n");
  // ReadInt applies the same parser: 12.9 reads as 12, and a text that does not parse returns the
  // caller's default.
  IniEditor ini(f);
  EXPECT_EQ(ini.ReadInt("S", "Frac", 0), 12);
  EXPECT_EQ(ini.ReadInt("S", "Bad", 77), 77);
}

// A GUID must be braced and have exactly its hex digits and dashes in place, and it comes back
// upper-cased. Main-window state is stored by name, child-window state by number.
TEST(IniEncodings, GuidAndWindowStateTexts) {
  std::string g;
  EXPECT_TRUE(IniStrToGuid("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}", g));
  EXPECT_EQ(g, "{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}");
  for (const char* bad : {"", "0A1B2C3D-4E5F-6789-ABCD-EF0123456789",
                          "{0A1B2C3D-4E5F-6789-ABCD-EF012345678}", "{0A1B2C3D+4E5F-6789-ABCD-EF0123456789}",
                          "{0A1B2C3D-4E5F-6789-ABCD-EF012345678G}"})
    EXPECT_FALSE(IniStrToGuid(bad, g)) << bad;

  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f,
             "[M]\r\nA=wsMaximized\r\nB=wsMinimized\r\nC=maximized\r\n"
             "[C]\r\nA=2\r\nB=1\r\nC=7\r\nD=x\r\n");
  IniFile ini(f);
  // For the main window, wsMinimized reads as wsNormal, and an unknown name such as maximized
  // gives the default.
  EXPECT_EQ(ini.ReadFormState("M", "A", WindowState::wsNormal), WindowState::wsMaximized);
  EXPECT_EQ(ini.ReadFormState("M", "B", WindowState::wsMaximized), WindowState::wsNormal);
  EXPECT_EQ(ini.ReadFormState("M", "C", WindowState::wsMaximized), WindowState::wsMaximized);
  // For child windows, 2 reads as maximized and 1 as minimized. 7 gives wsNormal rather than the
  // default; only a non-number such as x gives the default.
  EXPECT_EQ(ini.ReadChildFormState("C", "A", WindowState::wsNormal), WindowState::wsMaximized);
  EXPECT_EQ(ini.ReadChildFormState("C", "B", WindowState::wsNormal), WindowState::wsMinimized);
  EXPECT_EQ(ini.ReadChildFormState("C", "C", WindowState::wsMaximized), WindowState::wsNormal);
  EXPECT_EQ(ini.ReadChildFormState("C", "D", WindowState::wsMaximized),
            WindowState::wsMaximized);
}

// Every accessor writes the documented texts and reads them back.
TEST(IniAccessors, TypedValuesRoundTripInEveryAccessor) {
  // All three accessors must write byte-identical files: sections in first-write order, booleans
  // as True/False, named colours by name and others as $ hex, GUIDs upper-cased, main form state
  // by name and child state as a number.
  for (const AccessorKind& kind : kAccessors) {
    SCOPED_TRACE(kind.Name);
    TempDir dir;
    const std::string f = dir.File("Tolvane.ini");
    kind.Use(f, [](CustomIniFile& ini) {
      EXPECT_TRUE(ini.WriteBool("General", "SecEnb", true));
      EXPECT_TRUE(ini.WriteBool("General", "OldStyleLogLength", false));
      EXPECT_TRUE(ini.WriteInteger("MainUI", "MainSplit", -250));
      EXPECT_TRUE(ini.WriteString("Stations", "StnName_00", "KXYZ \xE9t\xE9"));
      EXPECT_TRUE(ini.WriteColor("Colors", "DirectiveFG", clNavy));
      EXPECT_TRUE(ini.WriteColor("Colors", "DirectiveBG", 0x00123456u));
      EXPECT_TRUE(ini.WriteGuid("MDAudit", "LastStnGUID", "{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"));
      EXPECT_TRUE(ini.WriteFormState("MDIMainUI", "FormState", WindowState::wsMaximized));
      EXPECT_TRUE(ini.WriteChildFormState("MDIChild", "FormState", WindowState::wsMinimized));
    });
    EXPECT_EQ(ReadBytes(f),
              "[General]\r\nSecEnb=True\r\nOldStyleLogLength=False\r\n"
              "[MainUI]\r\nMainSplit=-250\r\n"
              "[Stations]\r\nStnName_00=KXYZ \xE9t\xE9\r\n"
              "[Colors]\r\nDirectiveFG=clNavy\r\nDirectiveBG=$00123456\r\n"
              "[MDAudit]\r\nLastStnGUID={AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\r\n"
              "[MDIMainUI]\r\nFormState=wsMaximized\r\n"
              "[MDIChild]\r\nFormState=1\r\n");
    // A second accessor opened on the same file reads the typed values back.
    kind.Use(f, [](CustomIniFile& ini) {
      EXPECT_TRUE(ini.ReadBool("General", "SecEnb", false));
      EXPECT_FALSE(ini.ReadBool("General", "OldStyleLogLength", true));
      EXPECT_EQ(ini.ReadInteger("MainUI", "MainSplit", 0), -250);
      EXPECT_EQ(ini.ReadString("Stations", "StnName_00", ""), "KXYZ \xE9t\xE9");
      EXPECT_EQ(ini.ReadColor("Colors", "DirectiveFG", clBlack), clNavy);
      EXPECT_EQ(ini.ReadColor("Colors", "DirectiveBG", clBlack), 0x00123456u);
      EXPECT_EQ(ini.ReadGuid("MDAudit", "LastStnGUID", ""),
                "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}");
      EXPECT_EQ(ini.ReadFormState("MDIMainUI", "FormState", WindowState::wsNormal),
                WindowState::wsMaximized);
      EXPECT_EQ(ini.ReadChildFormState("MDIChild", "FormState", WindowState::wsNormal),
                WindowState::wsMinimized);
    });
  }
}

// Section and key names match without case, and a write reuses the stored spelling, so MainUI and
// MainSplit keep their case.
TEST(IniAccessors, NamesCompareWithoutCase) {
  for (const AccessorKind& kind : kAccessors) {
    SCOPED_TRACE(kind.Name);
    TempDir dir;
    const std::string f = dir.File("t.ini");
    WriteBytes(f, "[MainUI]\r\nMainSplit=120\r\n");
    kind.Use(f, [](CustomIniFile& ini) {
      EXPECT_EQ(ini.ReadInteger("MAINUI", "mainsplit", 0), 120);
      EXPECT_TRUE(ini.SectionExists("mainui"));
      EXPECT_TRUE(ini.ValueExists("mainUI", "MAINSPLIT"));
      EXPECT_TRUE(ini.WriteInteger("mainui", "MAINSPLIT", 140));
    });
    // The existing line is changed in place; no second section or key appears.
    EXPECT_EQ(ReadBytes(f), "[MainUI]\r\nMainSplit=140\r\n");
    // Erasing the only section leaves an empty file.
    kind.Use(f, [](CustomIniFile& ini) { EXPECT_TRUE(ini.EraseSection("MAINUI")); });
    EXPECT_EQ(ReadBytes(f), "");
  }
}

// Through IniEditor an empty string deletes the key, so ReadStr then returns the caller's default.
// IniFile stores the empty value and reads back an empty text, not the default.
TEST(IniAccessors, EmptyStringRemovesKeyOnlyThroughWindowAccessor) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, "[LogSearchDlg]\r\nSearchString=abc\r\nType=1\r\n");
  IniEditor ini(f);
  EXPECT_TRUE(ini.WriteStr("LogSearchDlg", "SearchString", ""));
  EXPECT_EQ(ReadBytes(f), "[LogSearchDlg]\r\nType=1\r\n");
  EXPECT_EQ(ini.ReadStr("LogSearchDlg", "SearchString", "default"), "default");

  // The direct file class stores the empty value.
  IniFile direct(f);
  EXPECT_TRUE(direct.WriteString("LogSearchDlg", "SearchString", ""));
  EXPECT_EQ(direct.ReadString("LogSearchDlg", "SearchString", "default"), "");
}

// IniEditor and IniFile reads return at most 2047 characters, and a value of exactly 2047 passes
// intact. MemIniFile reads the whole 3000-character value.
TEST(IniAccessors, DirectReadsStopAt2047Characters) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  const std::string longText(3000, 'x');
  {
    MemIniFile mem(f);
    ASSERT_TRUE(mem.WriteString("S", "Long", longText));
    ASSERT_TRUE(mem.WriteString("S", "Exact", std::string(2047, 'y')));
    std::string error;
    ASSERT_TRUE(mem.UpdateFile(error)) << error;
  }
  IniEditor editor(f);
  EXPECT_EQ(editor.ReadStr("S", "Long", ""), std::string(2047, 'x'));
  EXPECT_EQ(editor.ReadStr("S", "Exact", ""), std::string(2047, 'y'));
  IniFile direct(f);
  EXPECT_EQ(direct.ReadString("S", "Long", "").size(), 2047u);
  MemIniFile mem(f);
  EXPECT_EQ(mem.ReadString("S", "Long", ""), longText);
}

TEST(IniAccessors, SectionListsAndErase) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f,
             "[Stations]\r\nCount=2\r\nStnName_00=A\r\nStnName_01=B\r\n"
             "[Other]\r\nX=1\r\n[stations]\r\nstnname_01=dup\r\nStnName_02=C\r\n");
  MemIniFile ini(f);
  // A section repeated under another case is listed once, by its first spelling.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Stations", "Other"}));
  // A repeated section adds its keys; the first occurrence of a key wins.
  EXPECT_EQ(ini.ReadSection("STATIONS"),
            (std::vector<std::string>{"Count", "StnName_00", "StnName_01", "StnName_02"}));
  // Four pairs: Count, StnName_00, StnName_01 with its first value B, and StnName_02 from the
  // second block.
  const auto values = ini.ReadSectionValues("Stations");
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[2], (std::pair<std::string, std::string>{"StnName_01", "B"}));
  // EraseSection removes both blocks, so the saved file keeps only [Other].
  EXPECT_TRUE(ini.EraseSection("Stations"));
  EXPECT_FALSE(ini.SectionExists("Stations"));
  std::string error;
  ASSERT_TRUE(ini.UpdateFile(error)) << error;
  EXPECT_EQ(ReadBytes(f), "[Other]\r\nX=1\r\n");
}

// Saving a shrunk list: erase, then Count and the numbered keys.
TEST(IniAccessors, ShrunkListLeavesNoStaleKeys) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  // Each save erases the section before writing Count and the numbered keys, so going from 5 to 3
  // leaves no StnName_03 or StnName_04.
  auto save = [&](int n) {
    MemIniFile ini(f);
    ini.EraseSection("Stations");
    if (n > 0) ini.WriteInteger("Stations", "Count", n);
    for (int i = 0; i < n; ++i)
      ini.WriteString("Stations", KeyName(keys::StnName, i), "S" + std::to_string(i));
    std::string error;
    ASSERT_TRUE(ini.UpdateFile(error)) << error;
  };
  WriteBytes(f, "[General]\r\nSecEnb=False\r\n\r\n");
  save(5);
  save(3);
  IniFile ini(f);
  EXPECT_EQ(ini.ReadSection("Stations"),
            (std::vector<std::string>{"Count", "StnName_00", "StnName_01", "StnName_02"}));
  EXPECT_EQ(ini.ReadInteger("Stations", "Count", 0), 3);
  // With no stations nothing is written, and the file returns to its original bytes, trailing
  // blank line included.
  save(0);
  EXPECT_EQ(ReadBytes(f), "[General]\r\nSecEnb=False\r\n\r\n");

  // The rewritten list keeps its place among the other sections.
  WriteBytes(f,
             "[A]\r\nX=1\r\n[Stations]\r\nCount=3\r\nStnName_00=a\r\nStnName_01=b\r\n"
             "StnName_02=c\r\n; end of stations\r\n[B]\r\nY=2\r\n");
  // The rewritten section stays between [A] and [B], and the comment inside it goes with the
  // erase.
  save(2);
  EXPECT_EQ(ReadBytes(f),
            "[A]\r\nX=1\r\n[Stations]\r\nCount=2\r\nStnName_00=S0\r\nStnName_01=S1\r\n"
            "[B]\r\nY=2\r\n");
}

// Comments, blank lines, unknown sections and keys, odd spacing and the order
// of everything survive a rewrite; only the changed line differs.
TEST(IniPreservation, RewriteChangesOnlyWhatWasWritten) {
  // Reads trim blanks around a value (DefaultStation gives KXYZ-FM) and split only at the first
  // equals sign (x = y). The changed line is rewritten in place. A new key goes after the last key
  // of its section, before the blank line and comment that follow, and a new section goes at the
  // end.
  const std::string original =
      "; Tolvane settings\r\n"
      "\r\n"
      "[General]\r\n"
      "DefaultStation = KXYZ-FM \r\n"
      "; the password comes later\r\n"
      "Unknown.Key=keep me\r\n"
      "EventLogMaxSize=1000\r\n"
      "\r\n"
      "# another comment style\r\n"
      "[Somebody Else's Section]\r\n"
      "Key With Spaces = x = y\r\n"
      "\r\n"
      "[MainUI]\r\n"
      "MainSplit=300\r\n";
  for (const AccessorKind& kind : kAccessors) {
    SCOPED_TRACE(kind.Name);
    TempDir dir;
    const std::string f = dir.File("t.ini");
    WriteBytes(f, original);
    kind.Use(f, [](CustomIniFile& ini) {
      EXPECT_EQ(ini.ReadString("General", "DefaultStation", ""), "KXYZ-FM");
      EXPECT_EQ(ini.ReadString("Somebody Else's Section", "Key With Spaces", ""), "x = y");
      EXPECT_TRUE(ini.WriteInteger("General", "EventLogMaxSize", 2000));
      EXPECT_TRUE(ini.WriteBool("General", "SecEnb", true));  // new key: end of its section
      EXPECT_TRUE(ini.WriteInteger("LogReconcile", "ProximityType", 1));  // new section: at the end
    });
    EXPECT_EQ(ReadBytes(f),
              "; Tolvane settings\r\n"
              "\r\n"
              "[General]\r\n"
              "DefaultStation = KXYZ-FM \r\n"
              "; the password comes later\r\n"
              "Unknown.Key=keep me\r\n"
              "EventLogMaxSize=2000\r\n"
              "SecEnb=True\r\n"
              "\r\n"
              "# another comment style\r\n"
              "[Somebody Else's Section]\r\n"
              "Key With Spaces = x = y\r\n"
              "\r\n"
              "[MainUI]\r\n"
              "MainSplit=300\r\n"
              "[LogReconcile]\r\n"
              "ProximityType=1\r\n");
  }
}

// A file with LF endings and no final line end reads normally, and the rewrite uses CRLF
// throughout and ends the last line.
TEST(IniPreservation, LfOnlyFileIsReadAndRewrittenWithCrLf) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, "[A]\nX=1\n;c\n[B]\nY=2");  // no line end after the last line
  IniFile ini(f);
  EXPECT_EQ(ini.ReadInteger("B", "Y", 0), 2);
  EXPECT_TRUE(ini.WriteInteger("A", "X", 5));
  EXPECT_EQ(ReadBytes(f), "[A]\r\nX=5\r\n;c\r\n[B]\r\nY=2\r\n");
}

// Values with blanks or quotes at their ends, tabs and Windows-1252 bytes come
// back exactly as they were written, and a file written by this code parses
// to the same bytes again.
TEST(IniPreservation, WrittenValuesReadBackIdentically) {
  // Values whose ends reads would trim, quotes, tabs, equals signs, text that looks like a comment
  // or a section, high bytes and backslashes must all come back unchanged through MemIniFile.
  const std::string values[] = {
      " leading",  "trailing ", "  both  ", "\"quoted\"", "'single'", "\"",  "'",
      "a\tb",      "\t",        " ",        "=",          "x=y=z",    ";not a comment",
      "[not a section]", "\x80\x81\x8D\xA0\xE9\xFF", "C:\\Logs\\KXYZ\\", "\"half"};
  TempDir dir;
  const std::string f = dir.File("t.ini");
  {
    MemIniFile ini(f);
    int i = 0;
    for (const std::string& v : values)
      ASSERT_TRUE(ini.WriteString("V", "K" + std::to_string(i++), v)) << v;
    std::string error;
    ASSERT_TRUE(ini.UpdateFile(error)) << error;
  }
  MemIniFile back(f);
  int i = 0;
  for (const std::string& v : values) EXPECT_EQ(back.ReadString("V", "K" + std::to_string(i++), "?"), v);

  // The written bytes parse with no damaged line and serialize back to the same bytes.
  const std::string bytes = ReadBytes(f);
  IniDocument doc;
  doc.Parse(bytes);
  EXPECT_EQ(doc.DamagedLines(), 0);
  EXPECT_EQ(doc.Serialize(), bytes);
}

// Each accessor refuses a line break or NUL in the value, an empty key, an equals sign, leading
// blank or opening bracket in a key, a closing bracket in a section name, an empty section name
// and a 70000-character value. Each refusal fills the error text, which LastError repeats.
TEST(IniPreservation, UnstorableNamesAndValuesAreRefused) {
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, "[S]\r\nA=1\r\n");
  struct Case {
    const char* Section;
    const char* Key;
    std::string Value;
  } cases[] = {{"S", "A", "line\r\nbreak"}, {"S", "A", std::string("nul\0x", 5)},
               {"S", "", "v"},              {"S", "K=ey", "v"},
               {"S", " K", "v"},            {"S", "[K", "v"},
               {"S]", "K", "v"},            {"", "K", "v"},
               {"S", "K", std::string(70000, 'x')}};
  for (const AccessorKind& kind : kAccessors) {
    SCOPED_TRACE(kind.Name);
    kind.Use(f, [&](CustomIniFile& ini) {
      for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ini.WriteString(c.Section, c.Key, c.Value, &error)) << c.Key;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ini.LastError(), error);
      }
    });
  }
  // No refused write reached the file in any accessor.
  EXPECT_EQ(ReadBytes(f), "[S]\r\nA=1\r\n");
}

// A damaged file still gives its good keys, keeps its damaged lines on a
// rewrite, and writes one diagnostic entry.
TEST(IniDamage, GoodKeysLoadAndDamagedLinesSurvive) {
  // Six lines count as damaged: the key before any section (so the first damaged line is 1), the
  // control-character line, the 70000-character line, the line without an equals sign, the one
  // with no key, and the unclosed [Broken header.
  const std::string damaged =
      "stray=before any section\r\n"
      "[General]\r\n"
      "EventLogMaxSize=2500\r\n"
      "\x01\x02garbage?\xFF=1\r\n" +
      std::string("Long=") + std::string(70000, 'L') + "\r\n" +
      "no equals sign here\r\n"
      "=no key\r\n"
      "SecEnb=Yes\r\n"
      "[Broken\r\n"
      "MainSplit=999\r\n"
      "[MainUI]\r\n"
      "HoursSplit=90\r\n";
  std::string bytes = damaged;
  // The NUL is placed after the string is built, replacing the ? after garbage, because a NUL
  // inside the literal would cut the text when it becomes a std::string.
  bytes[bytes.find("garbage") + 7] = '\0';

  IniDocument doc;
  doc.Parse(bytes);
  EXPECT_EQ(doc.DamagedLines(), 6);
  EXPECT_EQ(doc.FirstDamagedLine(), 1);
  // Serialize returns the damaged bytes unchanged.
  EXPECT_EQ(doc.Serialize(), bytes);

  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, bytes);
  DiagnosticLogOptions options;
  options.Folder = dir.Path();
  // The detail level is saved, set to 0 and restored afterwards, and the log thread writes into
  // the temp folder so the diagnostic entry can be read back.
  const int8_t oldLevel = LogDetailLevel;
  LogDetailLevel = 0;
  StartLogThread(options);
  {
    IniFile ini(f);
    EXPECT_EQ(ini.ReadInteger("General", "EventLogMaxSize", 0), 2500);
    EXPECT_TRUE(ini.ReadBool("General", "SecEnb", false));
    EXPECT_EQ(ini.ReadInteger("MainUI", "HoursSplit", 0), 90);
    // Keys under the broken header belong to no section.
    EXPECT_EQ(ini.ReadInteger("Broken", "MainSplit", 1), 1);
    EXPECT_EQ(ini.ReadInteger("General", "MainSplit", 1), 1);
    // The overlong line does not load as a key.
    EXPECT_FALSE(ini.ValueExists("General", "Long"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "MainUI"}));
    // A write to a damaged file succeeds and changes only its own line.
    EXPECT_TRUE(ini.WriteInteger("MainUI", "HoursSplit", 91));
    EXPECT_EQ(ini.ReadInteger("MainUI", "HoursSplit", 0), 91);
  }
  StopLogThread();
  LogDetailLevel = oldLevel;

  // The expected file is the damaged bytes with only the HoursSplit value changed.
  std::string expected = bytes;
  expected.replace(expected.find("HoursSplit=90"), 13, "HoursSplit=91");
  EXPECT_EQ(ReadBytes(f), expected);

  // One entry for the damaged file, although it was read several times.
  const std::string log = ReadBytes(JoinPath(dir.Path(), kLogFileStem));
  // The file was read several times, yet the log must hold the damaged-line message exactly once.
  const std::string needle = "6 damaged line(s)";
  const auto first = log.find(needle);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(needle, first + 1), std::string::npos) << log;
}

// A failed write leaves the old file (or no file) and reports the error.
TEST(IniSafeWrite, FailedWriteLeavesOldFileAndReportsError) {
  TempDir dir;
  // A settings path whose folder does not exist.
  const std::string missing = JoinPath(dir.File("no such folder"), "Tolvane.ini");
  // With a missing folder, each accessor's write fails with an Unable to message and creates no
  // file, and the memory copy keeps its change marked as modified.
  for (const AccessorKind& kind : kAccessors) {
    SCOPED_TRACE(kind.Name);
    std::string error;
    if (std::string(kind.Name) == "TqdMemIniFile") {
      MemIniFile ini(missing);
      EXPECT_TRUE(ini.WriteInteger("S", "K", 1));
      EXPECT_FALSE(ini.UpdateFile(error));
      EXPECT_TRUE(ini.Modified());  // still holds the change
    } else {
      IniFile ini(missing);
      EXPECT_FALSE(ini.WriteInteger("S", "K", 1, &error));
    }
    EXPECT_NE(error.find("Unable to"), std::string::npos) << error;
    EXPECT_FALSE(FileExists(missing));
  }

  // A settings file that cannot be read (a folder in its place) is never
  // replaced by a file holding only the new key.
  const std::string blocked = dir.File("blocked.ini");
  // With a folder in place of the settings file, the direct write fails, the memory copy reports
  // it was not loaded and refuses to save, and the folder and its content stay as they were.
  std::filesystem::create_directory(blocked);
  WriteBytes(JoinPath(blocked, "inside.txt"), "data");
  IniFile direct(blocked);
  std::string error;
  EXPECT_FALSE(direct.WriteInteger("S", "K", 1, &error));
  EXPECT_FALSE(error.empty());
  MemIniFile mem(blocked);
  EXPECT_FALSE(mem.Loaded());
  mem.WriteInteger("S", "K", 1);
  EXPECT_FALSE(mem.UpdateFile(error));
  EXPECT_TRUE(DirectoryExists(blocked));
  EXPECT_EQ(ReadBytes(JoinPath(blocked, "inside.txt")), "data");
}

// Two accessors (two programs) loaded at the same time: each write applies
// only its own changes to the file as it then is.
TEST(IniTwoWriters, InterleavedWritesKeepEachOthersChanges) {
  // Each UpdateFile merges only its own changes into the file as it stands at save time, and
  // IniEditor writes straight through, so none of the three loses the others' work.
  TempDir dir;
  const std::string f = dir.File("t.ini");
  WriteBytes(f, "[General]\r\nEventLogDetail=0\r\n[Stations]\r\nCount=1\r\nStnName_00=Old\r\n");

  MemIniFile prefs(f);     // the preferences window of program 1
  MemIniFile stations(f);  // program 2 saving its station list
  IniEditor window(f);       // a window of program 1 closing

  prefs.WriteInteger("General", "EventLogDetail", 3);
  stations.EraseSection("Stations");
  stations.WriteInteger("Stations", "Count", 2);
  stations.WriteString("Stations", "StnName_00", "A");
  stations.WriteString("Stations", "StnName_01", "B");
  window.WriteInt("MainUI", "MainSplit", 410);

  std::string error;
  ASSERT_TRUE(stations.UpdateFile(error)) << error;
  // prefs was loaded while Stations still held Old, yet saving it keeps the two new stations.
  ASSERT_TRUE(prefs.UpdateFile(error)) << error;  // loaded before the station save
  window.WriteBool("General", "SecEnb", true);

  IniFile check(f);
  EXPECT_EQ(check.ReadInteger("General", "EventLogDetail", 0), 3);
  EXPECT_TRUE(check.ReadBool("General", "SecEnb", false));
  EXPECT_EQ(check.ReadInteger("MainUI", "MainSplit", 0), 410);
  EXPECT_EQ(check.ReadSectionValues("Stations"),
            (std::vector<std::pair<std::string, std::string>>{
                {"Count", "2"}, {"StnName_00", "A"}, {"StnName_01", "B"}}));
  // The copy that wrote last now holds the merged file.
  EXPECT_EQ(prefs.ReadString("Stations", "StnName_01", ""), "B");

  // The same key written by both: the last writer wins.
  MemIniFile one(f);
  MemIniFile two(f);
  one.WriteString("Stations", "StnName_00", "from one");
  two.WriteString("Stations", "StnName_00", "from two");
  // Both copies change one key; the later UpdateFile, from one, sets the final value.
  ASSERT_TRUE(two.UpdateFile(error));
  ASSERT_TRUE(one.UpdateFile(error));
  EXPECT_EQ(check.ReadString("Stations", "StnName_00", ""), "from one");
}

// An IniEditor built without a file name uses whatever SettingsFileName gives at each write, so
// changing the name moves later writes to the new file. An empty name returns to the default
// ending in Tolvane.ini.
TEST(IniFileName, OverrideAndWindowAccessorFollowIt) {
  TempDir dir;
  const std::string a = dir.File("a.ini");
  const std::string b = dir.File("b.ini");
  IniEditor Ini;  // as windows own it: no file name of its own
  SetSettingsFileName(a);
  EXPECT_EQ(SettingsFileName(), a);
  EXPECT_TRUE(Ini.WriteInt("MainUI", "MainSplit", 1));
  SetSettingsFileName(b);
  EXPECT_TRUE(Ini.WriteInt("MainUI", "MainSplit", 2));
  SetSettingsFileName("");
  EXPECT_EQ(ExtractFileName(SettingsFileName()), "Tolvane.ini");
  EXPECT_EQ(ReadBytes(a), "[MainUI]\r\nMainSplit=1\r\n");
  EXPECT_EQ(ReadBytes(b), "[MainUI]\r\nMainSplit=2\r\n");
}

// Reading a missing file gives defaults and no sections, and deleting a key or section reports
// success without creating the file. A memory copy of an absent file counts as loaded, unlike the
// blocked one above, and an UpdateFile with no change writes nothing.
TEST(IniAccessors, ReadsOfMissingFileGiveDefaultsAndDeleteCreatesNothing) {
  TempDir dir;
  const std::string f = dir.File("none.ini");
  IniFile ini(f);
  EXPECT_EQ(ini.ReadString("General", "DefaultStation", "Unknown Station"), "Unknown Station");
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_TRUE(ini.DeleteKey("General", "SecPwd"));
  EXPECT_TRUE(ini.EraseSection("General"));
  EXPECT_FALSE(FileExists(f));
  MemIniFile mem(f);
  EXPECT_TRUE(mem.Loaded());
  std::string error;
  EXPECT_TRUE(mem.UpdateFile(error));  // nothing changed, nothing written
  EXPECT_FALSE(FileExists(f));
}

}  // namespace
}  // namespace tolvane
