/*
 * Converts between Windows-1252 bytes and UTF-8 through kHigh for bytes 0x80-0x9F, while 0xA0-0xFF
 * equal their code points. Case mapping touches only ASCII letters, and comparison, search and
 * prefix tests all go byte by byte through UpperChar. Padding, trimming and fixed-width field
 * helpers count bytes, not characters. StrFormat, FormatThousands and FormatFloat make numbers
 * into text; SplitText and TryStrToInt parse text.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tolvane {

namespace {

// Unicode code points of bytes 0x80-0x9F in Windows-1252; the five undefined
// bytes keep their C1 control value so that nothing is lost.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Example: 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A linear scan of kHigh's 32 entries reverses the table; any other code point from 0x80 to 0x9F,
// or above 0xFF, gives -1.
int Cp1252Of(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == cp) return 0x80 + i;
  }
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Each byte from 0x80 up grows to two or three bytes, hence the extra room.
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0xA0) {
      AppendUtf8(out, kHigh[c - 0x80]);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = 0;
    std::size_t len = 0;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      out.push_back(replacement);
      ++i;
      continue;
    }
    // On a sequence cut off by the end or by a non-continuation byte, only the lead byte is
    // replaced, so C3 41 gives '?' then 'A'.
    bool ok = i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (cc & 0x3F);
      }
    }
    if (!ok) {
      out.push_back(replacement);
      ++i;
      continue;
    }
    const int b = Cp1252Of(cp);
    // A well-formed character without a Windows-1252 byte also becomes the replacement.
    out.push_back(b < 0 ? replacement : static_cast<char>(b));
    i += len;
  }
  return out;
}

// Fixed ranges rather than toupper keep the mapping independent of locale, so bytes from 0x80 up,
// such as 0xE9, keep their case.
char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerChar(c);
  return out;
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(UpperChar(a[i]));
    const auto cb = static_cast<unsigned char>(UpperChar(b[i]));
    // Compared as unsigned so bytes from 0x80 up sort after ASCII.
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // A prefix sorts first: "AB" comes before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareText(a, b) == 0;
}

bool ContainsText(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  if (needle.size() > haystack.size()) return false;
  // A plain scan, one comparison of needle's length at each start.
  for (std::size_t i = 0; i + needle.size() <= haystack.size(); ++i) {
    if (CompareText(haystack.substr(i, needle.size()), needle) == 0) return true;
  }
  return false;
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

std::string PadLeftTo(std::string_view text, std::size_t width, bool keepRightmost, char fill) {
  if (text.size() < width) {
    std::string out(width - text.size(), fill);
    out.append(text);
    return out;
  }
  // PadLeftTo("12345", 3, true) gives "345"; without keepRightmost the text stays whole.
  if (keepRightmost && text.size() > width) {
    return std::string(text.substr(text.size() - width));
  }
  return std::string(text);
}

std::string PadRight(std::string_view text, std::size_t width, char fill) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string FixedWidth(std::string_view text, std::size_t width, char fill) {
  std::string out(text.substr(0, std::min(width, text.size())));
  if (out.size() < width) out.append(width - out.size(), fill);
  return out;
}

std::string CenterIn(std::string_view text, std::size_t width) {
  if (text.size() >= width) return std::string(text);
  // CenterIn("ab", 5) puts one blank left and two right: " ab  ".
  const std::size_t left = (width - text.size()) / 2;
  std::string out(left, ' ');
  out.append(text);
  out.append(width - out.size(), ' ');
  return out;
}

std::string StripChars(std::string_view text, std::string_view chars) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (chars.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

namespace {
// Space and control codes only; 0xA0 and other bytes from 0x80 up are kept.
inline bool IsTrimmed(char c) { return static_cast<unsigned char>(c) < 33; }
}  // namespace

std::string TrimLeft(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && IsTrimmed(text[b])) ++b;
  return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && IsTrimmed(text[e - 1])) --e;
  return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && IsTrimmed(text[b])) ++b;
  while (e > b && IsTrimmed(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string FieldText(const char* field, std::size_t width) {
  // The field need not hold a zero; memchr never looks past width.
  const void* z = std::memchr(field, 0, width);
  const std::size_t n = z ? static_cast<std::size_t>(static_cast<const char*>(z) - field) : width;
  return std::string(field, n);
}

void SetFieldText(char* field, std::size_t width, std::string_view text) {
  const std::size_t n = std::min(width, text.size());
  std::memcpy(field, text.data(), n);
  // Zero-filling clears whatever a longer earlier text left behind.
  if (n < width) std::memset(field + n, 0, width - n);
}

std::string StrFormat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  // The first vsnprintf uses up ap, so the copy serves the second pass for results of 256 bytes or
  // more.
  va_copy(ap2, ap);
  char buf[256];
  const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::string out;
  // A negative result (an encoding error) gives an empty string.
  if (n < 0) {
    va_end(ap2);
    return out;
  }
  if (static_cast<std::size_t>(n) < sizeof buf) {
    out.assign(buf, static_cast<std::size_t>(n));
  } else {
    // One byte more for the terminator vsnprintf writes, cut off afterwards.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(ap2);
  return out;
}

std::string FormatThousands(long long value, char separator) {
  const bool neg = value < 0;
  // Negating as unsigned makes the most negative long long work without signed overflow.
  unsigned long long v = neg ? 0ULL - static_cast<unsigned long long>(value)
                             : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(v);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    const std::size_t left = n - 1 - i;
    // A separator follows a digit when the digits left are a multiple of 3: 1234567 gives
    // 1,234,567.
    if (left > 0 && left % 3 == 0) out.push_back(separator);
  }
  return neg ? "-" + out : out;
}

std::string FormatFloat(std::string_view picture, double value) {
  // Split the picture into its integer and fraction parts.
  const std::size_t dot = picture.find('.');
  const std::string_view intPart = picture.substr(0, dot);
  const std::string_view fracPart =
      dot == std::string_view::npos ? std::string_view{} : picture.substr(dot + 1);
  // A comma anywhere in the integer part turns grouping on; '#' there counts for nothing.
  const bool thousands = intPart.find(',') != std::string_view::npos;
  std::size_t minInt = 0;
  for (char c : intPart) {
    if (c == '0') ++minInt;
  }
  // "0.0#" gives minFrac 1 and maxFrac 2.
  std::size_t minFrac = 0;
  std::size_t maxFrac = 0;
  for (char c : fracPart) {
    if (c == '0') {
      ++minFrac;
      ++maxFrac;
    } else if (c == '#') {
      ++maxFrac;
    }
  }
  const bool neg = value < 0;
  double a = std::fabs(value);
  const double scale = std::pow(10.0, static_cast<double>(maxFrac));
  // Round half away from zero at the last shown digit; the small nudge keeps
  // values such as 30.605 (stored as 30.60499...) from rounding down.
  double scaled = std::floor(a * scale + 0.5 + 1e-9);
  // FormatFloat("0.00", 2.345): scale 100, scaled 235, whole 2, frac 35, so "2.35".
  const auto whole = static_cast<unsigned long long>(std::floor(scaled / scale));
  // Adding 0.5 before truncating keeps a difference just under an integer from losing one.
  auto frac = static_cast<unsigned long long>(scaled - static_cast<double>(whole) * scale + 0.5);
  std::string intText = std::to_string(whole);
  // With no '0' before the point, a zero integer part vanishes: "#.##" of 0.5 gives ".5".
  if (whole == 0 && minInt == 0) intText.clear();
  while (intText.size() < minInt) intText.insert(intText.begin(), '0');
  if (thousands && !intText.empty()) {
    std::string grouped;
    const std::size_t n = intText.size();
    for (std::size_t i = 0; i < n; ++i) {
      grouped.push_back(intText[i]);
      const std::size_t left = n - 1 - i;
      if (left > 0 && left % 3 == 0) grouped.push_back(',');
    }
    intText = grouped;
  }
  std::string fracText;
  if (maxFrac > 0) {
    fracText = std::to_string(frac);
    while (fracText.size() < maxFrac) fracText.insert(fracText.begin(), '0');
    while (fracText.size() > minFrac && fracText.back() == '0') fracText.pop_back();
  }
  // Built by appending: GCC 12 at -O3 takes assigning a literal to a string
  // that may be empty for an overlapping copy (a false -Wrestrict warning).
  std::string out = intText;
  if (!fracText.empty()) out.append(1, '.').append(fracText);
  // Everything empty, as with "#.##" of 0, becomes "0".
  if (out.empty()) out.push_back('0');
  // The minus appears only with a nonzero digit: "0.00" of -0.001 gives "0.00".
  if (neg && (whole != 0 || frac != 0)) out.insert(out.begin(), '-');
  return out;
}

// "a,,b" gives "a", "", "b"; an empty text gives one empty field.
std::vector<std::string> SplitText(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = text.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, p - start));
    start = p + 1;
  }
}

bool TryStrToInt(std::string_view text, long long& value) {
  if (text.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (text[0] == '+' || text[0] == '-') {
    neg = text[0] == '-';
    i = 1;
  }
  // A lone sign is not a number.
  if (i >= text.size()) return false;
  unsigned long long v = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
    if (v > 9223372036854775808ULL) return false;
  }
  if (!neg && v > 9223372036854775807ULL) return false;
  // Negating as unsigned avoids signed overflow at that most negative value.
  value = neg ? static_cast<long long>(0ULL - v) : static_cast<long long>(v);
  return true;
}

}  // namespace tolvane
