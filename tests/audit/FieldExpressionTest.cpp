/*
 * Checks the field expression language that audit views evaluate row by row. An expression is
 * compiled against the field catalog of single-day or multi-day reports, then evaluated with a
 * callback that gives one row's value for each field index. The tests cover precedence, functions,
 * times and texts on a sample row, and evaluation errors that give an empty value. They also cover
 * compile errors with their one-based positions, the length and nesting limits, result types and
 * the fields an expression reads.
 */
#include <gtest/gtest.h>

#include <string>

#include "audit/FieldExpression.h"
#include "audit/UserViews.h"
#include "platform/DateTime.h"

namespace tolvane {
namespace {

// One row of every field type: a play at 14:05:07 (scheduled 14:05:00) of
// cart "AB12" on channel 3, 30.25 seconds long.
AuditReportRow SampleRow() {
  AuditReportRow row;
  row.RealTime = EncodeDateTime(2026, 3, 2, 14, 5, 7) + 2.0 / 86400000.0;  // same-second +2 ms
  row.LogTime = EncodeDateTime(2026, 3, 2, 14, 5, 0);
  row.TxnType = 0;  // PlayCart
  row.Status = 1;   // ok
  row.Seq = 2;
  row.Ch = 3;
  // Length counts hundredths: 3025 is 30.25 seconds.
  row.Length = 3025;
  row.HourField = 14;
  // Function becomes ZOV-001 and CartNo AB12, and the description contains quote marks.
  row.SetTexts("ZOV-001", "AB12", "Morning \"Drive\"", "AGY", "C42");
  return row;
}

// Turns each outcome into one string for comparison: a compile failure gives "ERROR" plus the
// error text, and an empty value gives "<empty>".
std::string Eval(const std::string& text, const AuditReportRow& row, bool multiDay = false) {
  FieldExpression e;
  ExprError error;
  if (!e.Compile(text, AuditExprFields(multiDay), error)) return "ERROR " + error.Text();
  const ExprValue v =
      e.Evaluate([&](int i) { return AuditRowValue(row, i, multiDay); });
  return v.IsEmpty() ? "<empty>" : ExprValueText(v);
}

TEST(FieldExpression, ValuesPrecedenceAndFunctions) {
  const AuditReportRow row = SampleRow();
  struct Case {
    const char* text;
    const char* want;
  };
  // Worked examples: in "1 + 2 & 3" the + goes first, giving 3, and & then joins "3" and "3" into
  // "33". In "2 * 3 mod 4" the two run left to right, so 6 mod 4 is 2.
  const Case cases[] = {
      // Precedence: * before +, + before &, & before comparisons, not before and before or.
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"10 - 4 - 3", "3"},
      {"2 * 3 mod 4", "2"},
      {"7 % 4", "3"},
      {"-2 * -3", "6"},
      {"1 + 2 & 3", "33"},
      {"\"a\" & 1 + 1 = \"a2\"", "True"},
      {"not 1 > 2 and 2 > 1", "True"},
      {"true or false and false", "True"},
      {"(true or false) and false", "False"},
      {"1 = 1 && !(2 <> 2)", "True"},
      {"10 / 4", "2.5"},
      {"1 / 3", "0.333333"},
      // Fields by name and by caption, letter case ignored.
      {"cartno", "AB12"},
      {"[Description]", "Morning \"Drive\""},
      {"[ch] + seq", "5"},
      {"Length", "30.25"},
      {"[Hour]", "14"},
      {"Action & \"/\" & Status", "PlayCart/ok"},
      {"TxnType = 0 and StatusCode = 1", "True"},
      // Times: the same-second offset is not part of RealTime's value.
      {"RealTime", "14:05:07"},
      {"RealTime - LogTime", "7"},
      {"LogTime + 90", "14:06:30"},
      {"HourOf(RealTime) & \":\" & MinuteOf(RealTime)", "14:5"},
      {"SecondOf(RealTime)", "7"},
      {"SecondsOf(LogTime)", "50700"},
      {"DateOf(RealTime) < RealTime", "True"},
      // Texts: comparisons ignore letter case.
      {"CartNo = \"ab12\"", "True"},
      {"Upper(Function) & Lower(\"X\")", "ZOV-001x"},
      {"Len(CartNo) + Len(Seq)", "5"},
      {"Left(CartNo, 2) & Right(CartNo, 2) & Mid(CartNo, 2, 2)", "AB12B1"},
      {"Mid(CartNo, 3)", "12"},
      {"Mid(CartNo, 9)", ""},
      {"Contains(Desc, \"drive\") and StartsWith(Desc, \"MORN\")", "True"},
      {"Trim(\"  x  \")", "x"},
      {"'it''s' & \"\"\"q\"\"\"", "it's\"q\""},
      // Numbers.
      {"Abs(-3) + Int(2.9) + Int(-2.9)", "3"},
      {"Round(2.5) & \" \" & Round(-2.5) & \" \" & Round(1.23456, 2)", "3 -3 1.23"},
      {"Min(Seq, Ch) * 10 + Max(Seq, Ch)", "23"},
      {"Number(\" 12.5 \") * 2", "25"},
      {"Text(Length) & \"s\"", "30.25s"},
      {"If(Ch = 3, \"three\", \"other\")", "three"},
      {"If(Seq > 5, 1, \"text\")", "text"},
      {"IsEmpty(Agency)", "False"},
      {"IsEmpty(\"\")", "True"},
  };
  // Further values: SecondsOf(LogTime) is 14×3600 + 5×60 = 50700, and Len(Seq) counts the one
  // digit of 2. Mid is one-based, so Mid(CartNo, 2, 2) gives B1. Round(-2.5) gives -3 and
  // Int(-2.9) gives -2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Eval(c.text, row), c.want);
  }
}

