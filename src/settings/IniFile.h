// Access to the settings file "Tolvane.ini": sections of "key=value" lines in
// Windows-1252 text with CR LF line ends (files with LF-only line ends are read
// as well).
//
// Three accessors share one parser and one set of value encodings:
//   IniFile    every read and write goes to the file at once;
//   MemIniFile the whole file is read when the object is created, reads and
//                 writes act on the memory copy, UpdateFile writes it back;
//   IniEditor    the accessor each window owns (`Ini`); direct like
//                 IniFile, and writing an empty string removes the key.
//
// Encodings: Booleans are written "True"/"False" and read true for "TRUE" or
// "YES" (any case) or exactly "1"; integers are decimal (a fraction is dropped
// on read, other text gives the default); colours are the toolkit's colour
// names or "$" + 8 hexadecimal digits (Colors.h); GUIDs are 38 characters in
// braces, upper case. Section and key names compare without regard to case.
// Blanks around "=" are ignored and one pair of matching quotes around a value
// is removed on read; so a value that starts or ends with a blank, or is itself
// surrounded by quotes, is written in double quotes and reads back unchanged.
//
// Rewrites keep everything they do not change: unknown sections and keys,
// comments (";" or "#"), blank lines and the order of all lines. Damaged lines
// (binary bytes, lines longer than kIniMaxLineLength, lines without "=" that
// are neither sections nor comments, keys before the first section, a section
// header without "]" and the lines under it) are not read as settings but are
// written back exactly as they were; loading such a file writes one diagnostic
// entry.
//
// Safe writing and two programs at once: every write of the file goes through
// WriteFileAtomic (temporary file in the same folder, then rename), so the file
// is always either the old or the new version. Every write first re-reads the
// file and applies only its own changes to what it finds there (MemIniFile
// replays the section erasures, key writes and key deletions made since it was
// loaded). Two programs writing at the same time therefore never corrupt the
// file; the last writer of a key or of an erased-and-rewritten section wins.
// A failed write leaves the old file as it was, returns false with the message
// and writes a diagnostic entry. A file that exists but cannot be read is never
// overwritten.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "settings/Colors.h"

namespace tolvane {

// ---------------------------------------------------------------- file name

// Full path of the settings file: "Tolvane.ini" in the program's data folder,
// or the file set by SetSettingsFileName (tests, the command-line tool's
// --settings).
std::string SettingsFileName();
// Overrides the settings file's path for the whole process; an empty path
// restores the data folder's "Tolvane.ini".
void SetSettingsFileName(const std::string& path);

// ---------------------------------------------------------------- encodings

inline constexpr std::size_t kIniMaxReadLength = 2047;   // direct accessors' ReadString limit
inline constexpr std::size_t kIniMaxLineLength = 65535;  // longer lines count as damaged

// "True" / "False".
const char* BoolToIniStr(bool value);
// True for "TRUE"/"YES" in any case or exactly "1"; everything else is false.
bool IniStrToBool(const std::string& text);
// Decimal integer with optional sign; a fraction ("12.9") is dropped. False
// when the text is not a number or is outside the int range.
bool IniStrToInt(const std::string& text, int& value);

// Window state of the main window ("wsNormal", "wsMaximized"; "wsMinimized" is
// read as normal) and of child windows (0 normal, 1 minimized, 2 maximized).
enum class WindowState { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
const char* WindowStateToIniStr(WindowState state);
// False when the text is none of the three names.
bool IniStrToWindowState(const std::string& text, WindowState& state);

// A GUID of the form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hexadecimal in
// any case); `guid` receives the upper-case form. False for any other text.
bool IniStrToGuid(const std::string& text, std::string& guid);

// ---------------------------------------------------------------- document

// The parsed file: every line kept, in order. Used by the accessors; public
// for the fuzz target and tests.
class IniDocument {
 public:
  // Parses file bytes (never fails; damaged lines are kept as they are).
  void Parse(const std::string& bytes);
  // The file bytes: every line followed by CR LF.
  std::string Serialize() const;

  // Number of damaged lines found by Parse, and the first one's line number (1-based).
  int DamagedLines() const { return damaged_; }
  int FirstDamagedLine() const { return firstDamaged_; }

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  // The value of the key (first occurrence), or false when it is absent.
  bool Find(const std::string& section, const std::string& key, std::string& value) const;
  // Section names in file order (each once); key names of a section; key/value pairs.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;
  std::vector<std::pair<std::string, std::string>> Values(const std::string& section) const;

