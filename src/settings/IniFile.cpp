/*
 * Reads and writes the settings file through IniDocument, which keeps every line's raw text so
 * that comments, blank lines and damaged lines survive a save. IniFile loads the file again for
 * every call and, for a write, edits the loaded document and writes it atomically only when its
 * text changed. MemIniFile loads once, works on its copy, and logs each Set, Delete and Erase so
 * that UpdateFile can apply them in order to the file as it is at that moment. The string
 * encodings at the top turn Booleans, integers, window states and GUIDs into text and back, and
 * NumberedKeyIndexes finds the numbered keys of a list section.
 */
#include "settings/IniFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <mutex>
#include <set>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// Guards gNameOverride, which SetSettingsFileName may change while other threads ask for the name.
std::mutex gNameLock;
std::string gNameOverride;

const char kBom[] = "\xEF\xBB\xBF";

// Tab is allowed inside lines; every other byte below 0x20 marks a line as damaged.
bool IsControl(unsigned char c) { return c < 0x20 && c != '\t'; }

bool HasControl(const std::string& s) {
  for (const char c : s)
    if (IsControl(static_cast<unsigned char>(c))) return true;
  return false;
}

// Every byte up to and including the space counts as blank.
bool IsBlank(unsigned char c) { return c < 33; }

// Value text as stored: one pair of matching quotes around the trimmed text is
// removed.
std::string DecodeValue(const std::string& stored) {
  std::string v = Trim(stored);
  // Both quote kinds are accepted, but only when the same one opens and closes: "\"ab\"" gives ab,
  // while "\"ab'" stays as it is.
  if (v.size() >= 2 && v.front() == v.back() && (v.front() == '"' || v.front() == '\''))
    return v.substr(1, v.size() - 2);
  return v;
}

// Values that would change when read back (leading or trailing blanks, or
// already surrounded by quotes) are written in double quotes.
std::string EncodeValue(const std::string& value) {
  // An empty value is written bare and reads back as an empty value.
  if (value.empty()) return value;
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  // Quoting keeps round trips exact: " a" is written as "\" a\"", and DecodeValue trims outside
  // the quotes and removes them, giving " a" again. A value already in quotes, "\"x\"", gets a
  // second pair, so exactly one pair is removed on reading.
  if (IsBlank(static_cast<unsigned char>(value.front())) ||
      IsBlank(static_cast<unsigned char>(value.back())) || quoted)
    return "\"" + value + "\"";
  return value;
}

// A damaged file is reported once, not at every read: again only when its
// damage changes.
void ReportDamage(const std::string& path, const IniDocument& doc) {
  if (doc.DamagedLines() == 0) return;
  static std::mutex lock;
  static std::map<std::string, std::pair<int, int>> reported;
  // The count and the first damaged line together identify the damage; a change to either one logs
  // the file again.
  const std::pair<int, int> version{doc.DamagedLines(), doc.FirstDamagedLine()};
  {
    std::lock_guard<std::mutex> guard(lock);
    auto it = reported.find(path);
    if (it != reported.end() && it->second == version) return;
    reported[path] = version;
  }
  WriteLogEntry("TqdIniFile",
                "Settings file " + path + ": " + std::to_string(doc.DamagedLines()) +
                    " damaged line(s) kept but not read (first at line " +
                    std::to_string(doc.FirstDamagedLine()) + ").",
                0);
}

