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

class TqdZUDAudit;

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
struct TTemplateRec {
  unsigned char TmpltName[31];  // length byte + up to 30 characters
  unsigned char TxnSet[4];      // transaction type set, bit n = type n
  unsigned char StsSet[5];      // status set, bit n = status n (bit n in byte n div 8)
  unsigned char ChannelSet[2];  // channel set, bit n = channel n
  unsigned char ViewName[31];   // length byte + up to 30 characters, e.g. "rvDefault"
  unsigned char MaskName[21];   // length byte + up to 20 characters, or empty

  std::string Name() const;
  std::string View() const;
  std::string Mask() const;
  TAdtFilterSets Sets() const;
  // Texts longer than their field are cut to it.
  void SetName(const std::string& name);
  void SetView(const std::string& view);
  void SetMask(const std::string& mask);
  void SetSets(const TAdtFilterSets& sets);
};
#pragma pack(pop)
static_assert(sizeof(TTemplateRec) == kTmpltRecSize, "template record must be 94 bytes");
static_assert(offsetof(TTemplateRec, TmpltName) == 0 && offsetof(TTemplateRec, TxnSet) == 31 &&
                  offsetof(TTemplateRec, StsSet) == 35 &&
                  offsetof(TTemplateRec, ChannelSet) == 40 &&
                  offsetof(TTemplateRec, ViewName) == 42 && offsetof(TTemplateRec, MaskName) == 73,
              "template record layout");

// A zeroed record with the given contents.
TTemplateRec MakeTemplateRec(const std::string& name, const TAdtFilterSets& sets,
                             const std::string& viewName, const std::string& maskName);
// The record as stored: every text field's characters beyond its length zero,
// a length byte above the field's width taken as the width.
TTemplateRec NormalizedTemplateRec(const TTemplateRec& rec);

using TTemplateList = std::vector<TTemplateRec>;

// The program's template list: loaded at start-up, read by every audit report
// window, written back after every change.
extern TTemplateList TemplateList;

// Path of the template file in a data folder (the folder of the settings file).
std::string TemplateFilePath(const std::string& dataFolder);

// True when `a` sorts before `b`: name without regard to case, then view name.
bool fTemplateLess(const TTemplateRec& a, const TTemplateRec& b);
void pSortTemplates(TTemplateList& list);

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
bool pLoadTemplateArray(TTemplateList& list, const std::string& dataFolder, std::string& msg,
                        bool* damaged = nullptr, const TqdZUDAudit* events = nullptr,
                        bool rewriteV1 = true);
// The same for the program's TemplateList.
bool pLoadTemplateArray(const std::string& dataFolder, std::string& msg);

// Writes `list` to "qdAudit.afb" of `dataFolder` (header of version 2, then
// every record as 94 bytes), through a temporary file that replaces the old
// one, so a failed save leaves the old file as it was. `msg` gets
// "n records written." or the failure text; the diagnostic entries are written
// here; a window shows kTmpltSaveWarning + msg on failure.
bool fSaveTemplateArray(const TTemplateList& list, const std::string& dataFolder, std::string& msg,
                        const TqdZUDAudit* events = nullptr);
bool fSaveTemplateArray(const std::string& dataFolder, std::string& msg);

// The bytes of a template file holding `list` (version 2).
std::string fTemplateFileBytes(const TTemplateList& list);
// Decodes the bytes of a template file into `list` (replaced); the rules and
// texts of pLoadTemplateArray, without any file access or diagnostic entry.
// `convertedV1` is set for a version 1 file.
bool fDecodeTemplateFile(const std::string& bytes, const std::string& path, TTemplateList& list,
                         std::string& msg, bool& damaged, bool& convertedV1);

// ---------------------------------------------------------------------------
// The list

// The name of a new template: 1..30 characters and not the name of a template
// in `list` (without regard to case). False with the refusal text (shown as
// an information message).
bool fValidTemplateName(const TTemplateList& list, const std::string& name, std::string& msg);
bool fValidTemplateName(const std::string& name, std::string& msg);

// Index of the template named `name` (without regard to case); -1 when none.
int fFindTemplate(const TTemplateList& list, const std::string& name);
int fFindTemplate(const std::string& name);

// Inserts the record and sorts the list. Refused when its name fails
// fValidTemplateName. `msg`: "Insertion at index n successful." (n = its
// index after sorting) or the refusal.
bool fInsertTemplate(TTemplateList& list, const TTemplateRec& rec, std::string& msg);
bool fInsertTemplate(const TTemplateRec& rec, std::string& msg);
// Replaces record `index` (0-based) and sorts the list. Refused for an index
// outside the list, and for a name that is empty, longer than 30 characters
// or that of another template. `msg`: "Edit at index n successful." (n = its
// index after sorting) or the refusal.
bool fEditTemplate(TTemplateList& list, int index, const TTemplateRec& rec, std::string& msg);
bool fEditTemplate(int index, const TTemplateRec& rec, std::string& msg);
// Deletes record `index`. The last remaining record cannot be deleted.
// `msg`: "Deletion at index n successful." or the refusal.
bool fDeleteTemplate(TTemplateList& list, int index, std::string& msg);
bool fDeleteTemplate(int index, std::string& msg);

// ---------------------------------------------------------------------------
// Texts of the maintenance window and the report windows

inline constexpr const char* kTmpltMaintCaption = "Report Template Maintenance";
inline constexpr const char* kTmpltSaveWarning =
    "Could not save the template information to file.\r\n";
inline constexpr const char* kLastTemplateMsg =
    "You cannot delete the last remaining record.\r\n"
    "The template database must contain at least one record.";

// The view-only group of the maintenance window for one template.
struct TTemplateDetails {
  std::vector<std::string> TxnTypes;     // sorted names
  std::vector<std::string> StatusTypes;  // sorted names
  std::string Channels;                  // "1,2,5"
  std::string DataView;
  std::string CartMask;
};
TTemplateDetails fTemplateDetails(const TTemplateRec& rec);

}  // namespace tolvane