  // Changes. Names and values must have passed CheckName / CheckValue.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  void Delete(const std::string& section, const std::string& key);
  void Erase(const std::string& section);
  void Clear();

  // False with a message when a section or key name cannot be stored
  // (empty key, line breaks or control bytes, "=" in a key, "]" in a section).
  static bool CheckSectionName(const std::string& section, std::string& error);
  static bool CheckKeyName(const std::string& key, std::string& error);
  // False with a message when a value cannot be stored (line breaks or other
  // control bytes except tab, or too long for one line).
  static bool CheckValue(const std::string& key, const std::string& value, std::string& error);

 private:
  struct Line {
    std::string Raw;    // the line as read or as written
    std::string Key;    // for entries of a readable section
    std::string Value;  // decoded value of an entry
    bool Entry = false;
  };
  struct Section {
    std::string Header;  // the header line as read
    std::string Name;
    bool Readable = true;  // false for the lines under a header without "]"
    bool Erased = false;   // erased: not written, revived in place when written again
    std::vector<Line> Lines;
    bool Live() const { return Readable && !Erased; }
  };
  Section* FindSection(const std::string& name);
  const Line* FindLine(const std::string& section, const std::string& key) const;

  bool bom_ = false;
  std::vector<Line> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  int damaged_ = 0;
  int firstDamaged_ = 0;
};

// ---------------------------------------------------------------- accessors

// What every accessor offers. Reads of absent keys, or of values of the wrong
// form, give the default. Writes return false with a message (also kept in
// LastError() and written to the diagnostic log) when the name or value cannot
// be stored or the file cannot be written.
class CustomIniFile {
 public:
  virtual ~CustomIniFile() = default;

  // The file this accessor reads and writes.
  virtual std::string FileName() const { return fileName_; }
  const std::string& LastError() const { return lastError_; }

  virtual std::string ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) = 0;
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value, std::string* error = nullptr) = 0;
  virtual bool DeleteKey(const std::string& section, const std::string& key,
                         std::string* error = nullptr) = 0;
  virtual bool EraseSection(const std::string& section, std::string* error = nullptr) = 0;
  virtual bool SectionExists(const std::string& section) = 0;
  virtual bool ValueExists(const std::string& section, const std::string& key) = 0;
  virtual std::vector<std::string> ReadSections() = 0;
  virtual std::vector<std::string> ReadSection(const std::string& section) = 0;
  virtual std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      const std::string& section) = 0;

  // Typed values, in the encodings above.
  bool ReadBool(const std::string& section, const std::string& key, bool def);
  bool WriteBool(const std::string& section, const std::string& key, bool value,
                 std::string* error = nullptr);
  int ReadInteger(const std::string& section, const std::string& key, int def);
  bool WriteInteger(const std::string& section, const std::string& key, int value,
                    std::string* error = nullptr);
  ColorValue ReadColor(const std::string& section, const std::string& key, ColorValue def);
  bool WriteColor(const std::string& section, const std::string& key, ColorValue value,
                  std::string* error = nullptr);
  // Upper-case GUID; `def` for an absent key or any other text.
  std::string ReadGuid(const std::string& section, const std::string& key, const std::string& def);
  bool WriteGuid(const std::string& section, const std::string& key, const std::string& guid,
                 std::string* error = nullptr);
  // Main window state by name; child window state as 0/1/2 (other numbers: normal).
  WindowState ReadFormState(const std::string& section, const std::string& key, WindowState def);
  bool WriteFormState(const std::string& section, const std::string& key, WindowState value,
                      std::string* error = nullptr);
  WindowState ReadChildFormState(const std::string& section, const std::string& key,
                                  WindowState def);
  bool WriteChildFormState(const std::string& section, const std::string& key, WindowState value,
                           std::string* error = nullptr);

 protected:
  explicit CustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  // The stored (decoded) value; false when the key is absent.
  virtual bool TryReadString(const std::string& section, const std::string& key,
                             std::string& value) = 0;
  // Records a failure: keeps it in LastError(), copies it to `error`, writes a
  // diagnostic entry; returns false.
  bool Fail(const std::string& routine, const std::string& message, std::string* error);
  void Succeed(std::string* error);

  std::string fileName_;
  std::string lastError_;
};

// Direct file access: each call reads the file; each change reads, changes
// and rewrites it. ReadString returns at most kIniMaxReadLength characters.
class IniFile : public CustomIniFile {
 public:
  explicit IniFile(const std::string& fileName);

