/*
 * Builds the About dialog: a header with icon, product name and version, and a tree of system and
 * application facts that the tree's right-click menu can expand, collapse, save or print. The
 * constructor lays out the widgets and fills the tree last. InfoLines walks that tree into plain
 * text lines, which SaveInfoToFile joins and writes and PrintInfo sends to the printer. Memory and
 * processor facts come from /proc text files, which ProcValue scans one line at a time.
 */
#include "shell/ui/AboutWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/DateTime.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "shell/ui/MainWindow.h"
#include "settings/Stations.h"
#include "shell/ShellState.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

constexpr const char* kProduct = "Tolvane";

// "Key:  value kB" lines of a /proc file as a map-like lookup.
std::string ProcValue(const char* file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() &&
        (line[key.size()] == ':' || line[key.size()] == '\t' || line[key.size()] == ' ')) {
      const std::size_t colon = line.find(':');
      return colon == std::string::npos ? "" : Trim(line.substr(colon + 1));
    }
  }
  return "";
}

// Reads only the leading integer, so "16318504 kB" gives 16318504. Empty or non-numeric text gives
// 0.
long long KiB(const std::string& text) {
  long long v = 0;
  std::istringstream(text) >> v;
  return v;
}

// Integer division truncates: 16318504 KiB becomes 15936 before thousands formatting.
std::string MiB(long long kib) { return FormatThousands(kib / 1024) + " MB"; }

QTreeWidgetItem* Add(QTreeWidgetItem* parent, const std::string& text) {
  return new QTreeWidgetItem(parent, QStringList{Q(text)});
}

}  // namespace

std::string VersionQuad() {
  int v[4] = {0, 0, 0, 0};
  const std::vector<std::string> parts = SplitText(ProgramVersion(), '.');
  for (std::size_t i = 0; i < parts.size() && i < 4; ++i) {
    long long n = 0;
    if (TryStrToInt(parts[i], n)) v[i] = static_cast<int>(n);
  }
  if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) return "";
  return StrFormat("%d.%d.%d.%d", v[0], v[1], v[2], v[3]);
}

