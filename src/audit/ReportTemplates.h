// Report templates: named, saved combinations of the three audit filter sets,
// a data view name and a cart mask name. The 94-byte record, the template file
// "qdAudit.afb" in the data folder, the process-wide sorted list and its
// maintenance operations (name check, insert, edit, delete, find).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "audit/TransactionFilters.h"

namespace tolvane {

class AuditFile;

inline constexpr const char* kTemplateFileName = "qdAudit.afb";
inline constexpr std::size_t kTmpltRecSize = 94;
inline constexpr std::size_t kTmpltRecSizeV1 = 93;
inline constexpr std::size_t kTmpltHeaderSize = 260;
inline constexpr int32_t kTmpltFileVersion = 2;
inline constexpr int kTmpltNameLen = 30;  // characters of TmpltName and ViewName
inline constexpr int kTmpltMaskLen = 20;  // characters of MaskName

// One template, 94 bytes, the same layout in memory and in the file. Texts are
// short strings: a length byte followed by the characters (Windows-1252),
// the rest of the field zero. Integers are little-endian in the file; use the
// accessors, which read and write them byte by byte.
#pragma pack(push, 1)
struct ReportTemplate {
  unsigned char TmpltName[31];  // length byte + up to 30 characters
  unsigned char TxnSet[4];      // transaction type set, bit n = type n
  unsigned char StsSet[5];      // status set, bit n = status n (bit n in byte n div 8)
  unsigned char ChannelSet[2];  // channel set, bit n = channel n
  unsigned char ViewName[31];   // length byte + up to 30 characters, e.g. "rvDefault"
  unsigned char MaskName[21];   // length byte + up to 20 characters, or empty

