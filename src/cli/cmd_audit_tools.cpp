// `audit dump` (the plain-text export of an audit) and `audit decode`
// (switcher messages as readable text).
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "files/qdZUDAudit.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// Removes a temporary folder and its contents when it goes out of scope.
struct TScratchFolder {
  std::string path = MakeTempFolder("tolvane-cli-");
  ~TScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void RunAuditDump(const std::string& adt, const std::string& out) {
  TAdtRecs recs;
  const std::string message = LoadAuditOrFail(adt, recs);
  // The export is made aside and then put in place whole.
  TScratchFolder scratch;
  const std::string temp = JoinPath(scratch.path, "export.txt");
  TqdZUDAudit audit;
  if (!audit.ExportAuditText(recs, temp)) FailInput(out, "the audit text could not be written");
  std::string bytes;
  std::string error;
  if (!ReadFileBytes(temp, bytes, error)) FailInput(out, Cp1252ToUtf8(error));
  OutputFile file(out);
  file.Write(bytes);
  file.Commit();
  PrintLine(std::cout, message);
}

void RunAuditDecode(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) {
    PrintLine(std::cout, TqdZUDAudit::DecodeSwMsg(Utf8ToCp1252(m)));
  }
}

struct TAuditToolOptions {
  std::string adt;
  std::string out;
  std::vector<std::string> messages;
};

static CommandRegistrar reg(40, [](CLI::App& app, Context&) {
  CLI::App* group = Group(app, "audit", "Audit files");
  auto opts = std::make_shared<TAuditToolOptions>();

  CLI::App* dump = group->add_subcommand("dump", "Write the audit's plain-text export");
  dump->add_option("ADT", opts->adt, "Audit file")->required();
  dump->add_option("-o", opts->out, "Output text file")->required();
  dump->callback([opts]() { RunAuditDump(opts->adt, opts->out); });

  CLI::App* decode = group->add_subcommand("decode", "Decode switcher messages");
  decode->add_option("MSG", opts->messages, "Switcher messages")->required();
  decode->callback([opts]() { RunAuditDecode(opts->messages); });
});

}  // namespace
}  // namespace tolvane::cli
