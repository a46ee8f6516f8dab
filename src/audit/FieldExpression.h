// A small, safe expression language for the calculated fields of the audit
// report views. An expression reads the fields of one row and gives one
// value; it can do nothing else: there are no variables, no loops, no calls
// out of the evaluator, and every text it makes is bounded.
//
//   Values     numbers, texts, true/false, times (date-times) and "empty"
//              (a Log Time that is not set, the result of an evaluation error)
//   Literals   12  3.5  "text"  'text'  ("" or '' inside a text is one quote)
//              true  false
//   Fields     RealTime, LogTime, Action, ... by name or by a caption of one
//              word (Ch, Description), or by name or caption in brackets:
//              [Real Time], [Log Time]; names ignore letter case
//   Operators  lowest to highest precedence:
//                or  ||           both true/false
//                and &&           both true/false
//                not !            true/false
//                = == <> != < <= > >=   two numbers, two texts (letter case
//                                 ignored), two times; = and <> also for two
//                                 true/false values
//                &                joins the texts of both sides (any values)
//                + -              numbers; time + seconds, time - seconds,
//                                 time - time (seconds)
//                * / mod %        numbers
//                - + (unary)      a number
//   Functions  (names ignore letter case)
//                HourOf(t) MinuteOf(t) SecondOf(t)   parts of a time
//                SecondsOf(t)     seconds since the time's midnight
//                DateOf(t)        the time's day (midnight)
//                Len(s) Upper(s) Lower(s) Trim(s)
//                Left(s, n) Right(s, n) Mid(s, start[, count])  (1-based)
//                Contains(s, part) StartsWith(s, part)   letter case ignored
//                If(condition, then, else)   only the branch taken is evaluated
//                Abs(n) Int(n) Round(n[, digits]) Min(a, b) Max(a, b)
//                Text(x) Number(s) IsEmpty(x)
//
// Compiling checks everything that can be known before a row is seen: the
// syntax, field and function names, the number of arguments and the types of
// operands. Such an error carries the 1-based character position where it
// was found. Evaluation errors (a division by zero, a text that is not a
// number, an empty operand) give the empty value: the cell is shown empty.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace tolvane {

enum class ExprType { Empty, Number, Text, Bool, Time, Any };

// "number", "text", "true/false", "time", "empty", "any value".
const char* ExprTypeName(ExprType type);

struct ExprValue {
  ExprType Type = ExprType::Empty;
  double Number = 0;  // Number; Time: days since 1899-12-30
  bool Bool = false;
  std::string Text;

  static ExprValue Empty() { return ExprValue{}; }
  static ExprValue OfNumber(double v);
  static ExprValue OfText(std::string v);
  static ExprValue OfBool(bool v);
  static ExprValue OfTime(DateTime v);
  bool IsEmpty() const { return Type == ExprType::Empty; }
};

// The text a cell shows for a value: numbers without needless decimals (at
// most six), "True"/"False", times with `timePicture`, "" when empty.
std::string ExprValueText(const ExprValue& value, std::string_view timePicture = "hh:mm:ss");

// The fields an expression may read: a name (and optional caption, also
// accepted in brackets) with its type; the field is passed to the row source
// by its index in the catalog.
struct ExprField {
  std::string Name;
  std::string Caption;
  ExprType Type;
};
using ExprFieldCatalog = std::vector<ExprField>;

// Gives the value of catalog field `index` for the row being evaluated.
using ExprFieldSource = std::function<ExprValue(int index)>;

// A compile error: 1-based character position and what is wrong.
struct ExprError {
  int Position = 0;
  std::string Message;
  // "Position 7: ..." as shown to the user.
  std::string Text() const;
};

// Limits that keep every expression small.
inline constexpr std::size_t kExprMaxLength = 1000;   // characters of an expression
inline constexpr int kExprMaxDepth = 40;              // nesting of operators and calls
inline constexpr std::size_t kExprMaxText = 1000;     // characters of any text value

class FieldExpression {
 public:
  FieldExpression();
  ~FieldExpression();
  FieldExpression(FieldExpression&&) noexcept;
  FieldExpression& operator=(FieldExpression&&) noexcept;
  FieldExpression(const FieldExpression&) = delete;
  FieldExpression& operator=(const FieldExpression&) = delete;

  // Compiles `text` against `fields`. False with the error; the expression
  // is then invalid and evaluates to empty.
  bool Compile(std::string_view text, const ExprFieldCatalog& fields, ExprError& error);
  bool Valid() const;
  // The type of the result (Any when it depends on the row, as an If whose
  // branches differ).
  ExprType ResultType() const;
  // The catalog indexes the expression reads.
  std::vector<int> FieldsUsed() const;

  // The value for one row; never throws, never fails: errors give empty.
  ExprValue Evaluate(const ExprFieldSource& source) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Compiles and reports only the error (true when the text compiles).
bool CheckExpression(std::string_view text, const ExprFieldCatalog& fields, ExprError& error);

}  // namespace tolvane
