// `audit dump` (the plain-text export of an audit) and `audit decode`
// (switcher messages as readable text).
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "files/AuditFile.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

void RunAuditDump(const std::string& adt, const std::string& out, bool overwrite) {
  CheckOutputOrFail(out, {adt}, overwrite);
  // An empty audit is a day with no plays yet: the heading alone.
  CheckInputFile(adt, true);
  CheckInputKind(adt, FileKind::fkAudit);
  // The records are read a window at a time and their lines go to the output
  // file as they are made; the file is put in place whole by Commit, and not
  // at all when the audit turns out not to be one.
  constexpr std::size_t kWindow = 8192;
  constexpr std::size_t kPiece = 1 << 20;
  OutputFile file(out);
  std::string text;
  text.reserve(kPiece + kWindow * 256);
  AuditFile::AppendAuditTextHeading(text);
  AuditFile audit;
  std::string message;
  std::size_t count = 0;
  const bool ok = audit.LoadAuditWindows(
      adt, kWindow,
      [&](const AuditRecords& recs) {
        AuditFile::AppendAuditTextLines(recs, text);
        if (text.size() >= kPiece) {
          file.Write(text);
          text.clear();
        }
      },
      message, count);
  const int damaged = audit.LastDamagedRecord();
  if (!ok && damaged == 0) FailInput(adt, Cp1252ToUtf8(message));
  if (count == 0 && !(ok && FileSizeOf(adt) == 0)) {
    FailInput(adt, damaged > 0 ? "is not an audit file: its first record is damaged"
                               : "holds no audit record");
  }
  if (damaged > 0) WarnDamagedAudit(adt, damaged, count);
  file.Write(text);
  file.Commit();
  PrintLine(std::cout, message);
}

void RunAuditDecode(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) {
    PrintLine(std::cout, AuditFile::DecodeSwMsg(Utf8ToCp1252(m)));
  }
}

struct AuditToolOptions {
  std::string adt;
  std::string out;
  std::vector<std::string> messages;
  bool overwrite = false;
};

static CommandRegistrar reg(40, [](CLI::App& app, Context&) {
  CLI::App* group = Group(app, "audit", "Audit files");
  auto opts = std::make_shared<AuditToolOptions>();

  CLI::App* dump = group->add_subcommand("dump", "Write the audit's plain-text export");
  dump->add_option("ADT", opts->adt, "Audit file (an empty file is a day with no plays yet)")
      ->required();
  dump->add_option("-o", opts->out, "Output text file")->required();
  dump->add_flag("--overwrite", opts->overwrite, kOverwriteHelp);
  dump->callback([opts]() { RunAuditDump(opts->adt, opts->out, opts->overwrite); });

  CLI::App* decode = group->add_subcommand("decode", "Decode switcher messages");
  decode->add_option("MSG", opts->messages, "Switcher messages")->required();
  decode->callback([opts]() { RunAuditDecode(opts->messages); });
});

}  // namespace
}  // namespace tolvane::cli