// The file's document; an absent file gives an empty one. False with the
// system's text when the file exists but cannot be read.
bool LoadDocument(const std::string& path, IniDocument& doc, std::string& error) {
  doc.Clear();
  // A path with neither a file nor a directory gives an empty document and success, so reads
  // return their defaults and the first write creates the file.
  if (!FileExists(path) && !DirectoryExists(path)) return true;
  std::string bytes;
  std::string text;
  if (!ReadFileBytes(path, bytes, text)) {
    error = "Unable to read the settings file " + path + ": " + text;
    return false;
  }
  // Parsing never fails: bad lines are counted and kept, and ReportDamage logs them.
  doc.Parse(bytes);
  ReportDamage(path, doc);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- file name

std::string SettingsFileName() {
  {
    std::lock_guard<std::mutex> guard(gNameLock);
    // An empty override means none has been set, so the platform's default name is used.
    if (!gNameOverride.empty()) return gNameOverride;
  }
  return DefaultSettingsFileName();
}

void SetSettingsFileName(const std::string& path) {
  std::lock_guard<std::mutex> guard(gNameLock);
  gNameOverride = path;
}

// ---------------------------------------------------------------- encodings

const char* BoolToIniStr(bool value) { return value ? "True" : "False"; }

bool IniStrToBool(const std::string& text) {
  // Case is ignored for TRUE and YES; any other text, "0" or an empty one included, reads as
  // false.
  return SameText(text, "TRUE") || SameText(text, "YES") || text == "1";
}

bool IniStrToInt(const std::string& text, int& value) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  long long v = 0;
  int digits = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++digits) {
    v = v * 10 + (t[i] - '0');
    // Accumulation stops once past INT_MAX + 1, which is the largest magnitude a negative number
    // may have: "-2147483648" passes and becomes INT_MIN, while "2147483648" passes this check and
    // is rejected below.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (i < t.size() && t[i] == '.') {  // a fraction is dropped
    // Fraction digits count towards the digit total but are not added to the value: "12.7" gives
    // 12 and ".5" gives 0, while "+" or "." alone have no digits and fail.
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
  }
  if (i != t.size() || digits == 0) return false;
  if (neg) v = -v;
  // Rejects the positive value INT_MAX + 1, which only a minus sign makes valid.
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

const char* WindowStateToIniStr(WindowState state) {
  switch (state) {
    case WindowState::wsMaximized:
      return "wsMaximized";
    case WindowState::wsMinimized:
      return "wsMinimized";
    default:
      return "wsNormal";
  }
}

bool IniStrToWindowState(const std::string& text, WindowState& state) {
  const std::string t = Trim(text);
  if (SameText(t, "wsNormal")) {
    state = WindowState::wsNormal;
  } else if (SameText(t, "wsMaximized")) {
    state = WindowState::wsMaximized;
  } else if (SameText(t, "wsMinimized")) {
    state = WindowState::wsMinimized;
  } else {
    return false;
  }
  return true;
}

bool IniStrToGuid(const std::string& text, std::string& guid) {
  const std::string t = Trim(text);
  // Only the braced 8-4-4-4-12 form is accepted: 38 characters in all, with the dashes at
  // positions 9, 14, 19 and 24.
  if (t.size() != 38 || t.front() != '{' || t.back() != '}') return false;
  std::string out = t;
  for (std::size_t i = 1; i < 37; ++i) {
    const char c = t[i];
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (c != '-') return false;
    } else if (std::isxdigit(static_cast<unsigned char>(c))) {
      // The hexadecimal digits are stored in upper case, so two spellings of the same GUID give
      // one text.
      out[i] = UpperChar(c);
    } else {
      return false;
    }
  }
  guid = out;
  return true;
}

// ---------------------------------------------------------------- document

void IniDocument::Clear() {
  bom_ = false;
  preamble_.clear();
  sections_.clear();
  damaged_ = 0;
  firstDamaged_ = 0;
}

