/*
 * Tests the user views file, an XML text that keeps calculated fields and views separately for
 * single-day and multi-day reports. Each view holds a grouping, a filter index, columns with
 * widths and an optional sort field. The tests check the exact written text and its round trip,
 * and the refusal of damaged files with a located reason. They also check that items breaking a
 * rule are dropped with line-numbered warnings, and the name rules. Renaming or removing
 * calculated fields is checked in the views that use them. The process-wide store loads once,
 * saves only after a change, and sets a damaged file aside before replacing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audit/UserViews.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace tolvane {
namespace {

// The sample needs XML escaping, has a column of width 0 and a descending sort on a calculated
// field, and adds a view to the multi-day report.
UserViewFile SampleFile() {
  UserViewFile f;
  f.Single.Fields.push_back({"Late", "RealTime - LogTime"});
  f.Single.Fields.push_back({"Caf\xE9 & <tag>", "\"a\" & 'b'"});  // Windows-1252 e-acute
  UserView v;
  v.Name = "Late plays";
  v.Grouping = AuditGrouping::ByHour;
  v.FilterIndex = 1;
  v.Columns = {{"RealTime", 80}, {"Late", 0}, {"CartNo", 64}};
  v.SortField = "Late";
  v.SortDescending = true;
  f.Single.Views.push_back(v);
  UserView m;
  m.Name = "By day";
  m.Grouping = AuditGrouping::ByDay;
  m.Columns = {{"DateField", 0}, {"Action", 50}};
  f.MultiDay.Views.push_back(m);
  return f;
}

TEST(UserViews, WritesTheDocumentedXmlAndReadsItBack) {
  const UserViewFile f = SampleFile();
  // Lines end in CR LF and attributes come in a fixed order. filterIndex is written even when 0,
  // while sortField and sortDescending are left out when unset. The single byte E9 is written as
  // the two UTF-8 bytes C3 A9.
  const std::string xml = UserViewsXml(f);
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<!-- Tolvane: user-defined audit report views and calculated fields. -->\r\n"
            "<AuditViews version=\"1\">\r\n"
            "  <Report kind=\"single\">\r\n"
            "    <CalculatedField name=\"Late\" expression=\"RealTime - LogTime\"/>\r\n"
            "    <CalculatedField name=\"Caf\xC3\xA9 &amp; &lt;tag&gt;\" "
            "expression=\"&quot;a&quot; &amp; &apos;b&apos;\"/>\r\n"
            "    <View name=\"Late plays\" grouping=\"hour\" filterIndex=\"1\" sortField=\"Late\" "
            "sortDescending=\"true\">\r\n"
            "      <Column field=\"RealTime\" width=\"80\"/>\r\n"
            "      <Column field=\"Late\" width=\"0\"/>\r\n"
            "      <Column field=\"CartNo\" width=\"64\"/>\r\n"
            "    </View>\r\n"
            "  </Report>\r\n"
            "  <Report kind=\"multiDay\">\r\n"
            "    <View name=\"By day\" grouping=\"day\" filterIndex=\"0\">\r\n"
            "      <Column field=\"DateField\" width=\"0\"/>\r\n"
            "      <Column field=\"Action\" width=\"50\"/>\r\n"
            "    </View>\r\n"
            "  </Report>\r\n"
            "</AuditViews>\r\n");

  UserViewFile back;
  std::string msg;
  std::vector<std::string> warnings;
  ASSERT_TRUE(DecodeUserViews(xml, back, msg, warnings)) << msg;
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(UserViewsXml(back), xml);
  ASSERT_EQ(back.Single.Fields.size(), 2u);
  EXPECT_EQ(back.Single.Fields[1].Name, "Caf\xE9 & <tag>");
  EXPECT_EQ(back.Single.Fields[1].Expression, "\"a\" & 'b'");
}

TEST(UserViews, DamagedFilesAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* bytes;
    const char* reason;  // a part of the message
  };
  // Each reason is only part of the message, which also tells where the problem lies, such as a
  // line and column.
  const Case cases[] = {
      {"", "no element found"},
      {"<AuditViews version=\"1\"><Report kind=\"single\">", "(line 1, column"},
      {"<AuditViews version=\"1\">\n  <View name=\"x\"></Report>\n</AuditViews>", "line 2"},
      {"<Views version=\"1\"/>", "not <AuditViews>"},
      {"<AuditViews/>", "no version number"},
      {"<AuditViews version=\"2\"/>", "later version of the program (version 2)"},
      {"<AuditViews version=\"0\"/>", "not a version of this file"},
      {"<!DOCTYPE x [<!ENTITY a \"aaaa\">]><AuditViews version=\"1\"/>",
       "document type declaration"},
      {"\xFF\xFE<\x00", "line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    // Each decode starts from the full sample, so a refused file is seen to empty all three lists
    // rather than leave the old content.
    UserViewFile f = SampleFile();
    std::string msg;
    std::vector<std::string> warnings;
    EXPECT_FALSE(DecodeUserViews(c.bytes, f, msg, warnings));
    EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    EXPECT_TRUE(f.Single.Views.empty() && f.Single.Fields.empty() && f.MultiDay.Views.empty());
  }
}

TEST(UserViews, ItemsThatBreakARuleAreDroppedAndNamed) {
  // The unknown written-by attribute and the unknown Future element are passed over without any
  // warning.
  const std::string xml =
      "<AuditViews version=\"1\" written-by=\"a later release\">\n"
      "  <Report kind=\"single\">\n"
      "    <CalculatedField name=\"Late\" expression=\"RealTime - LogTime\"/>\n"
      "    <CalculatedField name=\"late\" expression=\"1\"/>\n"          // duplicate
      "    <CalculatedField name=\"Real Time\" expression=\"1\"/>\n"     // a field's caption
      "    <CalculatedField name=\"Broken\" expression=\"1 +\"/>\n"      // kept: user can fix it
      "    <View name=\"rvDefault\"><Column field=\"Action\"/></View>\n"  // built-in name
      "    <View name=\"A\" grouping=\"day\" filterIndex=\"7\" sortField=\"Nope\">\n"
      "      <Column field=\"Action\" width=\"-3\"/>\n"
      "      <Column field=\"Action\"/>\n"
      "      <Column field=\"DateField\"/>\n"                              // multi-day only
      "      <Column field=\"Late\" width=\"90\"/>\n"
      "      <Future/>\n"
      "    </View>\n"
      "    <View name=\"Empty\"><Column field=\"Gone\"/></View>\n"
      "  </Report>\n"
      "  <Report kind=\"single\"><View name=\"B\"><Column field=\"Seq\"/></View></Report>\n"
      "  <Report kind=\"weekly\"/>\n"
      "</AuditViews>\n";
  UserViewFile f;
  std::string msg;
  std::vector<std::string> warnings;
  ASSERT_TRUE(DecodeUserViews(xml, f, msg, warnings)) << msg;
  ASSERT_EQ(f.Single.Fields.size(), 2u);
  EXPECT_EQ(f.Single.Fields[0].Name, "Late");
  EXPECT_EQ(f.Single.Fields[1].Name, "Broken");
  ASSERT_EQ(f.Single.Views.size(), 1u);
  const UserView& a = f.Single.Views[0];
  EXPECT_EQ(a.Name, "A");
  // In a single report "day" counts as an unknown grouping, so none is used.
  EXPECT_EQ(a.Grouping, AuditGrouping::None);
  EXPECT_EQ(a.FilterIndex, 0);
  EXPECT_EQ(a.SortField, "");
  ASSERT_EQ(a.Columns.size(), 2u);
  EXPECT_EQ(a.Columns[0].Field, "Action");
  // A width of -3 is replaced by 0, the value that stands for the column's own width.
  EXPECT_EQ(a.Columns[0].Width, 0);
  EXPECT_EQ(a.Columns[1].Field, "Late");
  EXPECT_EQ(a.Columns[1].Width, 90);
  // Each warning names the line of the element it is about. "Empty" first loses its only column
  // and is then dropped, and the second "single" report is dropped whole, view B with it.
  const std::vector<std::string> expected = {
      "line 4: calculated field left out: A calculated field with the name late already exists.",
      "line 5: calculated field left out: The name Real Time is the name of a report field.",
      "line 7: view left out: The data view rvDefault is one of the built-in views.",
      "line 8: view A: grouping \"day\" not known; none used",
      "line 8: view A: filterIndex \"7\" not known; 0 used",
      "line 9: view A: width \"-3\" of Action not usable; its own width used",
      "line 10: view A: column Action given twice; once kept",
      "line 11: view A: column of unknown field \"DateField\" left out",
      "line 14: view A: sort field Nope is not a column; file order used",
      "line 15: view Empty: column of unknown field \"Gone\" left out",
      "line 15: view Empty has no columns; left out",
      "line 17: report \"single\" given twice; left out",
      "line 18: report \"weekly\" not known; left out",
  };
  EXPECT_EQ(warnings, expected);
}

TEST(UserViews, NamesFollowTheirRules) {
  UserViewSet set = SampleFile().Single;
  struct Case {
    const char* name;
    bool ok;
    const char* msg;
  };
  // Thirty characters pass and thirty-one fail; built-in view names are compared without regard to
  // case.
  const Case views[] = {
      {"", false, "Data view name must be at least one character in length."},
      {"1234567890123456789012345678901", false, "Data view name cannot exceed 30 characters."},
      {"RVDEFAULT", false, "The data view RVDEFAULT is one of the built-in views."},
      {"late PLAYS", false, "A data view with the name late PLAYS already exists."},
      {"123456789012345678901234567890", true, ""},
  };
  for (const Case& c : views) {
    SCOPED_TRACE(c.name);
    std::string msg;
    EXPECT_EQ(ValidUserViewName(set, false, c.name, msg), c.ok);
    EXPECT_EQ(msg, c.msg);
  }
  std::string msg;
  // Passing the view's current name last lets a rename keep that same name in another case.
  EXPECT_TRUE(ValidUserViewName(set, false, "Late Plays", msg, "Late plays"));  // a rename
  // With the second argument true the set is checked as multi-day, where rvDayGroup is refused.
  EXPECT_FALSE(ValidUserViewName(set, true, "rvDayGroup", msg));

  // Field names are checked against report field captions, multi-day ones included, then against
  // the characters [ ] " and ', then against existing field names without regard to case.
  const Case fields[] = {
      {"Ch", false, "The name Ch is the name of a report field."},
      {"Date", false, "The name Date is the name of a report field."},  // multi-day field
      {"a[b", false, "Calculated field name cannot contain [ ] \" or '."},
      {"LATE", false, "A calculated field with the name LATE already exists."},
      {"Lateness", true, ""},
  };
  for (const Case& c : fields) {
    SCOPED_TRACE(c.name);
    msg.clear();
    EXPECT_EQ(ValidCalcFieldName(set, c.name, msg), c.ok);
    EXPECT_EQ(msg, c.msg);
  }
}

TEST(UserViews, ReplacingCalculatedFieldsRenamesAndRemovesTheirColumns) {
  UserViewSet set = SampleFile().Single;
  // "Late" renamed to "Delay"; the second field deleted.
  const std::vector<std::string> changed =
      ReplaceCalcFields(set, {{"Delay", "RealTime - LogTime"}}, {"Late"});
  EXPECT_EQ(changed, std::vector<std::string>{"Late plays"});
  const UserView& v = set.Views[0];
  ASSERT_EQ(v.Columns.size(), 3u);
  EXPECT_EQ(v.Columns[1].Field, "Delay");
  EXPECT_EQ(v.SortField, "Delay");
  EXPECT_TRUE(v.SortDescending);

  // Replacing with empty lists removes "Delay": its column goes, and the sort is cleared,
  // descending flag included.
  const std::vector<std::string> removed = ReplaceCalcFields(set, {}, {});
  EXPECT_EQ(removed, std::vector<std::string>{"Late plays"});
  ASSERT_EQ(set.Views[0].Columns.size(), 2u);
  EXPECT_EQ(set.Views[0].SortField, "");
  EXPECT_FALSE(set.Views[0].SortDescending);
}

TEST(UserViews, StoreSavesAtomicallyAndKeepsADamagedFile) {
  test::TempDir dir;
  const std::string path = UserViewsFilePath(dir.Path());
  std::string msg;

  // No file: an empty store, nothing written until something changes.
  ResetAuditUserViews();
  // With no file, loading gives an empty store, and saving while nothing has changed writes no
  // file.
  EXPECT_TRUE(LoadAuditUserViews(dir.Path(), msg));
  EXPECT_TRUE(SaveAuditUserViews(msg));
  EXPECT_FALSE(FileExists(path));

  // AuditUserViews() is the process-wide store; a save writes only while its Changed flag is set.
  AuditUserViews().Data = SampleFile();
  AuditUserViews().Changed = true;
  ASSERT_TRUE(SaveAuditUserViews(msg)) << msg;
  EXPECT_EQ(test::ReadBytes(path), UserViewsXml(SampleFile()));

  // The next run reads what was saved.
  ResetAuditUserViews();
  ASSERT_TRUE(LoadAuditUserViews(dir.Path(), msg)) << msg;
  EXPECT_EQ(UserViewsXml(AuditUserViews().Data), UserViewsXml(SampleFile()));

  // A damaged file: reported, the store empty, the file untouched until a
  // change is saved, then kept as ".bad".
  const std::string damaged = "<AuditViews version=\"1\"><Report kind=\"single\">";
  test::WriteBytes(path, damaged);
  ResetAuditUserViews();
  // A damaged file fails to load, leaves the store empty and sets Damaged.
  EXPECT_FALSE(LoadAuditUserViews(dir.Path(), msg));
  EXPECT_NE(msg.find("cannot be used"), std::string::npos);
  EXPECT_NE(msg.find("The built-in views are offered."), std::string::npos);
  EXPECT_TRUE(AuditUserViews().Damaged);
  EXPECT_TRUE(AuditUserViews().Data.Single.Views.empty());
  std::string again;
  // A second load does not read the file again and returns the same message.
  EXPECT_FALSE(LoadAuditUserViews(dir.Path(), again));  // loaded once
  EXPECT_EQ(again, msg);
  EXPECT_TRUE(SaveAuditUserViews(msg));  // nothing changed: nothing written
  EXPECT_EQ(test::ReadBytes(path), damaged);

  AuditUserViews().Data.Single.Fields.push_back({"One", "1"});
  AuditUserViews().Changed = true;
  // The first save after a change moves the damaged file aside as ".bad", writes the new text and
  // clears Damaged.
  ASSERT_TRUE(SaveAuditUserViews(msg)) << msg;
  EXPECT_EQ(test::ReadBytes(path + ".bad"), damaged);
  EXPECT_NE(test::ReadBytes(path).find("name=\"One\""), std::string::npos);
  EXPECT_FALSE(AuditUserViews().Damaged);
  // The store is reset at the end, so later tests start from an empty store.
  ResetAuditUserViews();
}

}  // namespace
}  // namespace tolvane
