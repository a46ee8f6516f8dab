/*
 * Compiles a typed-in field expression into a typed syntax tree and evaluates it against one row's
 * field values. Compile caps the length, and Tokenize splits the text into tokens carrying 1-based
 * positions. Parser then builds nodes by recursive descent, checks operand types and nesting depth
 * as each node is added, and keeps only the first error. The nodes sit in one flat vector and name
 * their operands by index. Evaluation starts at the root and asks the ExprFieldSource for each
 * field by catalog index. Mismatched types, division by zero and out-of-range results become the
 * Empty value instead of an error.
 */
#include "audit/FieldExpression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Text.h"

namespace tolvane {

// ---------------------------------------------------------------------------
// Values

const char* ExprTypeName(ExprType type) {
  // These names appear in the parser's type error messages; the trailing return covers values
  // outside the enum.
  switch (type) {
    case ExprType::Empty: return "empty";
    case ExprType::Number: return "number";
    case ExprType::Text: return "text";
    case ExprType::Bool: return "true/false";
    case ExprType::Time: return "time";
    case ExprType::Any: return "any value";
  }
  return "any value";
}

namespace {

std::string CapText(std::string text) {
  // Every text value, including field texts read during evaluation, is cut to kExprMaxText
  // characters, so repeated joins cannot grow a text without limit.
  if (text.size() > kExprMaxText) text.resize(kExprMaxText);
  return text;
}

}  // namespace

ExprValue ExprValue::OfNumber(double v) {
  // NaN and infinities, for example from 1e308 * 10, become Empty, so no non-finite number reaches
  // a comparison or the text form.
  if (!std::isfinite(v)) return Empty();
  ExprValue r;
  r.Type = ExprType::Number;
  r.Number = v == 0 ? 0 : v;  // no "-0"
  return r;
}

ExprValue ExprValue::OfText(std::string v) {
  ExprValue r;
  r.Type = ExprType::Text;
  r.Text = CapText(std::move(v));
  return r;
}

ExprValue ExprValue::OfBool(bool v) {
  ExprValue r;
  r.Type = ExprType::Bool;
  r.Bool = v;
  return r;
}

ExprValue ExprValue::OfTime(DateTime v) {
  // A time pushed outside that range, for example a time plus a huge number of seconds, becomes
  // Empty rather than a Time.
  if (!std::isfinite(v) || v < -657434 || v > 2958466) return Empty();  // years 100..9999
  ExprValue r;
  r.Type = ExprType::Time;
  r.Number = v;
  return r;
}

namespace {

std::string NumberText(double v) {
  // Whole numbers below 1e15 in size print with no decimal point: 42.0 gives "42".
  if (std::fabs(v) < 1e15 && v == std::floor(v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[64];
  // Larger magnitudes use 15 significant digits and may switch to exponent form: 1e20 gives
  // "1e+20".
  if (std::fabs(v) >= 1e15) {
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
  }
  // Other fractions print with six decimals and then lose their trailing zeros: 2.5 gives
  // "2.500000", then "2.5"; 0.0000001 gives "0.000000", trimmed to "0".
  std::snprintf(buf, sizeof buf, "%.6f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0000001 trims to "-0" and is shown as "0".
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

std::string ExprValueText(const ExprValue& value, std::string_view timePicture) {
  switch (value.Type) {
    case ExprType::Number: return NumberText(value.Number);
    case ExprType::Text: return value.Text;
    case ExprType::Bool: return value.Bool ? "True" : "False";
    // A Time is formatted with the caller's picture; Empty and any other type give an empty text.
    case ExprType::Time: return FormatDateTime(timePicture, value.Number);
    default: return std::string();
  }
}

std::string ExprError::Text() const {
  // The position is 1-based as the tokenizer and parser set it, giving messages such as "Position
  // 7: unknown field [x]".
  return "Position " + std::to_string(Position) + ": " + Message;
}

// ---------------------------------------------------------------------------
// Tokens

namespace {

// Bracket is a [field name], Op is any entry of the tokenizer's operator list, and End is a
// sentinel that is always appended so the parser can peek past the last real token.
enum class Tok { End, Number, String, Ident, Bracket, LParen, RParen, Comma, Op };

struct Token {
  Tok Kind = Tok::End;
  std::string Text;  // identifier, bracketed name, string contents, operator
  double Number = 0;
  int Position = 1;  // 1-based
};

bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits the text into tokens; false with the error at the first bad character.
bool Tokenize(std::string_view text, std::vector<Token>& out, ExprError& error) {
  // `i` scans the text; each pass of the loop consumes one token or one whitespace character.
  std::size_t i = 0;
  const auto fail = [&](std::size_t at, std::string msg) {
    // Error positions are 1-based: a bad character at index 4 reports position 5.
    error.Position = static_cast<int>(at) + 1;
    error.Message = std::move(msg);
    return false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
      continue;
    }
    Token t;
    t.Position = static_cast<int>(i) + 1;
    // A number starts with a digit or with a dot followed by a digit, so ".5" is a number, while a
    // lone "." falls through to the operator list and is rejected there.
    if (IsDigit(c) || (c == '.' && i + 1 < text.size() && IsDigit(text[i + 1]))) {
      std::size_t j = i;
      while (j < text.size() && IsDigit(text[j])) ++j;
      // At most one decimal point is taken: "1.2.3" reads "1.2" and then ".3" as a second number,
      // which the parser rejects as a value with no operator before it.
      if (j < text.size() && text[j] == '.') {
        ++j;
        while (j < text.size() && IsDigit(text[j])) ++j;
      }
      // There is no exponent form: "1e5" fails here because the digits run straight into the
      // letter e.
      if (j < text.size() && IsIdentStart(text[j])) {
        return fail(j, "a number cannot run into a name");
      }
      double v = 0;
      const auto res = std::from_chars(text.data() + i, text.data() + j, v);
      // from_chars reports an error for a digit run too large for a double, and that error is
      // reported here.
      if (res.ec != std::errc() || !std::isfinite(v)) return fail(i, "number out of range");
      t.Kind = Tok::Number;
      t.Number = v;
      i = j;
    } else if (c == '"' || c == '\'') {
      std::size_t j = i + 1;
      std::string s;
      for (;;) {
        if (j >= text.size()) return fail(i, "text without its closing quote");
        if (text[j] == c) {
          if (j + 1 < text.size() && text[j + 1] == c) {
            s += c;
            j += 2;
            continue;
          }
          break;
        }
        s += text[j++];
      }
      // The length is checked after doubled quotes are collapsed, against the same cap that
      // applies to text values.
      if (s.size() > kExprMaxText) return fail(i, "text too long");
      t.Kind = Tok::String;
      t.Text = std::move(s);
      // `j` is on the closing quote here, so the next token starts just after it.
      i = j + 1;
    } else if (c == '[') {
      // A bracketed name may hold blanks and any character except ], and it is trimmed, so "[ Real
      // Time ]" names "Real Time"; brackets do not nest.
      const std::size_t close = text.find(']', i + 1);
      if (close == std::string_view::npos) return fail(i, "field name without its closing ]");
      t.Kind = Tok::Bracket;
      t.Text = Trim(text.substr(i + 1, close - i - 1));
      if (t.Text.empty()) return fail(i, "empty field name in [ ]");
      i = close + 1;
    } else if (IsIdentStart(c)) {
      std::size_t j = i;
      while (j < text.size() && IsIdentChar(text[j])) ++j;
      t.Kind = Tok::Ident;
      t.Text = std::string(text.substr(i, j - i));
      i = j;
    } else if (c == '(') {
      t.Kind = Tok::LParen;
      ++i;
    } else if (c == ')') {
      t.Kind = Tok::RParen;
      ++i;
    } else if (c == ',') {
      t.Kind = Tok::Comma;
      ++i;
    } else {
      // Two-character operators come before their one-character prefixes, so "<=" is not read as
      // "<" then "=", and "&&" is not read as two joins.
      static const char* const ops[] = {"||", "&&", "==", "<>", "!=", "<=", ">=", "<", ">",
                                        "=",  "&",  "+",  "-",  "*",  "/",  "%",  "!"};
      bool found = false;
      for (const char* op : ops) {
        const std::string_view o(op);
        if (text.substr(i, o.size()) == o) {
          t.Kind = Tok::Op;
          t.Text = std::string(o);
          i += o.size();
          found = true;
          break;
        }
      }
      if (!found) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Printable ASCII characters are quoted in the message; any other byte is given by its
        // code, for example "character 200".
        std::string shown = u >= 32 && u < 127 ? std::string("'") + c + "'"
                                                : "character " + std::to_string(u);
        return fail(i, "unexpected " + shown);
      }
    }
    out.push_back(std::move(t));
  }
  // The End token sits one past the last character, so "ends where a value is expected" points
  // just after the text.
  Token end;
  end.Kind = Tok::End;
  end.Position = static_cast<int>(text.size()) + 1;
  out.push_back(end);
  return true;
}

// ---------------------------------------------------------------------------
// Syntax tree

enum class NodeKind { Const, Field, Neg, Not, And, Or, Compare, Join, Arith, Call };
enum class Fn {
  HourOf, MinuteOf, SecondOf, SecondsOf, DateOf, Len, Upper, Lower, Trim, Left, Right, Mid,
  Contains, StartsWith, If, Abs, Int, Round, Min, Max, Text, Number, IsEmpty
};

// ParseCall checks a call's argument count against MinArgs and MaxArgs.
struct FnInfo {
  const char* Name;
  Fn Id;
  int MinArgs;
  int MaxArgs;
};

// These are the only functions the parser accepts; the table is searched without regard to case,
// so "len(x)" calls Len.
const FnInfo kFunctions[] = {
    {"HourOf", Fn::HourOf, 1, 1},         {"MinuteOf", Fn::MinuteOf, 1, 1},
    {"SecondOf", Fn::SecondOf, 1, 1},     {"SecondsOf", Fn::SecondsOf, 1, 1},
    {"DateOf", Fn::DateOf, 1, 1},         {"Len", Fn::Len, 1, 1},
    {"Upper", Fn::Upper, 1, 1},           {"Lower", Fn::Lower, 1, 1},
    {"Trim", Fn::Trim, 1, 1},             {"Left", Fn::Left, 2, 2},
    {"Right", Fn::Right, 2, 2},           {"Mid", Fn::Mid, 2, 3},
    {"Contains", Fn::Contains, 2, 2},     {"StartsWith", Fn::StartsWith, 2, 2},
    {"If", Fn::If, 3, 3},                 {"Abs", Fn::Abs, 1, 1},
    {"Int", Fn::Int, 1, 1},               {"Round", Fn::Round, 1, 2},
    {"Min", Fn::Min, 2, 2},               {"Max", Fn::Max, 2, 2},
    {"Text", Fn::Text, 1, 1},             {"Number", Fn::Number, 1, 1},
    {"IsEmpty", Fn::IsEmpty, 1, 1},
};

// Operands are indexes into the same node vector. Type is the static type the parser inferred,
// where Any means the type is known only at evaluation.
struct Node {
  NodeKind Kind = NodeKind::Const;
  ExprType Type = ExprType::Empty;
  std::string Op;      // operator text of Compare and Arith ("=", "<", "+", "mod", ...)
  Fn Func = Fn::Len;   // Call
  int Field = -1;      // Field
  ExprValue Value;     // Const
  std::vector<int> Args;
  int Position = 1;
  // Depth counts the nodes on the longest path down to a leaf; Add rejects any node deeper than
  // kExprMaxDepth.
  int Depth = 1;
};

}  // namespace

// Root indexes the top node and stays -1 until a compile succeeds.
struct FieldExpression::Impl {
  std::vector<Node> Nodes;
  int Root = -1;
  ExprValue Eval(int n, const ExprFieldSource& source) const;
};

namespace {

// Any passes each of these tests, so a value whose type is known only at run time (such as an If
// with differing branches) is accepted here and checked during evaluation.
bool Numeric(ExprType t) { return t == ExprType::Number || t == ExprType::Any; }
bool TimeLike(ExprType t) { return t == ExprType::Time || t == ExprType::Any; }
bool BoolLike(ExprType t) { return t == ExprType::Bool || t == ExprType::Any; }

// One method per precedence level, from loosest to tightest: or, and, not, a single comparison,
// the & join, + and -, then *, / and mod, unary signs, and primary values. Each method returns a
// node index, or -1 after Fail.
class Parser {
 public:
  Parser(const std::vector<Token>& tokens, const ExprFieldCatalog& fields,
         std::vector<Node>& nodes, ExprError& error)
      : tokens_(tokens), fields_(fields), nodes_(nodes), error_(error) {}

  // The whole expression; -1 on error.
  int ParseAll() {
    const int root = ParseOr();
    if (root < 0) return -1;
    // Tokens left over after a whole expression mean either two values with no operator between
    // them or a stray ')'.
    if (Peek().Kind != Tok::End) {
      const Token& t = Peek();
      return Fail(t.Position, t.Kind == Tok::RParen ? "')' without its '('"
                                                    : "expected an operator before " + Describe(t));
    }
    return root;
  }

 private:
  const Token& Peek() const { return tokens_[pos_]; }
  const Token& Next() { return tokens_[pos_++]; }

  int Fail(int position, std::string message) {
    // Only the first error is kept; later Fail calls made while callers unwind still return -1 but
    // leave the message alone.
    if (error_.Message.empty()) {
      error_.Position = position;
      error_.Message = std::move(message);
    }
    return -1;
  }

  static std::string Describe(const Token& t) {
    switch (t.Kind) {
      case Tok::End: return "the end";
      case Tok::Number: return "a number";
      case Tok::String: return "a text";
      case Tok::Ident: return "'" + t.Text + "'";
      case Tok::Bracket: return "[" + t.Text + "]";
      case Tok::LParen: return "'('";
      case Tok::RParen: return "')'";
      case Tok::Comma: return "','";
      case Tok::Op: return "'" + t.Text + "'";
    }
    return "a token";
  }

  bool IsWord(const Token& t, std::string_view word) const {
    return t.Kind == Tok::Ident && SameText(t.Text, word);
  }

  // A node's depth is one more than that of its deepest operand: a+b+c builds +(+(a,b),c) with
  // depth 3. This bounds the tree depth that Eval recurses through, including long chains that the
  // parser builds in loops without recursing.
  int Add(Node node) {
    int depth = 1;
    for (int a : node.Args) depth = std::max(depth, nodes_[static_cast<std::size_t>(a)].Depth + 1);
    node.Depth = depth;
    if (depth > kExprMaxDepth) return Fail(node.Position, "the expression is nested too deeply");
    nodes_.push_back(std::move(node));
    return static_cast<int>(nodes_.size()) - 1;
  }

  ExprType TypeOf(int n) const { return nodes_[static_cast<std::size_t>(n)].Type; }

  // A guard for the parser's own recursion (parentheses, unary operators).
  struct DepthGuard {
    // Raises depth_ for the scope and lowers it again on every return path, including early
    // failures.
    explicit DepthGuard(int& d) : d_(d) { ++d_; }
    ~DepthGuard() { --d_; }
    int& d_;
  };

  int ParseOr() {
    DepthGuard guard(depth_);
    // Every parenthesis and function argument passes through ParseOr, so nesting through them is
    // counted here.
    if (depth_ > kExprMaxDepth) return Fail(Peek().Position, "the expression is nested too deeply");
    int left = ParseAnd();
    // The operator is matched as a word in any case (or) or as a symbol (||), and the loop makes
    // chains left-associative.
    while (left >= 0 && (IsWord(Peek(), "or") || (Peek().Kind == Tok::Op && Peek().Text == "||"))) {
      const Token op = Next();
      const int right = ParseAnd();
      if (right < 0) return -1;
      left = Logical(NodeKind::Or, op, left, right);
    }
    return left;
  }

  int ParseAnd() {
    int left = ParseNot();
    while (left >= 0 &&
           (IsWord(Peek(), "and") || (Peek().Kind == Tok::Op && Peek().Text == "&&"))) {
      const Token op = Next();
      const int right = ParseNot();
      if (right < 0) return -1;
      left = Logical(NodeKind::And, op, left, right);
    }
    return left;
  }

  // Both sides must be Bool or Any: "1 and true" fails at the 'and' with "needs true/false on both
  // sides, not number".
  int Logical(NodeKind kind, const Token& op, int left, int right) {
    for (int side : {left, right}) {
      if (!BoolLike(TypeOf(side))) {
        return Fail(op.Position, "'" + op.Text + "' needs true/false on both sides, not " +
                                     ExprTypeName(TypeOf(side)));
      }
    }
    Node n;
    n.Kind = kind;
    n.Type = ExprType::Bool;
    n.Args = {left, right};
    n.Position = op.Position;
    return Add(std::move(n));
  }

  int ParseNot() {
    // not binds more loosely than comparisons, so "not a = b" negates the comparison; repeated
    // nots recurse and are depth-guarded.
    if (IsWord(Peek(), "not") || (Peek().Kind == Tok::Op && Peek().Text == "!")) {
      DepthGuard guard(depth_);
      if (depth_ > kExprMaxDepth) return Fail(Peek().Position, "the expression is nested too deeply");
      const Token op = Next();
      const int operand = ParseNot();
      if (operand < 0) return -1;
      if (!BoolLike(TypeOf(operand))) {
        return Fail(op.Position, "'" + op.Text + "' needs true/false, not " +
                                     ExprTypeName(TypeOf(operand)));
      }
      Node n;
      n.Kind = NodeKind::Not;
      n.Type = ExprType::Bool;
      n.Args = {operand};
      n.Position = op.Position;
      return Add(std::move(n));
    }
    return ParseCompare();
  }

  static bool IsCompareOp(const Token& t) {
    if (t.Kind != Tok::Op) return false;
    return t.Text == "=" || t.Text == "==" || t.Text == "<>" || t.Text == "!=" || t.Text == "<" ||
           t.Text == "<=" || t.Text == ">" || t.Text == ">=";
  }

  int ParseCompare() {
    const int left = ParseJoin();
    // A comparison is optional: with no comparison operator next, the join result passes through
    // unchanged.
    if (left < 0 || !IsCompareOp(Peek())) return left;
    const Token op = Next();
    const int right = ParseJoin();
    if (right < 0) return -1;
    // "a < b < c" fails here rather than comparing a Bool with c.
    if (IsCompareOp(Peek())) {
      return Fail(Peek().Position, "comparisons cannot be chained; join them with and");
    }
    // == and != are folded into = and <>, so evaluation only tests one spelling of each.
    std::string o = op.Text == "==" ? "=" : op.Text == "!=" ? "<>" : op.Text;
    const ExprType a = TypeOf(left), b = TypeOf(right);
    const bool equality = o == "=" || o == "<>";
    // Any on either side defers the check to evaluation. Otherwise both sides need the same type,
    // and Bool allows only = and <>, so "1 = '1'" fails as number with text.
    bool ok = a == ExprType::Any || b == ExprType::Any;
    if (!ok && a == b) {
      ok = a == ExprType::Number || a == ExprType::Text || a == ExprType::Time ||
           (a == ExprType::Bool && equality);
    }
    if (!ok) {
      return Fail(op.Position, "'" + op.Text + "' cannot compare " + ExprTypeName(a) + " with " +
                                   ExprTypeName(b));
    }
    Node n;
    n.Kind = NodeKind::Compare;
    n.Type = ExprType::Bool;
    n.Op = o;
    n.Args = {left, right};
    n.Position = op.Position;
    return Add(std::move(n));
  }

  int ParseJoin() {
    int left = ParseAdd();
    // & joins any two values as text, so the node is Text whatever its operands are; a Bool
    // operand shows as True or False.
    while (left >= 0 && Peek().Kind == Tok::Op && Peek().Text == "&") {
      const Token op = Next();
      const int right = ParseAdd();
      if (right < 0) return -1;
      Node n;
      n.Kind = NodeKind::Join;
      n.Type = ExprType::Text;
      n.Args = {left, right};
      n.Position = op.Position;
      left = Add(std::move(n));
    }
    return left;
  }

  // The type of an arithmetic result; Empty when the operands do not fit.
  static ExprType ArithType(const std::string& op, ExprType a, ExprType b) {
    // With Any on one side, + and - stay Any when the other side is a number or a time, because
    // the result could be either; *, / and mod need the other side to be a number. Time + number
    // gives Time, and time - time gives Number.
    if (a == ExprType::Any || b == ExprType::Any) {
      const ExprType other = a == ExprType::Any ? b : a;
      if (other == ExprType::Any) return ExprType::Any;
      if (op == "+" || op == "-") {
        return other == ExprType::Number || other == ExprType::Time ? ExprType::Any
                                                                    : ExprType::Empty;
      }
      return other == ExprType::Number ? ExprType::Number : ExprType::Empty;
    }
    if (a == ExprType::Number && b == ExprType::Number) return ExprType::Number;
    if (op == "+") {
      if ((a == ExprType::Time && b == ExprType::Number) ||
          (a == ExprType::Number && b == ExprType::Time)) {
        return ExprType::Time;
      }
    } else if (op == "-") {
      if (a == ExprType::Time && b == ExprType::Number) return ExprType::Time;
      if (a == ExprType::Time && b == ExprType::Time) return ExprType::Number;
    }
    return ExprType::Empty;
  }

  int Arith(const Token& op, const std::string& o, int left, int right) {
    const ExprType t = ArithType(o, TypeOf(left), TypeOf(right));
    if (t == ExprType::Empty) {
      // When + meets a text, as in 'a' + 'b', the message adds the hint to join with &.
      std::string need = o == "+"   ? "numbers (or a time and seconds)"
                         : o == "-" ? "numbers (or a time and seconds, or two times)"
                                    : "numbers";
      return Fail(op.Position, "'" + op.Text + "' needs " + need + ", not " +
                                   ExprTypeName(TypeOf(left)) + " and " +
                                   ExprTypeName(TypeOf(right)) +
                                   (o == "+" && (TypeOf(left) == ExprType::Text ||
                                                 TypeOf(right) == ExprType::Text)
                                        ? "; join texts with &"
                                        : ""));
    }
    Node n;
    n.Kind = NodeKind::Arith;
    n.Type = t;
    n.Op = o;
    n.Args = {left, right};
    n.Position = op.Position;
    return Add(std::move(n));
  }

  int ParseAdd() {
    int left = ParseMul();
    while (left >= 0 && Peek().Kind == Tok::Op && (Peek().Text == "+" || Peek().Text == "-")) {
      const Token op = Next();
      const int right = ParseMul();
      if (right < 0) return -1;
      left = Arith(op, op.Text, left, right);
    }
    return left;
  }

  int ParseMul() {
    int left = ParseUnary();
    while (left >= 0 && ((Peek().Kind == Tok::Op && (Peek().Text == "*" || Peek().Text == "/" ||
                                                      Peek().Text == "%")) ||
                         IsWord(Peek(), "mod"))) {
      const Token op = Next();
      const int right = ParseUnary();
      if (right < 0) return -1;
      // % and the word mod (in any case) both become "mod"; * and / keep their text.
      left = Arith(op, op.Text == "%" ? "mod" : LowerCase(op.Text), left, right);
    }
    return left;
  }

  int ParseUnary() {
    // Signs may repeat, as in "- -x"; a unary plus adds no node and only checks that its operand
    // is numeric.
    if (Peek().Kind == Tok::Op && (Peek().Text == "-" || Peek().Text == "+")) {
      DepthGuard guard(depth_);
      if (depth_ > kExprMaxDepth) return Fail(Peek().Position, "the expression is nested too deeply");
      const Token op = Next();
      const int operand = ParseUnary();
      if (operand < 0) return -1;
      if (!Numeric(TypeOf(operand))) {
        return Fail(op.Position, "'" + op.Text + "' needs a number, not " +
                                     ExprTypeName(TypeOf(operand)));
      }
      if (op.Text == "+") return operand;
      Node n;
      n.Kind = NodeKind::Neg;
      // Negating an Any operand is typed Number; Eval gives Empty when the value turns out not to
      // be a number.
      n.Type = TypeOf(operand) == ExprType::Any ? ExprType::Number : TypeOf(operand);
      n.Args = {operand};
      n.Position = op.Position;
      return Add(std::move(n));
    }
    return ParsePrimary();
  }

  // The catalog index of a field name, else of a caption; -1 when none.
  int FindField(const std::string& name, bool captions) const {
    // Every name is tried before any caption, so a field's name wins over another field's caption
    // with the same text; empty captions never match.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (SameText(fields_[i].Name, name)) return static_cast<int>(i);
    }
    if (captions) {
      for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!fields_[i].Caption.empty() && SameText(fields_[i].Caption, name)) {
          return static_cast<int>(i);
        }
      }
    }
    return -1;
  }

  int FieldNode(int index, int position) {
    Node n;
    n.Kind = NodeKind::Field;
    n.Field = index;
    n.Type = fields_[static_cast<std::size_t>(index)].Type;
    n.Position = position;
    return Add(std::move(n));
  }

  int ParsePrimary() {
    const Token& t = Peek();
    switch (t.Kind) {
      case Tok::Number: {
        Next();
        Node n;
        n.Kind = NodeKind::Const;
        n.Value = ExprValue::OfNumber(t.Number);
        n.Type = ExprType::Number;
        n.Position = t.Position;
        return Add(std::move(n));
      }
      case Tok::String: {
        Next();
        Node n;
        n.Kind = NodeKind::Const;
        n.Value = ExprValue::OfText(t.Text);
        n.Type = ExprType::Text;
        n.Position = t.Position;
        return Add(std::move(n));
      }
      case Tok::Bracket: {
        Next();
        const int field = FindField(t.Text, true);
        if (field < 0) return Fail(t.Position, "unknown field [" + t.Text + "]");
        return FieldNode(field, t.Position);
      }
      case Tok::LParen: {
        Next();
        const int inner = ParseOr();
        if (inner < 0) return -1;
        if (Peek().Kind != Tok::RParen) {
          return Fail(Peek().Position, "expected ')' but found " + Describe(Peek()));
        }
        Next();
        return inner;
      }
      case Tok::Ident: {
        Next();
        // true and false are matched as words in any case before fields are looked up, so a field
        // named True is reached only as [True].
        if (SameText(t.Text, "true") || SameText(t.Text, "false")) {
          Node n;
          n.Kind = NodeKind::Const;
          n.Value = ExprValue::OfBool(SameText(t.Text, "true"));
          n.Type = ExprType::Bool;
          n.Position = t.Position;
          return Add(std::move(n));
        }
        // An identifier directly followed by '(' is always a call, even when a field has that
        // name.
        if (Peek().Kind == Tok::LParen) return ParseCall(t);
        // An operator word in a value's place means its left operand is missing, as in "and x".
        for (const char* word : {"and", "or", "not", "mod"}) {
          if (SameText(t.Text, word)) {
            return Fail(t.Position, "'" + t.Text + "' needs a value before it");
          }
        }
        const int field = FindField(t.Text, true);
        if (field < 0) {
          return Fail(t.Position, "unknown field '" + t.Text +
                                      "' (a name with blanks goes in brackets: [Real Time])");
        }
        return FieldNode(field, t.Position);
      }
      case Tok::End:
        return Fail(t.Position, "the expression ends where a value is expected");
      default:
        return Fail(t.Position, "expected a value but found " + Describe(t));
    }
  }

  int ParseCall(const Token& name) {
    const FnInfo* fn = nullptr;
    for (const FnInfo& f : kFunctions) {
      if (SameText(f.Name, name.Text)) fn = &f;
    }
    if (fn == nullptr) return Fail(name.Position, "unknown function '" + name.Text + "'");
    Next();  // (
    std::vector<int> args;
    // "f()" gives zero arguments, which the count check below rejects, since every function in the
    // table needs at least one.
    if (Peek().Kind != Tok::RParen) {
      for (;;) {
        const int a = ParseOr();
        if (a < 0) return -1;
        args.push_back(a);
        if (Peek().Kind == Tok::Comma) {
          Next();
          continue;
        }
        break;
      }
    }
    if (Peek().Kind != Tok::RParen) {
      return Fail(Peek().Position, "expected ',' or ')' but found " + Describe(Peek()));
    }
    Next();
    const int count = static_cast<int>(args.size());
    if (count < fn->MinArgs || count > fn->MaxArgs) {
      // For example, Mid(x) reports "Mid takes 2 or 3 arguments, not 1".
      std::string want = fn->MinArgs == fn->MaxArgs
                             ? std::to_string(fn->MinArgs)
                             : std::to_string(fn->MinArgs) + " or " + std::to_string(fn->MaxArgs);
      return Fail(name.Position, std::string(fn->Name) + " takes " + want + " argument" +
                                     (fn->MaxArgs == 1 ? "" : "s") + ", not " +
                                     std::to_string(count));
    }
    const auto argType = [&](int i) { return TypeOf(args[static_cast<std::size_t>(i)]); };
    // The error points at the offending argument rather than at the function name.
    const auto need = [&](int i, bool ok, const char* what) {
      if (ok) return true;
      Fail(nodes_[static_cast<std::size_t>(args[static_cast<std::size_t>(i)])].Position,
           std::string(fn->Name) + " needs " + what + " as argument " + std::to_string(i + 1) +
               ", not " + ExprTypeName(argType(i)));
      return false;
    };
    // The time parts, Len, Abs, Int, Round, Min, Max and Number give Number; DateOf gives Time;
    // Upper, Lower, Trim, Text, Left, Right and Mid give Text; Contains, StartsWith and IsEmpty
    // give Bool.
    ExprType result = ExprType::Number;
    switch (fn->Id) {
      case Fn::HourOf:
      case Fn::MinuteOf:
      case Fn::SecondOf:
      case Fn::SecondsOf:
        if (!need(0, TimeLike(argType(0)), "a time")) return -1;
        break;
      case Fn::DateOf:
        if (!need(0, TimeLike(argType(0)), "a time")) return -1;
        result = ExprType::Time;
        break;
      // Len and the other functions that take their arguments as text accept any type and convert
      // the value to text during evaluation.
      case Fn::Len:
        break;
      case Fn::Upper:
      case Fn::Lower:
      case Fn::Trim:
      case Fn::Text:
        result = ExprType::Text;
        break;
      case Fn::Left:
      case Fn::Right:
        if (!need(1, Numeric(argType(1)), "a number")) return -1;
        result = ExprType::Text;
        break;
      case Fn::Mid:
        for (int i = 1; i < count; ++i) {
          if (!need(i, Numeric(argType(i)), "a number")) return -1;
        }
        result = ExprType::Text;
        break;
      case Fn::Contains:
      case Fn::StartsWith:
      case Fn::IsEmpty:
        result = ExprType::Bool;
        break;
      case Fn::If:
        if (!need(0, BoolLike(argType(0)), "true/false")) return -1;
        // If takes the type of its branches when they agree and Any otherwise, so "If(c, 1, 'x')"
        // compiles and how its result is used is checked at run time.
        result = argType(1) == argType(2) ? argType(1) : ExprType::Any;
        break;
      case Fn::Abs:
      case Fn::Int:
      case Fn::Round:
      case Fn::Min:
      case Fn::Max:
        for (int i = 0; i < count; ++i) {
          if (!need(i, Numeric(argType(i)), "a number")) return -1;
        }
        break;
      case Fn::Number:
        break;
    }
    Node n;
    n.Kind = NodeKind::Call;
    n.Func = fn->Id;
    n.Type = result;
    n.Args = std::move(args);
    n.Position = name.Position;
    return Add(std::move(n));
  }

  // The Parser holds references to the caller's tokens, catalog, node vector and error, and owns
  // none of them.
  const std::vector<Token>& tokens_;
  const ExprFieldCatalog& fields_;
  std::vector<Node>& nodes_;
  ExprError& error_;
  std::size_t pos_ = 0;
  // pos_ indexes the next token and never passes the final End token; depth_ counts only the
  // recursion through ParseOr, not and unary signs.
  int depth_ = 0;
};

// ---------------------------------------------------------------------------
// Evaluation helpers

std::string AsText(const ExprValue& v) { return ExprValueText(v, "hh:nn:ss"); }

// Only a Bool true counts, so and, or and If treat an Empty or non-Bool condition as false.
bool Truthy(const ExprValue& v) { return v.Type == ExprType::Bool && v.Bool; }

// Whole seconds since midnight of a time.
long long SecondsOfDay(DateTime t) {
  // The day fraction is first rounded to whole milliseconds, then wrapped into the day even for
  // negative times: 0.75 gives 64800000 ms, which is 64800 s (18:00:00).
  const long long ms = static_cast<long long>(std::llround(t * 86400000.0));
  const long long dayMs = ((ms % 86400000LL) + 86400000LL) % 86400000LL;
  return dayMs / 1000;
}

// Counts for Left, Right and Mid are floored and held within 0..kExprMaxText, and NaN or infinity
// gives 0: 2.9 gives 2, and -3 gives 0.
double ClampCount(double v) {
  if (!std::isfinite(v)) return 0;
  return std::clamp(std::floor(v), 0.0, static_cast<double>(kExprMaxText));
}

}  // namespace

ExprValue FieldExpression::Impl::Eval(int index, const ExprFieldSource& source) const {
  const Node& n = Nodes[static_cast<std::size_t>(index)];
  const auto arg = [&](std::size_t i) { return Eval(n.Args[i], source); };
  switch (n.Kind) {
    case NodeKind::Const:
      return n.Value;
    case NodeKind::Field: {
      // With no source every field is Empty; field texts are capped like any other text.
      ExprValue v = source ? source(n.Field) : ExprValue::Empty();
      if (v.Type == ExprType::Text) v.Text = CapText(std::move(v.Text));
      return v;
    }
    case NodeKind::Neg: {
      const ExprValue v = arg(0);
      return v.Type == ExprType::Number ? ExprValue::OfNumber(-v.Number) : ExprValue::Empty();
    }
    case NodeKind::Not: {
      const ExprValue v = arg(0);
      return v.Type == ExprType::Bool ? ExprValue::OfBool(!v.Bool) : ExprValue::Empty();
    }
    case NodeKind::And: {
      // Short-circuits: the right side is evaluated only when it is needed, and an Empty or
      // non-Bool operand counts as false, so the result is always a Bool.
      if (!Truthy(arg(0))) return ExprValue::OfBool(false);
      return ExprValue::OfBool(Truthy(arg(1)));
    }
    case NodeKind::Or: {
      if (Truthy(arg(0))) return ExprValue::OfBool(true);
      return ExprValue::OfBool(Truthy(arg(1)));
    }
    case NodeKind::Join:
      return ExprValue::OfText(AsText(arg(0)) + AsText(arg(1)));
    case NodeKind::Compare: {
      const ExprValue a = arg(0), b = arg(1);
      const bool eq = n.Op == "=";
      // Empty equals only Empty under = and <>, while any ordering test with an Empty side gives
      // Empty: Empty = 0 gives false, and Empty < 0 gives Empty.
      if (a.IsEmpty() || b.IsEmpty()) {
        if (n.Op == "=" || n.Op == "<>") {
          const bool same = a.IsEmpty() && b.IsEmpty();
          return ExprValue::OfBool(eq ? same : !same);
        }
        return ExprValue::Empty();
      }
      // Types that differ at run time, which is possible through Any, give Empty.
      if (a.Type != b.Type) return ExprValue::Empty();
      int c = 0;
      switch (a.Type) {
        case ExprType::Number:
        case ExprType::Time: c = a.Number < b.Number ? -1 : (a.Number > b.Number ? 1 : 0); break;
        case ExprType::Text: c = CompareText(a.Text, b.Text); break;
        case ExprType::Bool:
          if (n.Op != "=" && n.Op != "<>") return ExprValue::Empty();
          c = a.Bool == b.Bool ? 0 : 1;
          break;
        default: return ExprValue::Empty();
      }
      if (n.Op == "=") return ExprValue::OfBool(c == 0);
      if (n.Op == "<>") return ExprValue::OfBool(c != 0);
      if (n.Op == "<") return ExprValue::OfBool(c < 0);
      if (n.Op == "<=") return ExprValue::OfBool(c <= 0);
      if (n.Op == ">") return ExprValue::OfBool(c > 0);
      return ExprValue::OfBool(c >= 0);
    }
    case NodeKind::Arith: {
      const ExprValue a = arg(0), b = arg(1);
      if (a.IsEmpty() || b.IsEmpty()) return ExprValue::Empty();
      const bool an = a.Type == ExprType::Number, bn = b.Type == ExprType::Number;
      const bool at = a.Type == ExprType::Time, bt = b.Type == ExprType::Time;
      if (n.Op == "+") {
        if (an && bn) return ExprValue::OfNumber(a.Number + b.Number);
        // Numbers added to a time are seconds converted to days, so a time plus 90 moves it on by
        // 1 minute 30 seconds.
        if (at && bn) return ExprValue::OfTime(a.Number + b.Number / kSecsPerDay);
        if (an && bt) return ExprValue::OfTime(b.Number + a.Number / kSecsPerDay);
        return ExprValue::Empty();
      }
      if (n.Op == "-") {
        if (an && bn) return ExprValue::OfNumber(a.Number - b.Number);
        if (at && bn) return ExprValue::OfTime(a.Number - b.Number / kSecsPerDay);
        if (at && bt) {
          // Whole seconds, as the times are shown.
          return ExprValue::OfNumber(
              static_cast<double>(std::llround((a.Number - b.Number) * kSecsPerDay)));
        }
        return ExprValue::Empty();
      }
      if (!an || !bn) return ExprValue::Empty();
      if (n.Op == "*") return ExprValue::OfNumber(a.Number * b.Number);
      // Division and mod by zero give Empty rather than an infinity or NaN.
      if (b.Number == 0) return ExprValue::Empty();
      if (n.Op == "/") return ExprValue::OfNumber(a.Number / b.Number);
      // mod keeps the sign of the left side: -7 mod 3 gives -1.
      return ExprValue::OfNumber(std::fmod(a.Number, b.Number));
    }
    case NodeKind::Call:
      break;
  }

  // Functions.
  if (n.Func == Fn::If) {
    const ExprValue c = arg(0);
    return Truthy(c) ? arg(1) : arg(2);
  }
  std::vector<ExprValue> a;
  a.reserve(n.Args.size());
  // Every other function evaluates all of its arguments first, in order.
  for (std::size_t i = 0; i < n.Args.size(); ++i) a.push_back(arg(i));
  const auto time = [&](int which) -> const ExprValue* {
    const ExprValue& v = a[static_cast<std::size_t>(which)];
    return v.Type == ExprType::Time ? &v : nullptr;
  };
  const auto number = [&](int which) -> const ExprValue* {
    const ExprValue& v = a[static_cast<std::size_t>(which)];
    return v.Type == ExprType::Number ? &v : nullptr;
  };
  switch (n.Func) {
    case Fn::HourOf:
    case Fn::MinuteOf:
    case Fn::SecondOf:
    case Fn::SecondsOf: {
      const ExprValue* t = time(0);
      if (!t) return ExprValue::Empty();
      const long long s = SecondsOfDay(t->Number);
      // For example, 13:45:30 is 49530 seconds, giving hour 13, minute 45 and second 30, while
      // SecondsOf returns 49530 itself.
      if (n.Func == Fn::HourOf) return ExprValue::OfNumber(static_cast<double>(s / 3600));
      if (n.Func == Fn::MinuteOf) return ExprValue::OfNumber(static_cast<double>(s / 60 % 60));
      if (n.Func == Fn::SecondOf) return ExprValue::OfNumber(static_cast<double>(s % 60));
      return ExprValue::OfNumber(static_cast<double>(s));
    }
    case Fn::DateOf: {
      const ExprValue* t = time(0);
      if (!t) return ExprValue::Empty();
      // Only the day part of the time is kept, and the result is still checked against the allowed
      // time range.
      return ExprValue::OfTime(static_cast<double>(DateOf(t->Number)));
    }
    case Fn::Len:
      // Len counts the characters of the value's text form, so a time is measured in its hh:nn:ss
      // form and a number by its printed digits.
      return ExprValue::OfNumber(static_cast<double>(AsText(a[0]).size()));
    case Fn::Upper:
      return ExprValue::OfText(UpperCase(AsText(a[0])));
    case Fn::Lower:
      return ExprValue::OfText(LowerCase(AsText(a[0])));
    case Fn::Trim:
      return ExprValue::OfText(Trim(AsText(a[0])));
    case Fn::Text:
      return ExprValue::OfText(AsText(a[0]));
    case Fn::Left:
    case Fn::Right: {
      const ExprValue* count = number(1);
      if (!count) return ExprValue::Empty();
      const std::string s = AsText(a[0]);
      const std::size_t k = std::min(s.size(), static_cast<std::size_t>(ClampCount(count->Number)));
      // `k` never exceeds the length, so s.size() - k cannot wrap around, and Right with k equal
      // to the length gives the whole text.
      return ExprValue::OfText(n.Func == Fn::Left ? s.substr(0, k) : s.substr(s.size() - k));
    }
    case Fn::Mid: {
      const ExprValue* start = number(1);
      if (!start) return ExprValue::Empty();
      const std::string s = AsText(a[0]);
      const double from = std::floor(start->Number);
      if (!std::isfinite(from)) return ExprValue::Empty();
      // The start is 1-based: values at or below 1 start at the first character, and huge values
      // are capped before the cast. Mid('abcdef', 3, 2) gives 'cd'.
      std::size_t first = from <= 1 ? 0 : static_cast<std::size_t>(std::min(from - 1, 1e9));
      // Without a count, the rest of the text is taken.
      std::size_t count = kExprMaxText;
      if (a.size() > 2) {
        const ExprValue* c = number(2);
        if (!c) return ExprValue::Empty();
        count = static_cast<std::size_t>(ClampCount(c->Number));
      }
      // A start past the end gives an empty text instead of letting substr throw.
      if (first >= s.size()) return ExprValue::OfText("");
      return ExprValue::OfText(s.substr(first, count));
    }
    case Fn::Contains:
      return ExprValue::OfBool(ContainsText(AsText(a[0]), AsText(a[1])));
    case Fn::StartsWith:
      return ExprValue::OfBool(StartsWithText(AsText(a[0]), AsText(a[1])));
    case Fn::IsEmpty:
      // True for the Empty value and for a zero-length text; a number 0 or a False is not empty.
      return ExprValue::OfBool(a[0].IsEmpty() ||
                               (a[0].Type == ExprType::Text && a[0].Text.empty()));
    case Fn::Abs: {
      const ExprValue* v = number(0);
      return v ? ExprValue::OfNumber(std::fabs(v->Number)) : ExprValue::Empty();
    }
    case Fn::Int: {
      const ExprValue* v = number(0);
      return v ? ExprValue::OfNumber(std::trunc(v->Number)) : ExprValue::Empty();
    }
    case Fn::Round: {
      const ExprValue* v = number(0);
      if (!v) return ExprValue::Empty();
      int digits = 0;
      if (a.size() > 1) {
        const ExprValue* d = number(1);
        if (!d) return ExprValue::Empty();
        // Digits are floored and held within 0..10, and std::round rounds halves away from zero:
        // Round(1.25, 1) scales to 12.5, rounds to 13 and gives 1.3.
        digits = static_cast<int>(std::clamp(std::floor(d->Number), 0.0, 10.0));
      }
      const double scale = std::pow(10.0, digits);
      return ExprValue::OfNumber(std::round(v->Number * scale) / scale);
    }
    case Fn::Min:
    case Fn::Max: {
      const ExprValue* x = number(0);
      const ExprValue* y = number(1);
      if (!x || !y) return ExprValue::Empty();
      return ExprValue::OfNumber(n.Func == Fn::Min ? std::min(x->Number, y->Number)
                                                   : std::max(x->Number, y->Number));
    }
    case Fn::Number: {
      // Numbers pass through unchanged, and texts are trimmed and must parse in full, with one
      // leading + allowed: ' 42 ' gives 42, and '42x' gives Empty.
      if (a[0].Type == ExprType::Number) return a[0];
      if (a[0].Type != ExprType::Text) return ExprValue::Empty();
      const std::string s = Trim(a[0].Text);
      if (s.empty()) return ExprValue::Empty();
      const char* begin = s.data();
      const char* end = s.data() + s.size();
      if (*begin == '+') ++begin;
      double v = 0;
      const auto res = std::from_chars(begin, end, v);
      // A number too large for a double fails in from_chars; "inf" and "nan" parse, but OfNumber
      // turns them into Empty.
      if (res.ec != std::errc() || res.ptr != end) return ExprValue::Empty();
      return ExprValue::OfNumber(v);
    }
    default:
      return ExprValue::Empty();
  }
}

// ---------------------------------------------------------------------------
// FieldExpression

FieldExpression::FieldExpression() : impl_(std::make_unique<Impl>()) {}
FieldExpression::~FieldExpression() = default;
FieldExpression::FieldExpression(FieldExpression&&) noexcept = default;
FieldExpression& FieldExpression::operator=(FieldExpression&&) noexcept = default;

bool FieldExpression::Compile(std::string_view text, const ExprFieldCatalog& fields,
                              ExprError& error) {
  // The previous tree is dropped first, so a failed Compile leaves the expression invalid rather
  // than keeping the old tree.
  impl_->Nodes.clear();
  impl_->Root = -1;
  error = ExprError{};
  // Text longer than kExprMaxLength is refused before tokenizing, with the position set just past
  // the limit.
  if (text.size() > kExprMaxLength) {
    error.Position = static_cast<int>(kExprMaxLength) + 1;
    error.Message = "the expression is longer than " + std::to_string(kExprMaxLength) +
                    " characters";
    return false;
  }
  std::vector<Token> tokens;
  if (!Tokenize(text, tokens, error)) return false;
  // Nodes are built in a local vector and moved in only when parsing succeeds.
  std::vector<Node> nodes;
  Parser parser(tokens, fields, nodes, error);
  const int root = parser.ParseAll();
  if (root < 0) {
    // A -1 with no message is given a generic one at position 1, so a failure always reports
    // something.
    if (error.Message.empty()) {
      error.Position = 1;
      error.Message = "the expression cannot be read";
    }
    return false;
  }
  impl_->Nodes = std::move(nodes);
  impl_->Root = root;
  return true;
}

// impl_ is null only after a move; Root is -1 until a compile succeeds.
bool FieldExpression::Valid() const { return impl_ && impl_->Root >= 0; }

ExprType FieldExpression::ResultType() const {
  return Valid() ? impl_->Nodes[static_cast<std::size_t>(impl_->Root)].Type : ExprType::Empty;
}

// Each catalog index appears once, in ascending order, however often and in whatever order the
// fields appear in the text; after a failed compile the list is empty.
std::vector<int> FieldExpression::FieldsUsed() const {
  std::vector<int> used;
  if (!impl_) return used;
  for (const Node& n : impl_->Nodes) {
    if (n.Kind == NodeKind::Field &&
        std::find(used.begin(), used.end(), n.Field) == used.end()) {
      used.push_back(n.Field);
    }
  }
  std::sort(used.begin(), used.end());
  return used;
}

ExprValue FieldExpression::Evaluate(const ExprFieldSource& source) const {
  // An expression that is invalid or has been moved from evaluates to Empty.
  if (!Valid()) return ExprValue::Empty();
  return impl_->Eval(impl_->Root, source);
}

bool CheckExpression(std::string_view text, const ExprFieldCatalog& fields, ExprError& error) {
  // Compiles into a throwaway expression only to report whether the text is valid and, if it is
  // not, the error.
  FieldExpression e;
  return e.Compile(text, fields, error);
}

}  // namespace tolvane