void IniDocument::Parse(const std::string& bytes) {
  Clear();
  std::size_t pos = 0;
  // A UTF-8 byte order mark is remembered and written back by Serialize, not kept as part of the
  // first line.
  if (bytes.compare(0, 3, kBom) == 0) {
    bom_ = true;
    pos = 3;
  }
  int lineNo = 0;
  auto damaged = [&]() {
    // The line number of the first damaged line is recorded only at the first damage; later ones
    // just raise the count.
    if (damaged_++ == 0) firstDamaged_ = lineNo;
  };
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = end;
    // Lines may end in LF or CRLF; the CR is dropped here, and Serialize ends every line with
    // CRLF.
    if (stop > pos && bytes[stop - 1] == '\r') --stop;
    ++lineNo;
    Line line;
    line.Raw = bytes.substr(pos, stop - pos);
    pos = next;

    // Damaged lines and comments stay where they appeared, either before the first section or in
    // the current one, so a save writes them back unchanged.
    std::vector<Line>& into = sections_.empty() ? preamble_ : sections_.back().Lines;
    if (line.Raw.size() > kIniMaxLineLength || HasControl(line.Raw)) {
      damaged();
      into.push_back(std::move(line));
      continue;
    }
    const std::string t = Trim(line.Raw);
    if (t.empty() || t[0] == ';' || t[0] == '#') {
      into.push_back(std::move(line));
      continue;
    }
    if (t[0] == '[') {
      Section s;
      // The raw header line is kept so the section is written back exactly as read; the name is
      // the trimmed text up to the first ']', and text after it is ignored.
      s.Header = line.Raw;
      const std::size_t close = t.find(']');
      if (close == std::string::npos) {
        // Keys under a broken header belong to no section anyone can name:
        // they are kept, not read.
        damaged();
        s.Readable = false;
      } else {
        s.Name = Trim(t.substr(1, close - 1));
      }
      sections_.push_back(std::move(s));
      continue;
    }
    if (sections_.empty()) {
      damaged();  // a key before the first section
      preamble_.push_back(std::move(line));
      continue;
    }
    Section& sec = sections_.back();
    if (!sec.Readable) {
      sec.Lines.push_back(std::move(line));
      continue;
    }
    const std::size_t eq = line.Raw.find('=');
    // A line with no '=' or with only blanks before it has no key and is kept as a damaged line.
    std::string key = eq == std::string::npos ? std::string() : Trim(line.Raw.substr(0, eq));
    if (key.empty()) {
      damaged();
      sec.Lines.push_back(std::move(line));
      continue;
    }
    line.Entry = true;
    line.Key = std::move(key);
    // The value is everything after the first '=', so a value may itself contain '='.
    line.Value = DecodeValue(line.Raw.substr(eq + 1));
    sec.Lines.push_back(std::move(line));
  }
}

std::string IniDocument::Serialize() const {
  std::string out;
  if (bom_) out += kBom;
  for (const Line& l : preamble_) out += l.Raw + "\r\n";
  for (const Section& s : sections_) {
    // Erased sections are dropped with their header; Set may revive one before the document is
    // serialized.
    if (s.Erased) continue;
    out += s.Header + "\r\n";
    for (const Line& l : s.Lines) out += l.Raw + "\r\n";
  }
  return out;
}

IniDocument::Section* IniDocument::FindSection(const std::string& name) {
  for (Section& s : sections_)
    if (s.Live() && SameText(s.Name, name)) return &s;
  return nullptr;
}

const IniDocument::Line* IniDocument::FindLine(const std::string& section,
                                                 const std::string& key) const {
  for (const Section& s : sections_) {
    if (!s.Live() || !SameText(s.Name, section)) continue;
    // The first matching key in the first section with that name wins, which is also the value
    // Values reports for the key.
    for (const Line& l : s.Lines)
      if (l.Entry && SameText(l.Key, key)) return &l;
  }
  return nullptr;
}

bool IniDocument::SectionExists(const std::string& section) const {
  for (const Section& s : sections_)
    if (s.Live() && SameText(s.Name, section)) return true;
  return false;
}

bool IniDocument::ValueExists(const std::string& section, const std::string& key) const {
  return FindLine(section, key) != nullptr;
}

bool IniDocument::Find(const std::string& section, const std::string& key,
                        std::string& value) const {
  const Line* l = FindLine(section, key);
  if (!l) return false;
  value = l->Value;
  return true;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> out;
  for (const Section& s : sections_) {
    if (!s.Live()) continue;
    bool seen = false;
    // A section name that appears more than once is listed once, spelled as it first appears.
    for (const std::string& n : out) seen = seen || SameText(n, s.Name);
    if (!seen) out.push_back(s.Name);
  }
  return out;
}

std::vector<std::string> IniDocument::Keys(const std::string& section) const {
  std::vector<std::string> out;
  for (const auto& kv : Values(section)) out.push_back(kv.first);
  return out;
}

std::vector<std::pair<std::string, std::string>> IniDocument::Values(
    const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Section& s : sections_) {
    if (!s.Live() || !SameText(s.Name, section)) continue;
    for (const Line& l : s.Lines) {
      if (!l.Entry) continue;
      bool seen = false;
      // Repeated keys, and keys spread over repeated sections of one name, are listed once with
      // the value of the first.
      for (const auto& kv : out) seen = seen || SameText(kv.first, l.Key);
      if (!seen) out.emplace_back(l.Key, l.Value);
    }
  }
  return out;
}