TEST(FieldExpression, EvaluationErrorsGiveAnEmptyCell) {
  AuditReportRow row = SampleRow();
  // A log time of 0 makes every use of LogTime empty.
  row.LogTime = 0;  // not from a log
  // Each of these fails only while evaluating, through division by zero, a missing time, or a text
  // that is no number or overflows. Each yields an empty cell, not a compile error.
  const char* const empties[] = {
      "1 / 0",
      "Seq mod 0",
      "LogTime + 5",
      "RealTime - LogTime",
      "HourOf(LogTime)",
      "Number(CartNo)",
      "Number(\"1e999\")",
      "Number(\"12x\")",
      "LogTime < RealTime",
      "Round(1 / 0)",
      "If(Seq > 5, 1, Number(\"x\"))",
  };
  for (const char* text : empties) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Eval(text, row), "<empty>");
  }
  // Empty values still compare for equality and join as nothing.
  EXPECT_EQ(Eval("LogTime = LogTime", row), "True");
  EXPECT_EQ(Eval("IsEmpty(LogTime)", row), "True");
  EXPECT_EQ(Eval("\"[\" & LogTime & \"]\"", row), "[]");
  // A comparison with an empty value is not true, so If takes its last branch.
  EXPECT_EQ(Eval("If(LogTime < RealTime, 1, 2)", row), "2");
  // Texts stay bounded however they are joined: ten descriptions of 255
  // characters give the longest text a value may have.
  row.SetTexts("", "", std::string(255, 'x'), "", "");
  const std::string text = Eval(
      "Desc & Desc & Desc & Desc & Desc & Desc & Desc & Desc & Desc & Desc", row);
  // Ten descriptions would make 10×255 = 2550 characters; the joined text stops at kExprMaxText.
  EXPECT_EQ(text.size(), kExprMaxText);
}