  std::string FileName() const override;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error = nullptr) override;
  bool DeleteKey(const std::string& section, const std::string& key,
                 std::string* error = nullptr) override;
  bool EraseSection(const std::string& section, std::string* error = nullptr) override;
  bool SectionExists(const std::string& section) override;
  bool ValueExists(const std::string& section, const std::string& key) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSection(const std::string& section) override;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      const std::string& section) override;

 protected:
  bool TryReadString(const std::string& section, const std::string& key,
                     std::string& value) override;
  // The current file (empty when it does not exist or cannot be read).
  IniDocument Load();
  // Re-reads the file, applies `change` and writes the file atomically.
  template <class F>
  bool Modify(const char* routine, F change, std::string* error);

  bool followDefault_ = false;  // use SettingsFileName() at each call
};

// The whole file in memory. Reads and writes act on the copy; UpdateFile
// writes the copy's changes back to the file.
class MemIniFile : public CustomIniFile {
 public:
  explicit MemIniFile(const std::string& fileName);

  // False (with LoadError()) when the file exists but could not be read; the
  // copy then starts empty. UpdateFile re-reads the file in any case and
  // fails, leaving the file alone, while it still cannot be read.
  bool Loaded() const { return loadError_.empty(); }
  const std::string& LoadError() const { return loadError_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error = nullptr) override;
  bool DeleteKey(const std::string& section, const std::string& key,
                 std::string* error = nullptr) override;
  bool EraseSection(const std::string& section, std::string* error = nullptr) override;
  bool SectionExists(const std::string& section) override;
  bool ValueExists(const std::string& section, const std::string& key) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSection(const std::string& section) override;
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      const std::string& section) override;

  // Re-reads the file, applies the changes made since the copy was loaded (or
  // last updated) in the order they were made, and writes the result
  // atomically. The copy then holds the file as written. Nothing to write when
  // there are no changes.
  bool UpdateFile(std::string& error);
  bool Modified() const { return !changes_.empty(); }

 protected:
  bool TryReadString(const std::string& section, const std::string& key,
                     std::string& value) override;

 private:
  struct Change {
    enum Kind { Set, Delete, Erase } What;
    std::string Section, Key, Value;
  };
  IniDocument doc_;
  std::vector<Change> changes_;
  std::string loadError_;
};

// The accessor each window owns, named `Ini`. Direct file access like
// IniFile, with the rules windows rely on: ReadInt drops a fraction,
// ReadStr returns at most 2047 characters, writing an empty string removes the
// key. With no file name set it uses SettingsFileName() at each call.
class IniEditor : public IniFile {
 public:
  IniEditor();
  explicit IniEditor(const std::string& fileName);

  void SetFileName(const std::string& fileName);

  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   std::string* error = nullptr) override;

  // The names the windows use.
  bool ReadBool(const std::string& section, const std::string& key, bool def) {
    return CustomIniFile::ReadBool(section, key, def);
  }
  int ReadInt(const std::string& section, const std::string& key, int def) {
    return ReadInteger(section, key, def);
  }
  std::string ReadStr(const std::string& section, const std::string& key, const std::string& def) {
    return ReadString(section, key, def);
  }
  bool WriteBool(const std::string& section, const std::string& key, bool value,
                 std::string* error = nullptr) {
    return CustomIniFile::WriteBool(section, key, value, error);
  }
  bool WriteInt(const std::string& section, const std::string& key, int value,
                std::string* error = nullptr) {
    return WriteInteger(section, key, value, error);
  }
  bool WriteStr(const std::string& section, const std::string& key, const std::string& value,
                std::string* error = nullptr) {
    return WriteString(section, key, value, error);
  }
};

// ---------------------------------------------------------------- numbered keys

// A numbered key family of a list section ("StnName_00", "Name0", ...): the
// numbers i, 0 <= i < count, for which `section` holds the key
// `keyName(stem, i)` of at least one of `stems`, ascending. Only the keys the
// section holds are looked at, so a "Count" of any size costs no more than
// the section's own keys. `numbered` receives how many distinct numbers the
// section holds in all, also those not below `count`: when it differs from
// `count`, the count does not match the list.
std::vector<int> NumberedKeyIndexes(CustomIniFile& ini, const std::string& section,
                                     const std::vector<std::string>& stems, int count,
                                     const std::function<std::string(const std::string&, int)>& keyName,
                                     int* numbered = nullptr);

}  // namespace tolvane
