// `inventory show`: the inventory as CSV, in the file's order or sorted.
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "cli/CliCommon.h"
#include "cli/CliLoad.h"
#include "files/CartInventory.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// One CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
  // Text with none of comma, quote, CR or LF is returned as is, unquoted.
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // Each quote is doubled inside the quotes: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// Loads through LoadInventoryOrFail, optionally sorts the records in place, then prints them as
// CSV to standard output.
void RunInventoryShow(const std::string& path, const std::string& sort) {
  InventoryRecords recs;
  LoadInventoryOrFail(path, recs);
  // An empty --sort keeps the records in the file's order.
  if (!sort.empty()) {
    // The keys are the four names the --sort check accepts, so at() finds every value that reaches
    // here.
    static const std::map<std::string, InventorySort> kOrders = {{"cart", InventorySort::isCart},
                                                            {"desc", InventorySort::isDesc},
                                                            {"begdate", InventorySort::isBegDate},
                                                            {"enddate", InventorySort::isEndDate}};
    CartInventory inv;
    inv.SortInventory(recs, kOrders.at(sort), 0, false);
  }
  // Seven headings, one per field appended below, in the same order.
  PrintLine(std::cout, "Cart,Description,Log Length,Length,Aux Mark,Beg Date,End Date");
  for (const InventoryRecord& r : recs) {
    std::string line = CsvField(InvCart(r));
    line += ',' + CsvField(InvDescription(r));
    line += ',' + CsvField(InvLogLength(r));
    // Lengths and dates come from the inventory's own formatters and are written without CsvField
    // quoting.
    line += ',' + CartInventory::InvLengthText(r.Length, false);
    line += ',' + CartInventory::InvLengthText(r.AuxMark, false);
    line += ',' + CartInventory::InvDayText(r.BegDate);
    line += ',' + CartInventory::InvDayText(r.EndDate);
    PrintLine(std::cout, line);
  }
}

struct InventoryOptions {
  std::string path;
  std::string sort;
};

// Options live in a shared pointer so the callback can read them after parsing; --sort stays empty
// when not given.
static CommandRegistrar reg(30, [](CLI::App& app, Context&) {
  CLI::App* group = Group(app, "inventory", "Cart inventories");
  auto opts = std::make_shared<InventoryOptions>();
  CLI::App* show = group->add_subcommand("show", "The inventory as CSV");
  show->add_option("INV", opts->path, "Inventory file (CMINV??.DAT)")->required();
  show->add_option("--sort", opts->sort, "Sort order")
      ->check(CLI::IsMember({"cart", "desc", "begdate", "enddate"}));
  show->callback([opts]() { RunInventoryShow(opts->path, opts->sort); });
});

}  // namespace
}  // namespace tolvane::cli
