/*
 * Lays out and paints a ReportPrintJob page by page on a QPrinter, and provides the preview and
 * print dialogs that drive it. PrintReport first sets the page, then measures the fonts once into
 * a PageGeometry and works out the column edges. It then loops over pages: header lines through
 * PaintLine, the day strip on the first page, the column heading, as many rows as fit, and the
 * footer lines at the bottom. PrintPreviewDialog runs its painter whenever the preview asks for
 * pages and keeps the page count. ReportPrintDialog records the button pressed, asking for a file
 * first when printing to PDF, and MakePrinter then builds the matching printer.
 */
#include "shell/ui/ReportPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/ui/DayStripWidget.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Font of the rows and of the plain header and footer lines; its size is in points, so its pixel
// height follows the printer's resolution.
QFont BodyFont() {
  QFont f("Arial");
  f.setPointSizeF(8);
  return f;
}

// Font of the first header line only, larger and bold.
QFont TitleFont() {
  QFont f("Arial");
  f.setPointSizeF(10);
  f.setBold(true);
  return f;
}

// The page's parts in device pixels of the printable area.
struct PageGeometry {
  // Starts at the origin because, with full-page mode off, the painter's origin is already the
  // top-left of the printable area.
  QRect Area;
  int Line = 0;        // height of a body line
  int TitleLine = 0;   // height of a bold header line
  int HeaderHeight = 0;
  int FooterHeight = 0;
  int StripHeight = 0;  // first page only, with its gap
  std::vector<int> X;   // left edge of each column, then the right edge of the last
};

// Paints one header or footer line in `r` with the painter's current font. With a PagePrefix the
// right text becomes prefix plus page number, so "Page: " on page 3 gives "Page: 3".
void PaintLine(QPainter& p, const QRect& r, const ReportPrintLine& line, int page) {
  const std::string rightText = line.PagePrefix.empty() ? line.Right
                                                        : line.PagePrefix + std::to_string(page);
  const QFontMetrics fm = p.fontMetrics();
  const int gap = fm.averageCharWidth() * 2;
  const QString left = Q(line.Left);
  const QString right = Q(rightText);
  // These ends bound the free room for the centre text and keep a gap of two average characters
  // from each side text; an empty side text leaves its edge at the border.
  const int leftEnd = left.isEmpty() ? r.left() : r.left() + fm.horizontalAdvance(left) + gap;
  const int rightStart =
      right.isEmpty() ? r.right() : r.right() - fm.horizontalAdvance(right) - gap;
  if (!left.isEmpty()) p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, left);
  if (!right.isEmpty()) p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, right);
  if (line.Centre.empty()) return;
  // Centred on the page when it fits between the side texts; otherwise
  // centred in the room between them, cut short when even that is too narrow.
  const QString centre = Q(line.Centre);
  const int width = fm.horizontalAdvance(centre);
  // Example: r is 1000 wide and the centre text is 200 wide, so x is 400; if the left text plus
  // its gap reaches 450, the text would overlap it, and the elided path is taken.
  int x = r.left() + (r.width() - width) / 2;
  // The width is clamped at 0 when the side texts meet or overlap, so elidedText never gets a
  // negative width.
  QRect room(leftEnd, r.top(), std::max(0, rightStart - leftEnd), r.height());
  if (x < room.left() || x + width > room.right()) {
    p.drawText(room, Qt::AlignHCenter | Qt::AlignVCenter,
               fm.elidedText(centre, Qt::ElideRight, room.width()));
    return;
  }
  // One pixel wider than the measured text so that drawText has room for all of it.
  p.drawText(QRect(x, r.top(), width + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, centre);
}

}  // namespace

