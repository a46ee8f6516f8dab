// Small builders shared by the command-line tests.
#pragma once

#include <string>
#include <tuple>
#include <vector>

namespace tolvane::test {

// One 69-byte log line: kind letter, "hhmm" (or blanks), and data fields
// given as (first data column, width, text).
inline std::string LogLine(char kind, const std::string& hhmm,
                           const std::vector<std::tuple<int, int, std::string>>& fields = {}) {
  std::string s(67, ' ');
  s[0] = kind;
  for (std::size_t i = 0; i < 4 && i < hhmm.size(); ++i) s[1 + i] = hhmm[i];
  for (const auto& [d, width, text] : fields) {
    for (int i = 0; i < width; ++i) {
      s[static_cast<std::size_t>(d + 4 + i)] =
          i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ';
    }
  }
  return s + "\r\n";
}

inline std::string LogHeader() { return LogLine('I', "    ", {{8, 28, "WTST-AM"}, {36, 2, "tv"}}); }

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      out.push_back(text.substr(start));
      break;
    }
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace tolvane::test