void IniDocument::Set(const std::string& section, const std::string& key,
                       const std::string& value) {
  for (Section& s : sections_) {
    if (!s.Live() || !SameText(s.Name, section)) continue;
    for (Line& l : s.Lines) {
      if (l.Entry && SameText(l.Key, key)) {
        // An existing key is rewritten in place and keeps its own spelling of the key; only the
        // first match changes, so later duplicates stay as they are.
        l.Raw = l.Key + "=" + EncodeValue(value);
        l.Value = value;
        return;
      }
    }
  }
  Line line;
  line.Entry = true;
  line.Key = key;
  line.Value = value;
  line.Raw = key + "=" + EncodeValue(value);
  Section* sec = FindSection(section);
  if (!sec) {
    // A section erased and written again (a list being saved) keeps its
    // place; a new section goes at the end of the file.
    for (Section& s : sections_) {
      if (s.Erased && SameText(s.Name, section)) {
        s.Erased = false;
        sec = &s;
        break;
      }
    }
  }
  if (!sec) {
    Section s;
    s.Name = section;
    s.Header = "[" + section + "]";
    sections_.push_back(std::move(s));
    sec = &sections_.back();
  }
  // After the section's last entry, so blank lines and comments before the
  // next section stay where they are; in a section without entries, after
  // its last non-blank line.
  std::size_t at = sec->Lines.size();
  while (at > 0 && !sec->Lines[at - 1].Entry) --at;
  if (at == 0) {
    at = sec->Lines.size();
    while (at > 0 && Trim(sec->Lines[at - 1].Raw).empty()) --at;
  }
  sec->Lines.insert(sec->Lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::Delete(const std::string& section, const std::string& key) {
  for (Section& s : sections_) {
    if (!s.Live() || !SameText(s.Name, section)) continue;
    // Every matching key in every section of that name is removed, duplicates included.
    std::erase_if(s.Lines, [&](const Line& l) { return l.Entry && SameText(l.Key, key); });
  }
}

void IniDocument::Erase(const std::string& section) {
  for (Section& s : sections_) {
    if (!s.Live() || !SameText(s.Name, section)) continue;
    s.Erased = true;
    // The lines are cleared at once so the section reads as empty, and Set can revive the section
    // in its old place.
    s.Lines.clear();
  }
}

bool IniDocument::CheckSectionName(const std::string& section, std::string& error) {
  if (section.empty() || HasControl(section) || section.find('\t') != std::string::npos ||
      section.find(']') != std::string::npos || Trim(section) != section ||
      section.size() > kIniMaxLineLength - 2) {
    error = "Invalid settings section name \"" + section + "\".";
    return false;
  }
  return true;
}

bool IniDocument::CheckKeyName(const std::string& key, std::string& error) {
  if (key.empty() || HasControl(key) || key.find('=') != std::string::npos ||
      Trim(key) != key || key[0] == '[' || key[0] == ';' || key[0] == '#' ||
      key.size() > kIniMaxLineLength - 1) {
    error = "Invalid settings key name \"" + key + "\".";
    return false;
  }
  return true;
}

bool IniDocument::CheckValue(const std::string& key, const std::string& value,
                              std::string& error) {
  if (HasControl(value)) {
    error = "The value of settings key \"" + key + "\" contains a line break or control character.";
    return false;
  }
  // The length is measured as it will be written, quotes added by EncodeValue included, so a value
  // that fits here is never read back as a damaged line.
  if (key.size() + 1 + EncodeValue(value).size() > kIniMaxLineLength) {
    error = "The value of settings key \"" + key + "\" is too long.";
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- accessors

bool CustomIniFile::Fail(const std::string& routine, const std::string& message,
                          std::string* error) {
  // The message is logged, kept as the last error and copied to the caller when a pointer is
  // given.
  lastError_ = message;
  if (error) *error = message;
  WriteLogEntry(routine, message, 0);
  return false;
}

void CustomIniFile::Succeed(std::string* error) {
  lastError_.clear();
  if (error) error->clear();
}

bool CustomIniFile::ReadBool(const std::string& section, const std::string& key, bool def) {
  std::string v;
  // A key that is missing falls back to the default, but a text that is present and not a true
  // word reads as false rather than as the default.
  if (!TryReadString(section, key, v)) return def;
  return IniStrToBool(v);
}

bool CustomIniFile::WriteBool(const std::string& section, const std::string& key, bool value,
                               std::string* error) {
  return WriteString(section, key, BoolToIniStr(value), error);
}

int CustomIniFile::ReadInteger(const std::string& section, const std::string& key, int def) {
  std::string v;
  int n = 0;
  // An entry that is present but no integer (IniStrToInt fails) also gives the default.
  if (!TryReadString(section, key, v) || !IniStrToInt(v, n)) return def;
  return n;
}

bool CustomIniFile::WriteInteger(const std::string& section, const std::string& key, int value,
                                  std::string* error) {
  return WriteString(section, key, std::to_string(value), error);
}

ColorValue CustomIniFile::ReadColor(const std::string& section, const std::string& key, ColorValue def) {
  std::string v;
  ColorValue c = def;
  // An unreadable colour text gives the default, not a partly parsed colour.
  if (!TryReadString(section, key, v) || !StringToColor(v, c)) return def;
  return c;
}

bool CustomIniFile::WriteColor(const std::string& section, const std::string& key, ColorValue value,
                                std::string* error) {
  return WriteString(section, key, ColorToString(value), error);
}

std::string CustomIniFile::ReadGuid(const std::string& section, const std::string& key,
                                     const std::string& def) {
  std::string v;
  std::string g;
  if (!TryReadString(section, key, v) || !IniStrToGuid(v, g)) return def;
  return g;
}

bool CustomIniFile::WriteGuid(const std::string& section, const std::string& key,
                               const std::string& guid, std::string* error) {
  std::string g;
  // The GUID is checked and normalised to upper case before writing; an invalid one fails without
  // touching the file.
  if (!IniStrToGuid(guid, g))
    return Fail("TqdIniFile.WriteGuid", "\"" + guid + "\" is not a valid GUID.", error);
  return WriteString(section, key, g, error);
}

WindowState CustomIniFile::ReadFormState(const std::string& section, const std::string& key,
                                           WindowState def) {
  std::string v;
  WindowState s = def;
  if (!TryReadString(section, key, v) || !IniStrToWindowState(v, s)) return def;
  // A stored wsMinimized reads as wsNormal, matching what WriteFormState stores.
  return s == WindowState::wsMinimized ? WindowState::wsNormal : s;
}

bool CustomIniFile::WriteFormState(const std::string& section, const std::string& key,
                                    WindowState value, std::string* error) {
  // The main window is never restored minimized.
  if (value == WindowState::wsMinimized) value = WindowState::wsNormal;
  return WriteString(section, key, WindowStateToIniStr(value), error);
}

WindowState CustomIniFile::ReadChildFormState(const std::string& section,
                                                const std::string& key, WindowState def) {
  std::string v;
  int n = 0;
  if (!TryReadString(section, key, v) || !IniStrToInt(v, n)) return def;
  // Child windows are stored as numbers: 1 reads as minimized, 2 as maximized, and any other
  // integer as normal.
  if (n == 1) return WindowState::wsMinimized;
  if (n == 2) return WindowState::wsMaximized;
  return WindowState::wsNormal;
}

bool CustomIniFile::WriteChildFormState(const std::string& section, const std::string& key,
                                         WindowState value, std::string* error) {
  return WriteInteger(section, key, static_cast<int>(value), error);
}

// IniFile

IniFile::IniFile(const std::string& fileName) : CustomIniFile(fileName) {}

std::string IniFile::FileName() const {
  // An editor following the default asks SettingsFileName at every call, so a later
  // SetSettingsFileName takes effect immediately.
  return followDefault_ ? SettingsFileName() : fileName_;
}

IniDocument IniFile::Load() {
  IniDocument doc;
  std::string error;
  // A read error is logged and an empty document is returned, so every read falls back to its
  // default.
  if (!LoadDocument(FileName(), doc, error)) Fail("TqdIniFile", error, nullptr);
  return doc;
}

template <class F>
bool IniFile::Modify(const char* routine, F change, std::string* error) {
  const std::string path = FileName();
  IniDocument doc;
  std::string message;
  if (!LoadDocument(path, doc, message)) return Fail(routine, message, error);
  // The text before and after the change is compared so an edit that changes nothing does not
  // rewrite the file.
  const std::string before = doc.Serialize();
  change(doc);
  const std::string after = doc.Serialize();
  // No write happens for an unchanged document when the file exists, or when the result is empty:
  // deleting a key from a missing file does not create an empty file. An unchanged but non-empty
  // document with no file behind it is still written.
  if (after == before && (FileExists(path) || after.empty())) {
    Succeed(error);
    return true;
  }
  // The new text is written through WriteFileAtomic.
  if (!WriteFileAtomic(path, after, message))
    return Fail(routine, "Unable to write the settings file: " + message, error);
  Succeed(error);
  return true;
}

bool IniFile::TryReadString(const std::string& section, const std::string& key,
                               std::string& value) {
  if (!Load().Find(section, key, value)) return false;
  // Values read through IniFile are cut to kIniMaxReadLength characters.
  if (value.size() > kIniMaxReadLength) value.resize(kIniMaxReadLength);
  return true;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                   const std::string& def) {
  std::string v;
  return TryReadString(section, key, v) ? v : def;
}

bool IniFile::WriteString(const std::string& section, const std::string& key,
                             const std::string& value, std::string* error) {
  std::string message;
  // Names and value are checked before the file is loaded, so an invalid write never touches the
  // file.
  if (!IniDocument::CheckSectionName(section, message) ||
      !IniDocument::CheckKeyName(key, message) ||
      !IniDocument::CheckValue(key, value, message))
    return Fail("TqdIniFile.WriteString", message, error);
  return Modify(
      "TqdIniFile.WriteString", [&](IniDocument& doc) { doc.Set(section, key, value); }, error);
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key,
                           std::string* error) {
  return Modify(
      "TqdIniFile.DeleteKey", [&](IniDocument& doc) { doc.Delete(section, key); }, error);
}

bool IniFile::EraseSection(const std::string& section, std::string* error) {
  return Modify(
      "TqdIniFile.EraseSection", [&](IniDocument& doc) { doc.Erase(section); }, error);
}

bool IniFile::SectionExists(const std::string& section) {
  return Load().SectionExists(section);
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) {
  return Load().ValueExists(section, key);
}

std::vector<std::string> IniFile::ReadSections() { return Load().Sections(); }

std::vector<std::string> IniFile::ReadSection(const std::string& section) {
  return Load().Keys(section);
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(
    const std::string& section) {
  return Load().Values(section);
}

// MemIniFile

MemIniFile::MemIniFile(const std::string& fileName) : CustomIniFile(fileName) {
  // A load error is logged and kept in loadError_; the object starts from an empty document.
  if (!LoadDocument(fileName_, doc_, loadError_)) Fail("TqdMemIniFile", loadError_, nullptr);
}

bool MemIniFile::TryReadString(const std::string& section, const std::string& key,
                                  std::string& value) {
  return doc_.Find(section, key, value);
}

std::string MemIniFile::ReadString(const std::string& section, const std::string& key,
                                      const std::string& def) {
  std::string v;
  return doc_.Find(section, key, v) ? v : def;
}

bool MemIniFile::WriteString(const std::string& section, const std::string& key,
                                const std::string& value, std::string* error) {
  std::string message;
  if (!IniDocument::CheckSectionName(section, message) ||
      !IniDocument::CheckKeyName(key, message) ||
      !IniDocument::CheckValue(key, value, message))
    return Fail("TqdMemIniFile.WriteString", message, error);
  doc_.Set(section, key, value);
  // Every accepted change is also logged so UpdateFile can replay it onto the file as it is then.
  changes_.push_back({Change::Set, section, key, value});
  Succeed(error);
  return true;
}

bool MemIniFile::DeleteKey(const std::string& section, const std::string& key,
                              std::string* error) {
  doc_.Delete(section, key);
  changes_.push_back({Change::Delete, section, key, {}});
  Succeed(error);
  return true;
}

bool MemIniFile::EraseSection(const std::string& section, std::string* error) {
  doc_.Erase(section);
  changes_.push_back({Change::Erase, section, {}, {}});
  Succeed(error);
  return true;
}

bool MemIniFile::SectionExists(const std::string& section) {
  return doc_.SectionExists(section);
}

bool MemIniFile::ValueExists(const std::string& section, const std::string& key) {
  return doc_.ValueExists(section, key);
}

std::vector<std::string> MemIniFile::ReadSections() { return doc_.Sections(); }

std::vector<std::string> MemIniFile::ReadSection(const std::string& section) {
  return doc_.Keys(section);
}

std::vector<std::pair<std::string, std::string>> MemIniFile::ReadSectionValues(
    const std::string& section) {
  return doc_.Values(section);
}

bool MemIniFile::UpdateFile(std::string& error) {
  // With no changes logged, nothing is loaded or written, and the call succeeds.
  if (changes_.empty()) {
    Succeed(&error);
    return true;
  }
  // Another program may have written the file since it was loaded: apply
  // only this copy's changes to the file as it is now.
  IniDocument current;
  std::string message;
  // Reloads the file as it is now.
  if (!LoadDocument(fileName_, current, message))
    return Fail("TqdMemIniFile.UpdateFile", message, &error);
  // Changes are replayed in the order they were made, so a Set after an Erase of the same section
  // ends with that key in the revived section.
  for (const Change& c : changes_) {
    switch (c.What) {
      case Change::Set:
        current.Set(c.Section, c.Key, c.Value);
        break;
      case Change::Delete:
        current.Delete(c.Section, c.Key);
        break;
      case Change::Erase:
        current.Erase(c.Section);
        break;
    }
  }
  // On a failed write the change log is kept, so a later UpdateFile can try again with the same
  // changes.
  if (!WriteFileAtomic(fileName_, current.Serialize(), message))
    return Fail("TqdMemIniFile.UpdateFile", "Unable to write the settings file: " + message,
                &error);
  // The copy now matches the file as written, including other programs' changes, and the log
  // starts empty.
  doc_ = std::move(current);
  changes_.clear();
  loadError_.clear();
  Succeed(&error);
  return true;
}

// IniEditor

IniEditor::IniEditor() : IniFile(std::string()) { followDefault_ = true; }

IniEditor::IniEditor(const std::string& fileName) : IniFile(fileName) {}

void IniEditor::SetFileName(const std::string& fileName) {
  fileName_ = fileName;
  // An empty name switches back to following the current settings file name.
  followDefault_ = fileName.empty();
}

bool IniEditor::WriteString(const std::string& section, const std::string& key,
                             const std::string& value, std::string* error) {
  // Writing an empty string removes the key, so it reads back as the default.
  if (value.empty()) return DeleteKey(section, key, error);
  return IniFile::WriteString(section, key, value, error);
}

// ---------------------------------------------------------------- numbered keys

std::vector<int> NumberedKeyIndexes(CustomIniFile& ini, const std::string& section,
                                     const std::vector<std::string>& stems, int count,
                                     const std::function<std::string(const std::string&, int)>& keyName,
                                     int* numbered) {
  std::set<int> below;
  std::set<int> all;
  for (const std::string& key : ini.ReadSection(section)) {
    for (const std::string& stem : stems) {
      // A key qualifies only with one to nine characters after the stem, so std::stoi below cannot
      // overflow an int.
      if (key.size() <= stem.size() || key.size() > stem.size() + 9) continue;
      if (!StartsWithText(key, stem)) continue;
      const std::string digits = key.substr(stem.size());
      if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        continue;
      }
      const int i = std::stoi(digits);
      // Only the key the list reads for that number counts ("Name007" is not
      // the key of number 7).
      if (!SameText(key, keyName(stem, i))) continue;
      all.insert(i);
      // all counts every distinct number found across all stems; below keeps those under count,
      // ascending and without duplicates because both are sets.
      if (i < count) below.insert(i);
    }
  }
  if (numbered) *numbered = static_cast<int>(all.size());
  return std::vector<int>(below.begin(), below.end());
}

}  // namespace tolvane