  std::string Name() const;
  std::string View() const;
  std::string Mask() const;
  TransactionFilterSets Sets() const;
  // Texts longer than their field are cut to it.
  void SetName(const std::string& name);
  void SetView(const std::string& view);
  void SetMask(const std::string& mask);
  void SetSets(const TransactionFilterSets& sets);
};
#pragma pack(pop)
static_assert(sizeof(ReportTemplate) == kTmpltRecSize, "template record must be 94 bytes");
static_assert(offsetof(ReportTemplate, TmpltName) == 0 && offsetof(ReportTemplate, TxnSet) == 31 &&
                  offsetof(ReportTemplate, StsSet) == 35 &&
                  offsetof(ReportTemplate, ChannelSet) == 40 &&
                  offsetof(ReportTemplate, ViewName) == 42 && offsetof(ReportTemplate, MaskName) == 73,
              "template record layout");

// A zeroed record with the given contents.
ReportTemplate MakeTemplateRec(const std::string& name, const TransactionFilterSets& sets,
                             const std::string& viewName, const std::string& maskName);
// The record as stored: every text field's characters beyond its length zero,
// a length byte above the field's width taken as the width.
ReportTemplate NormalizedTemplateRec(const ReportTemplate& rec);

using ReportTemplateList = std::vector<ReportTemplate>;

// The program's template list: loaded at start-up, read by every audit report
// window, written back after every change.
extern ReportTemplateList TemplateList;

// Path of the template file in a data folder (the folder of the settings file).
std::string TemplateFilePath(const std::string& dataFolder);

// True when `a` sorts before `b`: name without regard to case, then view name.
bool TemplateLess(const ReportTemplate& a, const ReportTemplate& b);
void SortTemplates(ReportTemplateList& list);

// ---------------------------------------------------------------------------
// The file

// Loads "qdAudit.afb" of `dataFolder` into `list`, sorted. Version 2 is read
// as it is; version 1 (93-byte records) is converted and the file rewritten
// as version 2 (unless `rewriteV1` is false: a read-only caller such as the
// command-line tool converts in memory only). A file whose size is not
// header + whole records loads the whole records and sets `*damaged` (the
// cut-off bytes are reported in the message and the diagnostic log); the
// result is then true. False, with the list left as it was, when the file
// does not exist ("Template file ... does not exist."), is empty, has no
// complete header or has another version. `msg` gets the result text; the
// diagnostic entries are written here. `events` (optional) receives the
// template load notifications.
bool LoadTemplateArray(ReportTemplateList& list, const std::string& dataFolder, std::string& msg,
                        bool* damaged = nullptr, const AuditFile* events = nullptr,
                        bool rewriteV1 = true);
// The same for the program's TemplateList.
bool LoadTemplateArray(const std::string& dataFolder, std::string& msg);

// Writes `list` to "qdAudit.afb" of `dataFolder` (header of version 2, then
// every record as 94 bytes), through a temporary file that replaces the old
// one, so a failed save leaves the old file as it was. `msg` gets
// "n records written." or the failure text; the diagnostic entries are written
// here; a window shows kTmpltSaveWarning + msg on failure.
bool SaveTemplateArray(const ReportTemplateList& list, const std::string& dataFolder, std::string& msg,
                        const AuditFile* events = nullptr);
bool SaveTemplateArray(const std::string& dataFolder, std::string& msg);

// The bytes of a template file holding `list` (version 2).
std::string TemplateFileBytes(const ReportTemplateList& list);
// Decodes the bytes of a template file into `list` (replaced); the rules and
// texts of LoadTemplateArray, without any file access or diagnostic entry.
// `convertedV1` is set for a version 1 file.
bool DecodeTemplateFile(const std::string& bytes, const std::string& path, ReportTemplateList& list,
                         std::string& msg, bool& damaged, bool& convertedV1);

// ---------------------------------------------------------------------------
// The list

// The name of a new template: 1..30 characters and not the name of a template
// in `list` (without regard to case). False with the refusal text (shown as
// an information message).
bool ValidTemplateName(const ReportTemplateList& list, const std::string& name, std::string& msg);
bool ValidTemplateName(const std::string& name, std::string& msg);

// Index of the template named `name` (without regard to case); -1 when none.
int FindTemplate(const ReportTemplateList& list, const std::string& name);
int FindTemplate(const std::string& name);

// Inserts the record and sorts the list. Refused when its name fails
// ValidTemplateName. `msg`: "Insertion at index n successful." (n = its
// index after sorting) or the refusal.
bool InsertTemplate(ReportTemplateList& list, const ReportTemplate& rec, std::string& msg);
bool InsertTemplate(const ReportTemplate& rec, std::string& msg);
// Replaces record `index` (0-based) and sorts the list. Refused for an index
// outside the list, and for a name that is empty, longer than 30 characters
// or that of another template. `msg`: "Edit at index n successful." (n = its
// index after sorting) or the refusal.
bool EditTemplate(ReportTemplateList& list, int index, const ReportTemplate& rec, std::string& msg);
bool EditTemplate(int index, const ReportTemplate& rec, std::string& msg);
// Deletes record `index`. The last remaining record cannot be deleted.
// `msg`: "Deletion at index n successful." or the refusal.
bool DeleteTemplate(ReportTemplateList& list, int index, std::string& msg);
bool DeleteTemplate(int index, std::string& msg);

// ---------------------------------------------------------------------------
// Texts of the maintenance window and the report windows

inline constexpr const char* kTmpltMaintCaption = "Report Template Maintenance";
inline constexpr const char* kTmpltSaveWarning =
    "Could not save the template information to file.\r\n";
inline constexpr const char* kLastTemplateMsg =
    "You cannot delete the last remaining record.\r\n"
    "The template database must contain at least one record.";

// The view-only group of the maintenance window for one template.
struct TemplateDetails {
  std::vector<std::string> TxnTypes;     // sorted names
  std::vector<std::string> StatusTypes;  // sorted names
  std::string Channels;                  // "1,2,5"
  std::string DataView;
  std::string CartMask;
};
TemplateDetails TemplateDetailsOf(const ReportTemplate& rec);

}  // namespace tolvane