TEST(FieldExpression, CompileErrorsCarryTheirPosition) {
  struct Case {
    const char* text;
    int position;
    const char* message;  // a part of the message
  };
  // Positions are one-based. A text that ends too early reports the position one past its end, as
  // "1 +" does at 4.
  const Case cases[] = {
      {"", 1, "ends where a value is expected"},
      {"1 +", 4, "ends where a value is expected"},
      {"1 + # 2", 5, "unexpected '#'"},
      {"Seq + \"x\"", 5, "join texts with &"},
      {"CartNo * 2", 8, "'*' needs numbers"},
      {"RealTime + RealTime", 10, "'+' needs numbers"},
      {"Nope + 1", 1, "unknown field 'Nope'"},
      {"[Real Tim]", 1, "unknown field [Real Tim]"},
      {"Frobnicate(1)", 1, "unknown function 'Frobnicate'"},
      {"Left(CartNo)", 1, "Left takes 2 arguments, not 1"},
      {"HourOf(Seq)", 8, "HourOf needs a time as argument 1"},
      {"If(Seq, 1, 2)", 4, "If needs true/false"},
      {"1 < 2 < 3", 7, "cannot be chained"},
      {"CartNo < 5", 8, "cannot compare text with number"},
      {"true < false", 6, "cannot compare true/false"},
      {"(1 + 2", 7, "expected ')'"},
      {"1 + 2)", 6, "')' without its '('"},
      {"1 2", 3, "expected an operator"},
      {"\"open", 1, "without its closing quote"},
      {"[Real Time", 1, "without its closing ]"},
      {"12abc", 3, "cannot run into a name"},
      {"not Seq", 1, "'not' needs true/false"},
      {"Seq and true", 5, "'and' needs true/false"},
      {"- CartNo", 1, "'-' needs a number"},
      {"and 1", 1, "'and' needs a value before it"},
      {"Mid(CartNo, 1, 2, 3)", 1, "Mid takes 2 or 3 arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExprError error;
    EXPECT_FALSE(CheckExpression(c.text, AuditExprFields(false), error));
    EXPECT_EQ(error.Position, c.position) << error.Message;
    EXPECT_NE(error.Message.find(c.message), std::string::npos) << error.Message;
    // Text() puts "Position N: " before the message.
    EXPECT_EQ(error.Text().rfind("Position " + std::to_string(c.position) + ": ", 0), 0u);
  }
}

TEST(FieldExpression, LimitsRefuseHugeOrDeepExpressions) {
  ExprError error;
  const ExprFieldCatalog& fields = AuditExprFields(false);
  // One character more than kExprMaxLength is refused.
  EXPECT_FALSE(CheckExpression(std::string(kExprMaxLength + 1, '1'), fields, error));
  EXPECT_NE(error.Message.find("longer than"), std::string::npos);

  const std::string deepParens = std::string(300, '(') + "1" + std::string(300, ')');
  EXPECT_FALSE(CheckExpression(deepParens, fields, error));
  EXPECT_NE(error.Message.find("nested too deeply"), std::string::npos);

  std::string longChain = "1";
  // A chain of 201 terms nests as deeply as parentheses do and is refused, while 31 terms pass.
  for (int i = 0; i < 200; ++i) longChain += "+1";
  EXPECT_FALSE(CheckExpression(longChain, fields, error));
  EXPECT_NE(error.Message.find("nested too deeply"), std::string::npos);

  std::string fine = "1";
  for (int i = 0; i < 30; ++i) fine += "+1";
  EXPECT_TRUE(CheckExpression(fine, fields, error)) << error.Text();
}

TEST(FieldExpression, TypesAndFieldsUsed) {
  struct Case {
    const char* text;
    ExprType type;
  };
  // If with a number branch and a text branch has type Any. With two number branches its result
  // adds like a number.
  const Case cases[] = {
      {"Seq + 1", ExprType::Number},   {"CartNo & 1", ExprType::Text},
      {"Seq > 1", ExprType::Bool},     {"RealTime + 60", ExprType::Time},
      {"RealTime - LogTime", ExprType::Number}, {"If(true, 1, \"a\")", ExprType::Any},
      {"If(true, 1, 2) + 1", ExprType::Number},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FieldExpression e;
    ExprError error;
    ASSERT_TRUE(e.Compile(c.text, AuditExprFields(false), error)) << error.Text();
    EXPECT_EQ(e.ResultType(), c.type);
  }
  FieldExpression e;
  ExprError error;
  ASSERT_TRUE(e.Compile("[Date] + HourField + Seq + Seq", AuditExprFields(true), error));
  // Each field is listed once, even though Seq appears twice.
  EXPECT_EQ(e.FieldsUsed(), (std::vector<int>{4, 12, 15}));
  // DateField exists only in multi-day reports.
  EXPECT_FALSE(e.Compile("[Date]", AuditExprFields(false), error));
  EXPECT_FALSE(e.Valid());
  EXPECT_TRUE(e.Evaluate(nullptr).IsEmpty());
}

}  // namespace
}  // namespace tolvane
