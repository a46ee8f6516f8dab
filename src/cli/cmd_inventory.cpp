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
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

void RunInventoryShow(const std::string& path, const std::string& sort) {
  TInvRecs recs;
  LoadInventoryOrFail(path, recs);
  if (!sort.empty()) {
    static const std::map<std::string, TInvSort> kOrders = {{"cart", TInvSort::isCart},
                                                            {"desc", TInvSort::isDesc},
                                                            {"begdate", TInvSort::isBegDate},
                                                            {"enddate", TInvSort::isEndDate}};
    TqdZUDInventory inv;
    inv.SortInventory(recs, kOrders.at(sort), 0, false);
  }
  PrintLine(std::cout, "Cart,Description,Log Length,Length,Aux Mark,Beg Date,End Date");
  for (const TInvRec& r : recs) {
    std::string line = CsvField(InvCart(r));
    line += ',' + CsvField(InvDescription(r));
    line += ',' + CsvField(InvLogLength(r));
    line += ',' + TqdZUDInventory::InvLengthText(r.Length, false);
    line += ',' + TqdZUDInventory::InvLengthText(r.AuxMark, false);
    line += ',' + TqdZUDInventory::InvDayText(r.BegDate);
    line += ',' + TqdZUDInventory::InvDayText(r.EndDate);
    PrintLine(std::cout, line);
  }
}

struct TInvOptions {
  std::string path;
  std::string sort;
};

static CommandRegistrar reg(30, [](CLI::App& app, Context&) {
  CLI::App* group = Group(app, "inventory", "Cart inventories");
  auto opts = std::make_shared<TInvOptions>();
  CLI::App* show = group->add_subcommand("show", "The inventory as CSV");
  show->add_option("INV", opts->path, "Inventory file (CMINV??.DAT)")->required();
  show->add_option("--sort", opts->sort, "Sort order")
      ->check(CLI::IsMember({"cart", "desc", "begdate", "enddate"}));
  show->callback([opts]() { RunInventoryShow(opts->path, opts->sort); });
});

}  // namespace
}  // namespace tolvane::cli
