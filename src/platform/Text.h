// Single-byte text of the automation systems: Windows-1252 bytes held in
// std::string, with the padding, trimming and case helpers the file classes use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Windows-1252 bytes to UTF-8 (for display and terminals). Undefined code
// points (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value,
// so every byte survives the round trip.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252. Characters without a Windows-1252 form, and invalid
// UTF-8 sequences, become `replacement`.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// ASCII-only case mapping, as the automation files compare their codes.
char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
// Ordinal comparison after ASCII upper-casing: <0, 0, >0.
int CompareText(std::string_view a, std::string_view b);
bool ContainsText(std::string_view haystack, std::string_view needle);
bool StartsWithText(std::string_view text, std::string_view prefix);

// A shorter text is padded on the left with `fill` to `width`; a text of at
// least that width is returned unchanged, or cut to its rightmost `width`
// characters when `keepRightmost` is set.
std::string PadLeftTo(std::string_view text, std::size_t width, bool keepRightmost = false,
                      char fill = ' ');
// Pads on the right with `fill` to `width`; longer texts are returned unchanged.
std::string PadRight(std::string_view text, std::size_t width, char fill = ' ');
// Pads or cuts on the right to exactly `width` characters.
std::string FixedWidth(std::string_view text, std::size_t width, char fill = ' ');
// Centres `text` in `width` characters (extra blank goes to the right).
std::string CenterIn(std::string_view text, std::size_t width);

// The text without any character of `chars`.
std::string StripChars(std::string_view text, std::string_view chars);

// Trimming removes characters with codes below 33 (blanks and control codes).
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

// Characters up to the first zero byte of a fixed-width field.
std::string FieldText(const char* field, std::size_t width);
// Copies `text` into a fixed-width field, zero-filling the rest (a text that
// fills the field has no terminating zero).
void SetFieldText(char* field, std::size_t width, std::string_view text);

// printf-style formatting into std::string.
std::string StrFormat(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Decimal integer with thousands separators ("#,##0").
std::string FormatThousands(long long value, char separator = ',');

// Number formatting with a picture of '0', '#', ',' and '.' (for example "#,##0",
// "0.00", "00"); values are rounded half away from zero as the picture needs.
std::string FormatFloat(std::string_view picture, double value);

// Splits at every occurrence of `sep` (empty fields kept).
std::vector<std::string> SplitText(std::string_view text, char sep);

// Parses a whole decimal integer with optional sign; surrounding blanks are
// not accepted. False when the text is not a number or out of range.
bool TryStrToInt(std::string_view text, long long& value);

}  // namespace tolvane