int PrintReport(QPrinter& printer, const ReportPrintJob& job,
                const std::function<void(int page)>& onPage, std::string& error) {
  // Cleared first, so a successful print leaves `error` empty.
  error.clear();
  if (!printer.isValid()) {
    error = "No printer is available.";
    return 0;
  }
  // Orientation and margins are set before begin(), because the page rectangle read after it
  // depends on them.
  printer.setPageOrientation(job.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer.setFullPage(false);
  const double m = job.MarginInches;
  printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Inch);
  // An empty title leaves the printer's document name as it was.
  if (!job.Title.empty()) printer.setDocName(Q(job.Title));

  QPainter p;
  if (!p.begin(&printer)) {
    error = "Unable to start the print job.";
    return 0;
  }
  const int dpi = printer.logicalDpiY();
  PageGeometry g;
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  g.Area = QRect(0, 0, page.width(), page.height());
  const QFont body = BodyFont();
  const QFont title = TitleFont();
  QFont bold = body;
  bold.setBold(true);
  p.setFont(body);
  g.Line = static_cast<int>(p.fontMetrics().height() * 1.25);
  p.setFont(title);
  g.TitleLine = static_cast<int>(p.fontMetrics().height() * 1.3);
  // The first header line takes the title height and every other line a body line. For example,
  // three header lines take TitleLine + 2 × Line.
  for (std::size_t i = 0; i < job.Header.size(); ++i) {
    g.HeaderHeight += i == 0 ? g.TitleLine : g.Line;
  }
  g.FooterHeight = static_cast<int>(job.Footer.size()) * g.Line;
  // The strip is 0.9 inch high, plus half a line of gap. At 600 dpi that is 540 pixels plus
  // Line/2.
  g.StripHeight = job.HasStrip ? dpi * 9 / 10 + g.Line / 2 : 0;

  // Column edges: the print widths, each at least as wide as its caption,
  // scaled down to the page when wider.
  const int pad = std::max(1, dpi / 36);
  p.setFont(bold);
  std::vector<double> widths;
  double wanted = 0;
  for (const ReportPrintColumn& c : job.Columns) {
    // A column is 1440 twips per inch, so the default 1440 at 600 dpi gives 600 pixels. Negative
    // widths count as 0. The bold caption plus padding on both sides and one pixel sets the
    // minimum, and the larger width wins.
    const double w = std::max(std::max(0, c.Twips) * printer.logicalDpiX() / 1440.0,
                              static_cast<double>(p.fontMetrics().horizontalAdvance(
                                  Q(c.Caption)) + 2 * pad + 1));
    widths.push_back(w);
    wanted += w;
  }
  // Only ever shrinks. For example, 6000 pixels of columns on a 4800-wide area scale by 0.8.
  // Narrower column sets keep their size and leave the right side empty.
  const double scale = wanted > g.Area.width() && wanted > 0 ? g.Area.width() / wanted : 1.0;
  double x = g.Area.left();
  // Edges add up in double and are rounded one by one, so rounding never builds up across columns.
  // X ends with one more entry than there are columns, which the cells read as X[c + 1].
  for (double w : widths) {
    g.X.push_back(static_cast<int>(std::lround(x)));
    x += w * scale;
  }
  g.X.push_back(static_cast<int>(std::lround(x)));

  // The lowest y a row may reach, above the footer block.
  const int bodyBottom = g.Area.bottom() - g.FooterHeight;
  int pageNo = 0;
  std::size_t next = 0;
  bool ok = true;
  // A do-while, so a job without rows still prints one page with header, heading and footer.
  do {
    ++pageNo;
    // The first page is already open. When a later page can't start, the loop stops, and the
    // painter is still ended below.
    if (pageNo > 1 && !printer.newPage()) {
      error = "Unable to start a new page.";
      ok = false;
      break;
    }
    if (onPage) onPage(pageNo);
    p.setPen(Qt::black);
    int y = g.Area.top();
    for (std::size_t i = 0; i < job.Header.size(); ++i) {
      const int h = i == 0 ? g.TitleLine : g.Line;
      // The first line takes the title font, and the others are bold only when they ask for it.
      p.setFont(i == 0 || job.Header[i].Bold ? (i == 0 ? title : bold) : body);
      PaintLine(p, QRect(g.Area.left(), y, g.Area.width(), h), job.Header[i], pageNo);
      y += h;
    }
    // The strip is painted 0.9 inch high, and y then moves by StripHeight, which adds the gap.
    if (pageNo == 1 && job.HasStrip) {
      const QRect strip(g.Area.left(), y, g.Area.width(), dpi * 9 / 10);
      DayStripWidget::Paint(p, strip, job.Strip, job.StripColours, body);
      y += g.StripHeight;
    }
    // Column heading.
    p.setFont(bold);
    p.setPen(Qt::black);
    for (std::size_t c = 0; c < job.Columns.size(); ++c) {
      // A right-aligned caption keeps three pads before the next column, matching the row cells.
      const int right = (job.Columns[c].Align & Qt::AlignRight) ? 3 * pad : pad;
      const QRect cell(g.X[c] + pad, y, std::max(0, g.X[c + 1] - g.X[c] - pad - right), g.Line);
      p.drawText(cell, (job.Columns[c].Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                 p.fontMetrics().elidedText(Q(job.Columns[c].Caption), Qt::ElideRight,
                                            cell.width()));
    }
    y += g.Line;
    // A grey rule below the heading, at least one pixel thick, up to the last column's right edge.
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), std::max(1, dpi / 150)));
    p.drawLine(g.Area.left(), y, g.X.back(), y);
    y += pad;

    // Rows while they fit; a page always takes at least one row.
    bool first = true;
    // `first` lets one row through even when the header and strip leave no room, so each page
    // moves `next` forward and the loop always ends.
    while (next < job.Rows.size() && (first || y + g.Line <= bodyBottom)) {
      const ReportPrintRow& row = job.Rows[next];
      // A group row is shaded across every column, and its bold text may run past the first
      // column.
      if (row.Group) {
        p.fillRect(QRect(g.Area.left(), y, g.X.back() - g.Area.left(), g.Line),
                   QColor(0xEC, 0xEC, 0xEC));
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(QRect(g.Area.left() + pad, y, g.X.back() - g.Area.left() - 2 * pad, g.Line),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   row.Cells.empty() ? QString() : Q(row.Cells[0]));
      } else {
        p.setFont(body);
        p.setPen(Qt::black);
        // Cells beyond the columns are ignored, and missing cells leave their columns blank.
        for (std::size_t c = 0; c < job.Columns.size() && c < row.Cells.size(); ++c) {
          // A right-aligned text keeps a wider gap to the column after it.
          const int right = (job.Columns[c].Align & Qt::AlignRight) ? 3 * pad : pad;
          const QRect cell(g.X[c] + pad, y, std::max(0, g.X[c + 1] - g.X[c] - pad - right),
                           g.Line);
          p.drawText(cell, (job.Columns[c].Align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter,
                     p.fontMetrics().elidedText(Q(row.Cells[c]), Qt::ElideRight, cell.width()));
        }
      }
      y += g.Line;
      ++next;
      first = false;
    }

    // Footer lines at the bottom of the page.
    p.setFont(body);
    p.setPen(Qt::black);
    // QRect's bottom() is top + height - 1, so the +1 makes the footer lines fill exactly the last
    // FooterHeight pixels of the area.
    int fy = g.Area.bottom() + 1 - g.FooterHeight;
    for (const ReportPrintLine& line : job.Footer) {
      p.setFont(line.Bold ? bold : body);
      PaintLine(p, QRect(g.Area.left(), fy, g.Area.width(), g.Line), line, pageNo);
      fy += g.Line;
    }
  } while (next < job.Rows.size());
  // An end() failure is reported only when nothing failed before, so the first message is kept.
  if (!p.end() && ok) {
    error = "The print job failed.";
    ok = false;
  }
  return ok ? pageNo : 0;
}