// Calls FillTree last because it adds items to `tree_`, which must already exist. The version
// label is set earlier because InfoLines reads it back.
AboutWindow::AboutWindow(int childWindows, QWidget* parent) : QDialog(parent) {
  InitShellResources();
  setObjectName("frmAboutDX");
  setWindowTitle(QString("About ") + kProduct);
  resize(560, 520);

  auto* icon = new QLabel(this);
  icon->setPixmap(QIcon(":/tolvane/org.tolvane.Tolvane.svg").pixmap(64, 64));
  auto* product = new QLabel(kProduct, this);
  product->setObjectName("lblProduct");
  QFont big = product->font();
  big.setPointSizeF(big.pointSizeF() * 2.2);
  big.setBold(true);
  product->setFont(big);
  version_ = new QLabel(this);
  version_->setObjectName("lblVersion");
  version_->setText(Q(VersionQuad() + " (Qt " + qVersion() + ", " + QSysInfo::buildAbi().toStdString() + ")"));
  version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* notice = new QLabel(
      "Made by the Tolvane developers for radio traffic and operations staff.", this);
  notice->setObjectName("lblNotice");
  notice->setWordWrap(true);

  auto* head = new QHBoxLayout;
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* headText = new QVBoxLayout;
  headText->addWidget(product);
  headText->addWidget(version_);
  headText->addWidget(notice);
  head->addLayout(headText, 1);

  auto* group = new QGroupBox(" System Information ", this);
  tree_ = new QTreeWidget(group);
  tree_->setObjectName("tvSysInfo");
  tree_->setHeaderHidden(true);
  // With ActionsContextMenu, the actions added to the tree below become its right-click menu in
  // the order they were added.
  tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* expand = new QAction("Expand All", this);
  auto* collapse = new QAction("Collapse All", this);
  auto* saveInfo = new QAction("Save Info to File", this);
  actPrint_ = new QAction("Print Info (Default Printer)", this);
  // Printer availability is checked only here, so PrintInfo checks it again when the action runs.
  actPrint_->setEnabled(PrinterAvailable());
  connect(expand, &QAction::triggered, tree_, &QTreeWidget::expandAll);
  connect(collapse, &QAction::triggered, tree_, &QTreeWidget::collapseAll);
  connect(saveInfo, &QAction::triggered, this, &AboutWindow::SaveInfo);
  connect(actPrint_, &QAction::triggered, this, &AboutWindow::PrintInfo);
  tree_->addActions({expand, collapse, saveInfo, actPrint_});
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(tree_);

  auto* ok = new QPushButton("&OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(head);
  layout->addWidget(group, 1);
  layout->addLayout(buttons);
  FillTree(childWindows);
}

QString AboutWindow::VersionText() const { return version_->text(); }

void AboutWindow::FillTree(int childWindows) {
  auto* sys = new QTreeWidgetItem(tree_, QStringList{QSysInfo::prettyProductName()});
  Add(sys, "Computer Name: " + MachineName());
  Add(sys, "User Name: " + UserName());
  Add(sys, "Kernel: " + QSysInfo::kernelType().toStdString() + " " +
               QSysInfo::kernelVersion().toStdString());
  Add(sys, "Distribution: " + QSysInfo::productType().toStdString() + " " +
               QSysInfo::productVersion().toStdString());

  // Every value below falls back to 0 when /proc cannot be read, because ProcValue gives "" and
  // KiB turns that into 0.
  QTreeWidgetItem* mem = Add(sys, "Memory Information");
  const long long total = KiB(ProcValue("/proc/meminfo", "MemTotal"));
  const long long avail = KiB(ProcValue("/proc/meminfo", "MemAvailable"));
  const long long swapTotal = KiB(ProcValue("/proc/meminfo", "SwapTotal"));
  const long long swapFree = KiB(ProcValue("/proc/meminfo", "SwapFree"));
  Add(mem, "Total Physical Memory: " + MiB(total));
  Add(mem, "Available Physical Memory: " + MiB(avail));
  // Guards the division when MemTotal is missing. For example, total 16000000 and available
  // 4000000 give (12000000 * 100) / 16000000 = 75%.
  if (total > 0) {
    Add(mem, "Memory Load: " + std::to_string((total - avail) * 100 / total) + "%");
  }
  Add(mem, "Total Swap Space: " + MiB(swapTotal));
  Add(mem, "Available Swap Space: " + MiB(swapFree));
  Add(mem, "Program Virtual Memory: " + MiB(KiB(ProcValue("/proc/self/status", "VmSize"))));
  Add(mem, "Program Resident Memory: " + MiB(KiB(ProcValue("/proc/self/status", "VmRSS"))));

  QTreeWidgetItem* disp = Add(sys, "Display Information");
  const QList<QScreen*> screens = QGuiApplication::screens();
  Add(disp, "Monitor Count: " + std::to_string(screens.size()));
  // The primary screen may be null, so the size line is skipped in that case. The virtual geometry
  // spans the whole desktop, not just the primary monitor.
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    const QRect v = primary->virtualGeometry();
    Add(disp, "Screen Size: " + std::to_string(v.width()) + " x " + std::to_string(v.height()));
  }
  for (int i = 0; i < screens.size(); ++i) {
    const QRect g = screens[i]->geometry();
    Add(disp, StrFormat("Monitor %d: Left %d, Top %d, %d x %d", i, g.left(), g.top(), g.width(),
                        g.height()));
  }
  Add(disp, "--- Color Information ---");
  if (QScreen* primary = QGuiApplication::primaryScreen()) {
    Add(disp, "Depth: " + std::to_string(primary->depth()) + " bits");
  }

  QTreeWidgetItem* cpu = Add(sys, "Processor Information");
  // Only the first processor's "model name" and "cpu MHz" lines are read. The speed line is left
  // out when /proc/cpuinfo has no MHz entry.
  std::string model = ProcValue("/proc/cpuinfo", "model name");
  Add(cpu, "Processor: " + (model.empty() ? std::string("Unknown") : model));
  Add(cpu, "Processor Count: " + std::to_string(std::thread::hardware_concurrency()));
  Add(cpu, "Processor Type: " + QSysInfo::currentCpuArchitecture().toStdString());
  const std::string mhz = ProcValue("/proc/cpuinfo", "cpu MHz");
  if (!mhz.empty()) Add(cpu, "Processor Speed: " + mhz + " MHz");

  auto* app = new QTreeWidgetItem(tree_, QStringList{Q(std::string(AppName) + " Application Info")});
  // Each count shows 0 when its list or hook is not set, rather than dereferencing it.
  Add(app, "Defined Stations: " + std::to_string(Stations ? Stations->Count() : 0));
  Add(app, "Defined Templates: " + std::to_string(AppShellHooks().TemplateCount ? AppShellHooks().TemplateCount() : 0));
  Add(app, "Defined Cart Masks: " + std::to_string(CategoryList ? CategoryList->Count() : 0));
  Add(app, "Open Windows: " + std::to_string(childWindows));
  tree_->expandAll();
}

std::vector<std::string> AboutWindow::InfoLines(bool withHeader) const {
  std::vector<std::string> lines;
  const std::string stars(70, '*');
  // The printout leaves out only the asterisk rows.
  if (withHeader) lines.push_back(stars);
  lines.push_back("");
  lines.push_back(std::string("Product: ") + kProduct);
  lines.push_back("Version: " + FromQ(version_->text()));
  lines.push_back("");
  if (withHeader) lines.push_back(stars);
  // The lambda is held in a std::function so it can call itself. Each level indents five more
  // spaces, and each top-level item is preceded by a blank line.
  std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int level) {
    if (level == 0) lines.push_back("");
    lines.push_back(std::string(5 * level, ' ') + FromQ(item->text(0)));
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), level + 1);
  };
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) walk(tree_->topLevelItem(i), 0);
  lines.push_back("");
  lines.push_back("Time Stamp: " + FormatDateTime("c", Now()));
  return lines;
}

bool AboutWindow::SaveInfoToFile(const std::string& fileName, std::string& error) const {
  std::string text;
  // Every line, including the last, ends with CR LF.
  for (const std::string& line : InfoLines(true)) text += line + "\r\n";
  return WriteFileAtomic(fileName, text, error);
}

void AboutWindow::SaveInfo() {
  QFileDialog dlg(this, "Save Application Info", Q(DataFolder()),
                  "Text File (*.TXT);;All Files (*.*)");
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix("TXT");
  dlg.selectFile(QString(kProduct) + "_Info.txt");
  // Cancelling the dialog, or accepting it with no file, returns without any message.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  const std::string file = dlg.selectedFiles().front().toStdString();
  std::string error;
  if (!SaveInfoToFile(file, error)) {
    MessageBox("Unable to save the file.\n\rFilename: " + UpperCase(file), mtWarning, mbOKOnly);
  }
}

void AboutWindow::PrintInfo() {
  // Availability may have changed since the action was enabled at construction.
  if (!PrinterAvailable()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::string error;
  const int pages = PrintStrings(InfoLines(false), tree_->font(), false, 0.75, 0.5, 0.75, 0.5,
                                  6, StandardPageHeader, StandardPageFooter,
                                  FromQ(windowTitle()), error);
  // The wait cursor is restored before either message box appears. A page count of 0 is treated as
  // failure, and the error text is shown.
  QApplication::restoreOverrideCursor();
  if (pages == 0) {
    MessageBox(error, mtError, mbOKOnly);
    return;
  }
  MessageBox(std::to_string(pages) + " pages printed", mtCustom, mbOKOnly);
}

}  // namespace tolvane