// ---------------------------------------------------------------------------

PrintPreviewDialog::PrintPreviewDialog(const std::string& title, PagePainter paint,
                                       QWidget* parent)
    : QPrintPreviewDialog(parent), paint_(std::move(paint)) {
  setWindowTitle(Q(title));
  // The preview asks again whenever it re-renders, so pages_ holds the count of the latest pass. A
  // null printer or an empty painter gives 0.
  connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
    pages_ = printer && paint_ ? paint_(*printer) : 0;
  });
  resize(1000, 760);
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

ReportPreviewDialog::ReportPreviewDialog(const ReportPrintJob& job, QWidget* parent)
    : PrintPreviewDialog("Print Preview - " + job.Title, [job](QPrinter& printer) {
        std::string error;
        return PrintReport(printer, job, {}, error);
      }, parent) {}

// ---------------------------------------------------------------------------

namespace {
// Choose and MakePrinter recognise these entries by their text in the drop-down.
constexpr const char* kDefaultPrinterEntry = "Default printer";
constexpr const char* kPdfEntry = "PDF file ...";
}  // namespace

ReportPrintDialog::ReportPrintDialog(const std::string& caption, bool grouped, bool selectedRows,
                                     QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Q(caption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* printerBox = new QGroupBox(" Printer ", this);
  auto* form = new QFormLayout(printerBox);
  printers_ = new QComboBox(printerBox);
  // The default entry appears only when a printer is available. The PDF entry is always added
  // last, so the list is never empty.
  if (PrinterAvailable()) printers_->addItem(kDefaultPrinterEntry);
  for (const QString& name : QPrinterInfo::availablePrinterNames()) printers_->addItem(name);
  printers_->addItem(kPdfEntry);
  form->addRow("Print to:", printers_);

  auto* options = new QGroupBox(" Options ", this);
  auto* ol = new QVBoxLayout(options);
  grouping_ = new QCheckBox("Print the groups with their group rows", options);
  grouping_->setChecked(grouped);
  // An option that isn't offered is disabled, and PrintGrouping and SelectedRowsOnly read disabled
  // boxes as false whatever their check.
  grouping_->setEnabled(grouped);
  selected_ = new QCheckBox("Print the selected rows only", options);
  selected_->setEnabled(selectedRows);
  ol->addWidget(grouping_);
  ol->addWidget(selected_);
  options->setVisible(grouped || selectedRows);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton("Print", QDialogButtonBox::AcceptRole);
  QPushButton* preview = buttons->addButton("Preview ...", QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  print->setObjectName("btnPrint");
  preview->setObjectName("btnPreview");
  print->setDefault(true);
  // Print and Preview go through Choose rather than accepting directly, so the PDF file is asked
  // for before the dialog closes.
  connect(print, &QPushButton::clicked, this, [this] { Choose(Choice::Print); });
  connect(preview, &QPushButton::clicked, this, [this] { Choose(Choice::Preview); });
  // Cancel leaves choice_ at its starting Cancel.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* lay = new QVBoxLayout(this);
  lay->addWidget(printerBox);
  lay->addWidget(options);
  lay->addWidget(buttons);
}

// The choice is stored first. If the PDF file dialog is cancelled, the dialog stays open with
// choice_ already set to Print. Preview never asks for a file.
void ReportPrintDialog::Choose(Choice choice) {
  choice_ = choice;
  if (choice == Choice::Print && printers_->currentText() == kPdfEntry) {
    const QString file = QFileDialog::getSaveFileName(this, "Print to PDF File", QString(),
                                                      "PDF Files (*.pdf)");
    if (file.isEmpty()) return;  // stay open
    pdfFile_ = file.toStdString();
  }
  if (choice == Choice::Cancel) {
    reject();
  } else {
    accept();
  }
}

bool ReportPrintDialog::PrintGrouping() const { return grouping_->isEnabled() && grouping_->isChecked(); }

bool ReportPrintDialog::SelectedRowsOnly() const {
  return selected_->isEnabled() && selected_->isChecked();
}

// With the PDF entry but no file (as after Preview), the result is null. A system printer is
// looked up by its name, at high resolution.
std::unique_ptr<QPrinter> ReportPrintDialog::MakePrinter() const {
  const QString entry = printers_->currentText();
  if (entry == kDefaultPrinterEntry) return NewDefaultPrinter();
  if (entry == kPdfEntry) {
    if (pdfFile_.empty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfFile_));
    return printer;
  }
  return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(entry), QPrinter::HighResolution);
}

}  // namespace tolvane
