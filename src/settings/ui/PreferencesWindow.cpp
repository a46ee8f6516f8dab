/*
 * Runs the preferences dialog over four tabs: stations, cart categories, log display and
 * miscellaneous options. The station and category lists are the shared Stations and CategoryList,
 * loaded from the settings file only when they do not exist yet, and shown through StationModel
 * and a name-sorted proxy over CartCategoryModel. A station is edited in buffer_ and written back
 * only by PostStation after StationChecks pass. Widget changes reach changed_ through MarkChanged,
 * which the opening_ and loading_ flags silence while the code fills widgets itself. Apply and
 * Close run ValidatePrefs and then SavePrefs, which writes categories and stations only when they
 * changed, then the plain values with any new password.
 */
#include "settings/ui/PreferencesWindow.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "diagnostics/DiagnosticLog.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "settings/ui/CartCategoryModel.h"
#include "settings/ui/CartMaskDialog.h"
#include "settings/ui/PasswordDialogs.h"
#include "settings/ui/StationModel.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

// The value defGuid_ takes when the default station is deleted and cleared.
constexpr const char* kZeroGuid = "{00000000-0000-0000-0000-000000000000}";
// Filters are "description|mask" pairs, turned into Qt filter strings by QtFilters.
constexpr const char* kStationsFilter =
    "Stations Properties Files (*.stns)|*.stns|Ini Files (*.ini)|*.ini|All Files(*.*)|*.*";
constexpr const char* kInventoryFilter = "Inventory File (CMINV??.DAT)|CMINV??.DAT|All Files (*.*)|*.*";

// "desc|mask|desc|mask" as Qt's filter list.
QStringList QtFilters(const char* filter) {
  const QStringList parts = QString::fromLatin1(filter).split('|');
  QStringList out;
  // Parts are read two at a time, and a trailing lone part is dropped by the i + 1 test.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i];
    // A description without a bracket gets its mask appended: "Stations|*.stns" becomes "Stations
    // (*.stns)", while "Ini Files (*.ini)" stays as it is.
    if (!desc.contains('(')) desc += " (" + parts[i + 1] + ")";
    out << desc;
  }
  return out;
}

// Starts in DataFolder and appends ext when the user types a name without one; returns an empty
// string on cancel.
std::string AskSaveFile(QWidget* parent, const char* title, const char* filter, const char* ext) {
  QFileDialog dlg(parent, Q(title), Q(DataFolder()));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters(QtFilters(filter));
  dlg.setDefaultSuffix(Q(ext));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
  return FromQ(dlg.selectedFiles().front());
}

// Only an existing file can be chosen; returns an empty string on cancel.
std::string AskOpenFile(QWidget* parent, const char* title, const char* filter,
                        const std::string& folder) {
  QFileDialog dlg(parent, Q(title), Q(folder));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(QtFilters(filter));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
  return FromQ(dlg.selectedFiles().front());
}

// Maps the check kinds to message-box kinds; a value outside the enum falls back to information.
MsgDlgType KindOf(CheckMsgKind k) {
  switch (k) {
    case CheckMsgKind::Information: return mtInformation;
    case CheckMsgKind::Warning: return mtWarning;
    case CheckMsgKind::Confirmation: return mtConfirmation;
  }
  return mtInformation;
}
// Maps the check buttons the same way, falling back to OK only.
MsgDlgButtons ButtonsOf(CheckButtons b) {
  switch (b) {
    case CheckButtons::OK: return mbOKOnly;
    case CheckButtons::YesNo: return mbYesNo;
    case CheckButtons::YesNoCancel: return mbYesNoCancel;
  }
  return mbOKOnly;
}

// A section row: bold, spanning both columns and enabled but neither selectable nor editable. It
// is top-level when parent is null.
QTreeWidgetItem* Category(QTreeWidget* grid, QTreeWidgetItem* parent, const char* caption) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(grid);
  item->setText(0, Q(caption));
  QFont f = item->font(0);
  f.setBold(true);
  item->setFont(0, f);
  item->setFirstColumnSpanned(true);
  item->setFlags(Qt::ItemIsEnabled);
  item->setBackground(0, QApplication::palette().color(QPalette::AlternateBase));
  return item;
}

// A caption in column 0 with its editor widget in column 1. parent must belong to grid, since
// setItemWidget places the editor in grid's tree. A hint becomes the tooltip of both the caption
// and the editor.
QTreeWidgetItem* Row(QTreeWidget* grid, QTreeWidgetItem* parent, const char* caption,
                     QWidget* editor, const char* hint = nullptr) {
  auto* item = new QTreeWidgetItem(parent);
  item->setText(0, Q(caption));
  item->setFlags(Qt::ItemIsEnabled);
  if (hint != nullptr) {
    item->setToolTip(0, Q(hint));
    editor->setToolTip(Q(hint));
  }
  grid->setItemWidget(item, 1, editor);
  return item;
}

// A two-column property grid with no selection or focus of its own: captions are 270 pixels wide
// and editors take the rest. The custom context menu lets each page attach its own menu.
QTreeWidget* NewGrid(QWidget* parent) {
  auto* g = new QTreeWidget(parent);
  g->setColumnCount(2);
  g->setHeaderHidden(true);
  g->setRootIsDecorated(true);
  g->setIndentation(14);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  g->header()->setStretchLastSection(true);
  g->setColumnWidth(0, 270);
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  return g;
}

// A text editor with a browse button.
QWidget* WithButton(QWidget* parent, QLineEdit*& edit, QToolButton*& button) {
  // The edit and button are handed back through the reference parameters so the caller can connect
  // them.
  auto* w = new QWidget(parent);
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  edit = new QLineEdit(w);
  button = new QToolButton(w);
  button->setText(QStringLiteral("..."));
  l->addWidget(edit, 1);
  l->addWidget(button);
  return w;
}

// Letters typed in lower case are taken in upper case, then checked.
class UpperCaseValidator : public QRegularExpressionValidator {
 public:
  using QRegularExpressionValidator::QRegularExpressionValidator;
  State validate(QString& input, int& pos) const override {
    // Upper-casing before the pattern test means "7b" is checked, and kept, as "7B".
    input = input.toUpper();
    return QRegularExpressionValidator::validate(input, pos);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Colour picker

ColorPicker::ColorPicker(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(20);
  // The first build uses the initial color_.
  Rebuild();
  // activated fires only on a user choice, never on setCurrentIndex, so Rebuild's own selection
  // does not loop back here.
  connect(this, &QComboBox::activated, this, &ColorPicker::Activated);
}

void ColorPicker::SetColor(ColorValue color) {
  // The count test still lets the first call build the list when the colour equals the initial
  // one.
  if (color == color_ && count() > 0) return;
  color_ = color;
  Rebuild();
}

void ColorPicker::Rebuild() {
  // filling_ makes Activated ignore anything raised while the list is being refilled.
  filling_ = true;
  clear();
  const std::string x11 = X11ColorName(color_);
  if (x11.empty()) {
    // A colour with no X11 name gets its own first entry so that it can be shown as current.
    addItem(ColorSwatch(color_), ColorCaption(color_), QVariant::fromValue<uint>(color_));
    setItemData(0, ColorToolTip(color_), Qt::ToolTipRole);
  }
  // Without an X11 name the current entry is that first entry. Otherwise it is the first list
  // entry with the same colour: a named colour at list position 5 becomes current 5.
  int current = x11.empty() ? 0 : -1;
  for (const NamedColor& c : X11Colors()) {
    if (c.Color == color_ && current < 0) current = count();
    addItem(ColorSwatch(c.Color), Q(c.Name), QVariant::fromValue<uint>(c.Color));
    setItemData(count() - 1, ColorToolTip(c.Color), Qt::ToolTipRole);
  }
  // The last entry carries no item data; Activated tells it apart by that invalid data.
  addItem(QStringLiteral("Custom..."));
  setCurrentIndex(current);
  setToolTip(ColorToolTip(color_));
  filling_ = false;
}

void ColorPicker::Activated(int index) {
  if (filling_) return;
  const QVariant v = itemData(index);
  ColorValue chosen = color_;
  // Invalid data means "Custom..." was chosen, so the colour dialog opens on the current colour.
  if (!v.isValid()) {
    const QColor c = QColorDialog::getColor(QColorOf(color_), this, QStringLiteral("Custom Color"));
    if (!c.isValid()) {
      // On cancel the list is rebuilt so the selection moves off "Custom..." and back to the
      // current colour.
      Rebuild();
      return;
    }
    chosen = RGBToColor(c.red(), c.green(), c.blue());
  } else {
    chosen = v.toUInt();
  }
  // Choosing the colour already set only restores the selection and emits nothing.
  if (chosen == color_) {
    Rebuild();
    return;
  }
  color_ = chosen;
  // The rebuild puts a new custom colour at the top as its own entry before colorChanged is sent.
  Rebuild();
  emit colorChanged(color_);
}

// ---------------------------------------------------------------------------
// The category grid

namespace {

// Edits of the category grid go to the window, which checks them first: a
// name is edited as text, a colour with the colour picker.
class CategoryDelegate : public QStyledItemDelegate {
 public:
  // Edits go to prefs_ rather than to the model's setData, so the window can refuse an empty name
  // and set its modified flags.
  CategoryDelegate(PreferencesWindow* prefs, QObject* parent)
      : QStyledItemDelegate(parent), prefs_(prefs) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    // Every column other than the two colour columns gets Qt's standard editor, which is a line
    // edit for the name text.
    if (i.column() != kCatColColor && i.column() != kCatColBkColor)
      return QStyledItemDelegate::createEditor(parent, o, i);
    auto* p = new ColorPicker(parent);
    // Each colour choice is committed at once, without waiting for the editor to close.
    connect(p, &ColorPicker::colorChanged, this, [this, p](ColorValue) {
      // createEditor is const but commitData is a non-const signal, hence the cast.
      auto* self = const_cast<CategoryDelegate*>(this);
      emit self->commitData(p);
    });
    return p;
  }
  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* p = dynamic_cast<ColorPicker*>(editor)) {
      // The EditRole value is the raw ColorValue as uint.
      p->SetColor(i.data(Qt::EditRole).toUInt());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    // The view hands over the sort proxy, so the index is mapped to the CategoryList row that the
    // window methods expect.
    const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m);
    const int row = proxy != nullptr ? proxy->mapToSource(i).row() : i.row();
    if (auto* p = dynamic_cast<ColorPicker*>(editor)) {
      prefs_->SetCategoryColor(row, i.column(), p->Color());
      return;
    }
    auto* e = qobject_cast<QLineEdit*>(editor);
    // SetCategoryName refuses an empty name with a message and keeps the old one.
    if (e != nullptr && i.column() == kCatColName) prefs_->SetCategoryName(row, FromQ(e->text()));
  }

 private:
  PreferencesWindow* prefs_;
};

// The mask panel of a category: a sorted list with add, edit, delete, done.
class MaskPanel : public QDialog {
 public:
  // The list sorts itself, so masks show, and are returned, in alphabetical order whatever order
  // they arrive in.
  MaskPanel(QWidget* parent, const std::vector<std::string>& masks) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add, Edit, Delete Cart Masks"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* lay = new QVBoxLayout(this);
    auto* head = new QLabel(QStringLiteral("Add, Edit, Delete Cart Masks"), this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    list_ = new QListWidget(this);
    list_->setSortingEnabled(true);
    QFont mono(QStringLiteral("Monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);
    for (const std::string& m : masks) list_->addItem(Q(m));
    if (list_->count() > 0) list_->setCurrentRow(0);
    // Return, Enter, Insert and Delete in the list are handled in eventFilter.
    list_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add Mask"), this);
    auto* edit = new QPushButton(QStringLiteral("&Edit Mask"), this);
    auto* del = new QPushButton(QStringLiteral("&Delete Mask"), this);
    auto* done = new QPushButton(QStringLiteral("Do&ne"), this);
    for (QPushButton* b : {add, edit, del, done}) {
      // No button is auto-default, so none of them takes Enter.
      b->setAutoDefault(false);
      buttons->addWidget(b);
    }
    lay->addWidget(head);
    lay->addWidget(list_, 1);
    lay->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &MaskPanel::AddMask);
    connect(edit, &QPushButton::clicked, this, &MaskPanel::EditMask);
    connect(del, &QPushButton::clicked, this, &MaskPanel::DeleteMask);
    connect(done, &QPushButton::clicked, this, &MaskPanel::Done);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditMask(); });
    resize(360, 300);
  }
  // Masks come back in the list's sorted order.
  std::vector<std::string> Masks() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i) out.push_back(FromQ(list_->item(i)->text()));
    return out;
  }
  // A new mask starts from an empty text; on cancel the list stays as it was.
  void AddMask() {
    std::string mask;
    if (!CartMaskDialog::EditCartMask(this, mask)) return;
    list_->addItem(Q(mask));
    // After sorting, the new item is found again to make it current; with duplicates the first
    // match is taken.
    list_->setCurrentItem(list_->findItems(Q(mask), Qt::MatchExactly).value(0));
  }
  void EditMask() {
    QListWidgetItem* item = list_->currentItem();
    // Editing needs a current item, so the user is told when there is none.
    if (item == nullptr) {
      MessageBox("You must select a mask.", mtInformation, mbOKOnly);
      return;
    }
    std::string mask = FromQ(item->text());
    if (CartMaskDialog::EditCartMask(this, mask)) item->setText(Q(mask));
  }
  // Deleting the item removes it from the list; with no current item this deletes a null pointer
  // and does nothing.
  void DeleteMask() { delete list_->currentItem(); }
  void Done() {
    // The panel cannot be closed while it holds no mask.
    if (list_->count() == 0) {
      MessageBox("You must define at least one cart mask.", mtWarning, mbOKOnly);
      return;
    }
    accept();
  }

 protected:
  bool eventFilter(QObject* w, QEvent* e) override {
    if (w == list_ && e->type() == QEvent::KeyPress) {
      switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: EditMask(); return true;
        case Qt::Key_Insert: AddMask(); return true;
        case Qt::Key_Delete: DeleteMask(); return true;
        default: break;
      }
    }
    return QDialog::eventFilter(w, e);
  }
  // Escape and the window's close button also go through Done, so the panel never closes empty and
  // edits are kept rather than thrown away.
  void reject() override { Done(); }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------

PreferencesWindow::PreferencesWindow(QWidget* parent) : QDialog(parent) {
  // opening_ stays set until the first showEvent, so MarkChanged ignores everything the
  // constructor fills in.
  opening_ = true;
  setWindowTitle(QStringLiteral("Tolvane Preferences"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(true);
  resize(760, 560);

  pages_ = new QTabWidget(this);
  btnApply_ = new QPushButton(QStringLiteral("Appl&y"), this);
  btnHelp_ = new QPushButton(QStringLiteral("&Help"), this);
  btnClose_ = new QPushButton(QStringLiteral("C&lose"), this);
  btnApply_->setToolTip(QStringLiteral("Apply Changes"));
  btnHelp_->setToolTip(QStringLiteral("Preferences Help"));
  btnClose_->setToolTip(QStringLiteral("Close Preferences"));
  // No button is auto-default, so Enter in an editor never presses Apply or Close.
  for (QPushButton* b : {btnApply_, btnHelp_, btnClose_}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
  }
  auto* bar = new QVBoxLayout;
  bar->addWidget(btnApply_);
  bar->addWidget(btnHelp_);
  bar->addStretch(1);
  bar->addWidget(btnClose_);
  auto* lay = new QHBoxLayout(this);
  lay->addWidget(pages_, 1);
  lay->addLayout(bar);
  connect(btnApply_, &QPushButton::clicked, this, &PreferencesWindow::btnApplyClick);
  connect(btnHelp_, &QPushButton::clicked, this,
          [this] { ShowHelpTopic(this, PrefsHelpTopic(pages_->currentIndex())); });
  // Close goes through close(), and so through closeEvent and CanClose.
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);

  // Tabs are added in this order, so tab indexes follow it, as ppStations, the help topics and the
  // screenshot pages expect.
  BuildStationsPage();
  BuildCategoriesPage();
  BuildUIPage();
  BuildMiscPage();
  pages_->setCurrentIndex(ppStations);

  // Zones are loaded before any station is shown, because ShowStation looks its zone up in zones_.
  LoadTimeZones();
  LoadPrefs();

  std::string msg;
  // An existing list is reused as it stands. A new one is loaded from the settings file, and a
  // failed load is only logged, leaving whatever LoadStationsInfo produced.
  if (!Stations) {
    Stations = std::make_unique<StationList>();
    if (!LoadStationsInfo(SettingsFileName(), kStationsSection, false, msg))
      WriteLogEntry("Tolvane", "Preferences: " + msg, 0);
  }
  // The drop-down lists the stations' names in list order.
  stnModel_ = new StationModel(Stations.get(), this);
  cbSelect_->setModel(stnModel_);
  cbSelect_->setModelColumn(kStnName);
  // The category list follows the same rule: load only when none exists, log on failure.
  if (!CategoryList) {
    CategoryList = std::make_unique<CartCategoryList>();
    if (!LoadCategoryInfo(SettingsFileName(), kCartMasksSection, false, msg))
      WriteLogEntry("Tolvane", "Preferences: " + msg, 0);
  }
  catModel_ = new CartCategoryModel(CategoryList.get(), this);
  // The proxy sorts by name for display only; CategoryList keeps its own order, so every view
  // index is mapped to a source row before use.
  catProxy_ = new QSortFilterProxyModel(this);
  catProxy_->setSourceModel(catModel_);
  catProxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
  catView_->setModel(catProxy_);
  catView_->sortByColumn(kCatColName, Qt::AscendingOrder);
  catView_->setSortingEnabled(true);
  catView_->horizontalHeader()->setStretchLastSection(true);
  catView_->setColumnWidth(0, 200);
  catView_->setColumnWidth(1, 130);
  catView_->setColumnWidth(2, 130);
  // A new current row repaints the category sample.
  connect(catView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { UpdateCategorySample(); });
  // SavePrefs compares the count against this to notice a change in the number of categories.
  catCountAtOpen_ = CategoryList->Count();

  // Reset after all loading, so the window opens unchanged with Apply off.
  changed_ = false;
  btnApply_->setEnabled(false);
}

PreferencesWindow::~PreferencesWindow() = default;

// ---------------------------------------------------------------------------
// Pages

void PreferencesWindow::BuildStationsPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  auto* top = new QGridLayout;
  cbSelect_ = new QComboBox(page);
  cbSelect_->setMinimumWidth(220);
  btnSetDefault_ = new QPushButton(QStringLiteral("Set Default Station"), page);
  btnSetDefault_->setAutoDefault(false);
  // Stays off until UpdateNavigator sees a station.
  btnSetDefault_->setEnabled(false);
  lblDefault_ = new QLabel(page);
  QFont bold = lblDefault_->font();
  bold.setBold(true);
  lblDefault_->setFont(bold);
  top->addWidget(new QLabel(QStringLiteral("Select Station"), page), 0, 0);
  top->addWidget(cbSelect_, 0, 1);
  top->addWidget(btnSetDefault_, 0, 2);
  top->addWidget(lblDefault_, 1, 0, 1, 3);
  top->setColumnStretch(3, 1);
  lay->addLayout(top);

  stnGrid_ = NewGrid(page);
  // Rows are indexed by station column; slots for columns that get no row stay null.
  stnRows_.assign(kStationColumnCount, nullptr);
  auto* general = Category(stnGrid_, nullptr, "General");
  auto* guid = new QLabel(page);
  stnRows_[kStnGUID] = Row(stnGrid_, general, "Station GUID", guid);
  // The GUID row is hidden but keeps its label, which ShowStation still fills.
  stnRows_[kStnGUID]->setHidden(true);
  edName_ = new QLineEdit(page);
  edName_->setMaxLength(30);
  QFont nf = edName_->font();
  nf.setBold(true);
  edName_->setFont(nf);
  stnRows_[kStnName] = Row(stnGrid_, general, "Station Name", edName_);
  edCalls_ = new QLineEdit(page);
  edCalls_->setMaxLength(7);
  stnRows_[kStnCallLetters] = Row(stnGrid_, general, "Call Letters (XXXX-XX)", edCalls_);
  edNumber_ = new QLineEdit(page);
  edNumber_->setMaxLength(2);
  edNumber_->setObjectName(QStringLiteral("edStationNumber"));
  // One or two letters or digits, upper-cased as they are typed.
  edNumber_->setValidator(new UpperCaseValidator(
      QRegularExpression(QStringLiteral("[A-Z0-9][A-Z0-9]?")), edNumber_));
  stnRows_[kStnNumber] = Row(stnGrid_, general, "Station Number", edNumber_);
  QToolButton* browseLog = nullptr;
  // WithButton hands back the line edit and its browse button through references.
  QWidget* logW = WithButton(page, edLogPath_, browseLog);
  edLogPath_->setObjectName("edLogPath");
  stnRows_[kStnLogPath] = Row(stnGrid_, general, "Log Path", logW);
  auto* inv = Category(stnGrid_, nullptr, "Inventory Information");
  chkUseInv_ = new QCheckBox(page);
  stnRows_[kStnUseInv] = Row(stnGrid_, inv, "Use Inventory", chkUseInv_);
  QToolButton* browseInv = nullptr;
  QWidget* invW = WithButton(page, edInvFile_, browseInv);
  edInvFile_->setObjectName("edInvFile");
  stnRows_[kStnInvFile] = Row(stnGrid_, inv, "Inventory File Name", invW);
  auto* tz = Category(stnGrid_, nullptr, "Time Zone Information");
  // The zone key is only shown here; it is chosen through the combo below.
  lblZoneName_ = new QLabel(page);
  stnRows_[kStnTimeZoneName] = Row(stnGrid_, tz, "Time Zone Name", lblZoneName_);
  auto* zoneW = new QWidget(page);
  auto* zl = new QHBoxLayout(zoneW);
  zl->setContentsMargins(0, 0, 0, 0);
  zl->setSpacing(2);
  cbZone_ = new QComboBox(zoneW);
  cbZone_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbZone_->setMinimumContentsLength(30);
  // Picks the computer's own zone, by the index kept in localZone_.
  auto* localZone = new QToolButton(zoneW);
  localZone->setText(QStringLiteral("..."));
  localZone->setToolTip(QStringLiteral("Select this computer's time zone"));
  zl->addWidget(cbZone_, 1);
  zl->addWidget(localZone);
  stnRows_[kStnTimeZoneText] = Row(stnGrid_, tz, "Select Time Zone for this Station", zoneW);
  chkDST_ = new QCheckBox(page);
  stnRows_[kStnObserveDST] = Row(stnGrid_, tz, "Station Observes DST", chkDST_);
  stnGrid_->expandAll();
  lay->addWidget(stnGrid_, 1);

  // Navigator.
  auto* navRow = new QHBoxLayout;
  // Button positions matter: nav_[0]..nav_[9] are wired and enabled by position, below and in
  // UpdateNavigator.
  struct NavButton {
    const char* Text;
    const char* Hint;
  } const kNav[] = {{"|<", "First"}, {"<", "Prior"},  {">", "Next"},   {">|", "Last"},
                    {"+", "Insert"}, {"-", "Delete"}, {"Edit", "Edit"}, {"Post", "Post"},
                    {"Cancel", "Cancel"}, {"Refresh", "Refresh"}};
  for (const NavButton& n : kNav) {
    auto* b = new QToolButton(page);
    b->setText(QString::fromLatin1(n.Text));
    b->setToolTip(QString::fromLatin1(n.Hint));
    b->setMinimumWidth(30);
    nav_.push_back(b);
    navRow->addWidget(b);
  }
  navRow->addStretch(1);
  lblCount_ = new QLabel(page);
  navRow->addWidget(lblCount_);
  lay->addLayout(navRow);
  connect(nav_[0], &QToolButton::clicked, this, [this] { GoToStation(0); });
  // Prior and Next rely on GoToStation to ignore an index outside the list.
  connect(nav_[1], &QToolButton::clicked, this, [this] { GoToStation(cur_ - 1); });
  connect(nav_[2], &QToolButton::clicked, this, [this] { GoToStation(cur_ + 1); });
  connect(nav_[3], &QToolButton::clicked, this,
          [this] { GoToStation(Stations->Count() - 1); });
  connect(nav_[4], &QToolButton::clicked, this, &PreferencesWindow::InsertStation);
  connect(nav_[5], &QToolButton::clicked, this, &PreferencesWindow::DeleteStation);
  connect(nav_[6], &QToolButton::clicked, this, &PreferencesWindow::EditStation);
  connect(nav_[7], &QToolButton::clicked, this, [this] { PostStation(); });
  connect(nav_[8], &QToolButton::clicked, this, &PreferencesWindow::CancelStation);
  // Refresh drops any pending edit and then shows the stored station again.
  connect(nav_[9], &QToolButton::clicked, this, [this] {
    if (editing_) CancelStation();
    ShowStation(cur_);
  });

  // Editors feed the pending edit.
  connect(edName_, &QLineEdit::textEdited, this, [this] { StationEditorChanged(kStnName); });
  connect(edCalls_, &QLineEdit::textEdited, this, [this] { StationEditorChanged(kStnCallLetters); });
  connect(edNumber_, &QLineEdit::textEdited, this, [this] { StationEditorChanged(kStnNumber); });
  connect(edLogPath_, &QLineEdit::textEdited, this, [this] { StationEditorChanged(kStnLogPath); });
  // A relative path says where it is read from.
  for (QLineEdit* e : {edLogPath_, edInvFile_}) {
    // textChanged also fires on setText, so the relative-path tooltip follows each station shown.
    connect(e, &QLineEdit::textChanged, this, [e](const QString& text) {
      const std::string path = FromQ(text);
      e->setToolTip(IsAbsoluteStationPath(path)
                        ? QString()
                        : Q("Relative to the settings file's folder: " + StationPath(path)));
    });
  }
  // clicked fires only on user action, not on setChecked, for the same reason.
  connect(chkUseInv_, &QCheckBox::clicked, this, [this] { StationEditorChanged(kStnUseInv); });
  connect(edInvFile_, &QLineEdit::textEdited, this, [this] { StationEditorChanged(kStnInvFile); });
  connect(chkDST_, &QCheckBox::clicked, this, [this] { StationEditorChanged(kStnObserveDST); });
  connect(cbZone_, &QComboBox::activated, this, [this](int i) { SelectTimeZone(i); });
  connect(localZone, &QToolButton::clicked, this, [this] {
    // localZone_ is -1 when the computer's zone is not in the list; the button then does nothing.
    if (localZone_ >= 0) SelectTimeZone(localZone_);
  });
  connect(browseLog, &QToolButton::clicked, this, &PreferencesWindow::BrowseLogPath);
  connect(browseInv, &QToolButton::clicked, this, &PreferencesWindow::BrowseInventory);
  connect(btnSetDefault_, &QPushButton::clicked, this, &PreferencesWindow::btnSetDefaultClick);
  connect(cbSelect_, &QComboBox::activated, this, [this](int i) {
    // The drop-down lists the stations in list order.
    GoToStation(i);
    // When GoToStation refuses (same station, or the pending edit failed its checks), the combo is
    // put back on the station still shown.
    if (cbSelect_->currentIndex() != cur_) cbSelect_->setCurrentIndex(cur_);
  });

  stnMenu_ = new QMenu(this);
  QAction* expand = stnMenu_->addAction(QStringLiteral("Exand All"));
  QAction* collapse = stnMenu_->addAction(QStringLiteral("Collapse All"));
  stnMenu_->addSeparator();
  QAction* exportStn = stnMenu_->addAction(QStringLiteral("Export Station Info"));
  QAction* importStn = stnMenu_->addAction(QStringLiteral("Import Station Info"));
  connect(expand, &QAction::triggered, stnGrid_, &QTreeWidget::expandAll);
  connect(collapse, &QAction::triggered, stnGrid_, &QTreeWidget::collapseAll);
  connect(exportStn, &QAction::triggered, this, &PreferencesWindow::ExportStationsAsk);
  connect(importStn, &QAction::triggered, this, &PreferencesWindow::ImportStationsAsk);
  // Export is offered only while there are stations.
  connect(stnMenu_, &QMenu::aboutToShow, this,
          [this, exportStn] { exportStn->setEnabled(Stations && Stations->Count() > 0); });
  connect(stnGrid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { stnMenu_->exec(stnGrid_->viewport()->mapToGlobal(p)); });

  pages_->addTab(page, QStringLiteral("Stations"));
}

void PreferencesWindow::BuildCategoriesPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  // Shows the current category's colours in the log font chosen on the User Interface tab.
  lblSample_ = new QLabel(QStringLiteral("Sample Log Text"), page);
  lblSample_->setAlignment(Qt::AlignCenter);
  lblSample_->setAutoFillBackground(true);
  lblSample_->setMinimumHeight(34);
  lblSample_->setFrameShape(QFrame::Panel);
  lblSample_->setFrameShadow(QFrame::Sunken);
  lay->addWidget(lblSample_);
  catView_ = new QTableView(page);
  catView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  catView_->setSelectionMode(QAbstractItemView::SingleSelection);
  catView_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
  // Cell edits go through CategoryDelegate to the window's checked setters.
  catView_->setItemDelegate(new CategoryDelegate(this, catView_));
  catView_->verticalHeader()->setVisible(false);
  catView_->setContextMenuPolicy(Qt::CustomContextMenu);
  catView_->installEventFilter(this);
  lay->addWidget(catView_, 1);
  auto* row = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Add Category"), page);
  auto* del = new QPushButton(QStringLiteral("Delete Category"), page);
  auto* masks = new QPushButton(QStringLiteral("Cart Masks..."), page);
  for (QPushButton* b : {add, del, masks}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  lay->addLayout(row);
  // Maps the view's current index to its CategoryList row; -1 when there is none.
  auto sourceRow = [this]() -> int {
    const QModelIndex i = catView_->currentIndex();
    return i.isValid() ? catProxy_->mapToSource(i).row() : -1;
  };
  connect(add, &QPushButton::clicked, this, &PreferencesWindow::InsertCategory);
  // DeleteCategory ignores -1, so Delete with no current row does nothing.
  connect(del, &QPushButton::clicked, this, [this, sourceRow] { DeleteCategory(sourceRow()); });
  connect(masks, &QPushButton::clicked, this, [this, sourceRow] {
    if (sourceRow() >= 0) EditCategoryMasks(sourceRow());
  });
  connect(catView_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    // A double-click on the masks column opens the mask panel; the other columns open their cell
    // editors through the edit triggers.
    if (i.column() == kCatColMasks) EditCategoryMasks(catProxy_->mapToSource(i).row());
  });

  auto* menu = new QMenu(this);
  QAction* imp = menu->addAction(QStringLiteral("Import Cart Categories"));
  QAction* exp = menu->addAction(QStringLiteral("Export Cart Categories"));
  connect(imp, &QAction::triggered, this, &PreferencesWindow::ImportCategoriesAsk);
  connect(exp, &QAction::triggered, this, &PreferencesWindow::ExportCategoriesAsk);
  connect(menu, &QMenu::aboutToShow, this,
          [exp] { exp->setEnabled(CategoryList && CategoryList->Count() > 0); });
  connect(catView_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(catView_->viewport()->mapToGlobal(p)); });
  pages_->addTab(page, QStringLiteral("Cart Categories"));
}

void PreferencesWindow::BuildUIPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  uiGrid_ = NewGrid(page);
  auto* general = Category(uiGrid_, nullptr, "General");
  chkDblClick_ = new QCheckBox(page);
  Row(uiGrid_, general, "Enable [Dbl-Click] Log/Audit Dialog", chkDblClick_,
      "If checked, [Double-Click] on log/audit file selection calendar date opens log/audit file");
  auto* display = Category(uiGrid_, nullptr, "Log Display Properties");
  auto* font = Category(uiGrid_, display, "Log Font");
  cbFont_ = new QFontComboBox(page);
  cbFont_->setFontFilters(QFontComboBox::ScalableFonts | QFontComboBox::MonospacedFonts |
                          QFontComboBox::ProportionalFonts);
  Row(uiGrid_, font, "Display Font", cbFont_);
  spnFontSize_ = new QSpinBox(page);
  // The size range comes from kLogFontMinSize and kLogFontMaxSize.
  spnFontSize_->setRange(kLogFontMinSize, kLogFontMaxSize);
  Row(uiGrid_, font, "Font Size", spnFontSize_);
  chkFontBold_ = new QCheckBox(page);
  Row(uiGrid_, font, "Bold Font", chkFontBold_);

  // The key ties each picker in pickers_ to the colour field that SetColorsToRows and
  // CurrentValues handle under the same key.
  auto picker = [&](QTreeWidgetItem* parent, const char* caption, const char* key) {
    auto* p = new ColorPicker(page);
    Row(uiGrid_, parent, caption, p);
    pickers_.emplace_back(key, p);
    // colorChanged comes only from a user choice in the picker, so SetColor during loading marks
    // nothing.
    connect(p, &ColorPicker::colorChanged, this, [this] {
      UpdateSamples();
      MarkChanged();
    });
  };
  // which indexes samples_ in the order UpdateSamples pairs colours: problem cart, directive, log
  // note, program title.
  auto sample = [&](QTreeWidgetItem* parent, const char* caption, int which) {
    auto* l = new QLabel(Q(caption), page);
    l->setAutoFillBackground(true);
    l->setMargin(2);
    samples_[which] = l;
    Row(uiGrid_, parent, "Sample", l);
  };
  auto* prob = Category(uiGrid_, display, "Problem Cart Display Colors");
  sample(prob, "Problem Cart Sample Colors", 0);
  picker(prob, "BkGrnd", "ProbCartBG");
  picker(prob, "Text", "ProbCartFG");
  chkProbBold_ = new QCheckBox(page);
  Row(uiGrid_, prob, "Bold", chkProbBold_);
  auto* dir = Category(uiGrid_, display, "Directive Colors");
  sample(dir, "Directive Sample Colors", 1);
  picker(dir, "Background", "DirectiveBG");
  picker(dir, "Text", "DirectiveFG");
  auto* note = Category(uiGrid_, display, "Log Note Colors");
  sample(note, "Log Note Sample Colors", 2);
  picker(note, "Background", "LogNoteBG");
  picker(note, "Text", "LogNoteFG");
  auto* title = Category(uiGrid_, display, "Program Title Colors");
  sample(title, "Program Title Sample Colors", 3);
  picker(title, "Background", "ProgTitleBG");
  picker(title, "Text", "ProgTitleFG");
  uiGrid_->expandAll();
  lay->addWidget(uiGrid_);

  auto changed = [this] {
    UpdateSamples();
    MarkChanged();
  };
  connect(chkDblClick_, &QCheckBox::toggled, this, [this] { MarkChanged(); });
  connect(cbFont_, &QFontComboBox::currentFontChanged, this, [this, changed](const QFont& f) {
    // A stored font this computer lacks is shown by a substitute but kept.
    if (loading_) return;
    // fontName_ is what gets saved, so a font the user never touched is kept as stored.
    fontName_ = FromQ(f.family());
    changed();
  });
  // A size or bold change repaints the samples as well as marking a change.
  connect(spnFontSize_, &QSpinBox::valueChanged, this, changed);
  connect(chkFontBold_, &QCheckBox::toggled, this, changed);
  connect(chkProbBold_, &QCheckBox::toggled, this, changed);

  auto* menu = new QMenu(this);
  connect(menu->addAction(QStringLiteral("Expand All")), &QAction::triggered, uiGrid_,
          &QTreeWidget::expandAll);
  connect(menu->addAction(QStringLiteral("Collapse All")), &QAction::triggered, uiGrid_,
          &QTreeWidget::collapseAll);
  menu->addSeparator();
  connect(menu->addAction(QStringLiteral("Import Log Display Colors")), &QAction::triggered, this,
          &PreferencesWindow::ImportLogColorsAsk);
  connect(menu->addAction(QStringLiteral("Export Log Display Colors")), &QAction::triggered, this,
          &PreferencesWindow::ExportLogColorsAsk);
  connect(uiGrid_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(uiGrid_->viewport()->mapToGlobal(p)); });
  pages_->addTab(page, QStringLiteral("User Interface"));
}

void PreferencesWindow::BuildMiscPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  miscGrid_ = NewGrid(page);
  auto* editing = Category(miscGrid_, nullptr, "Log Editing Options");
  chkOldStyle_ = new QCheckBox(page);
  Row(miscGrid_, editing, "Old-Style 4-character Log Length", chkOldStyle_);
  chkForceStamp_ = new QCheckBox(page);
  Row(miscGrid_, editing, "Force Time-stamp Update (Save)", chkForceStamp_);
  auto* security = Category(miscGrid_, nullptr, "Security Preferences");
  chkSecurity_ = new QCheckBox(page);
  Row(miscGrid_, security, "Enable Configuration Security", chkSecurity_,
      "If checked, users must enter a password to access Preferences");
  auto* logging = Category(miscGrid_, nullptr, "Application Event Logging");
  spnLogSize_ = new QSpinBox(page);
  spnLogSize_->setRange(kEventLogMinKB, kEventLogMaxKB);
  // A step of kEventLogStepKB; Page Up and Down move ten steps.
  spnLogSize_->setSingleStep(kEventLogStepKB);  // Page Up/Down: ten steps, 1000
  Row(miscGrid_, logging, "Maximum Log Size (KB)", spnLogSize_);
  auto* detail = new QWidget(page);
  auto* grid = new QGridLayout(detail);
  grid->setContentsMargins(0, 2, 0, 2);
  grpDetail_ = new QButtonGroup(this);
  // A button's id is its index here, which is the stored EventLogDetail value.
  const char* const kLevels[5] = {"Normal", "Medium", "High", "Debug", "Highest"};
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(Q(kLevels[i]), detail);
    grpDetail_->addButton(r, i);
    // Three buttons per row: "Debug", index 3, goes to row 1, column 0.
    grid->addWidget(r, i / 3, i % 3);
  }
  QTreeWidgetItem* detailRow = Row(miscGrid_, logging, "Event Log Detail Level", detail);
  // The row is sized to the two-line button block so it is not clipped.
  detailRow->setSizeHint(1, detail->sizeHint());
  miscGrid_->expandAll();
  lay->addWidget(miscGrid_);

  connect(chkOldStyle_, &QCheckBox::toggled, this, [this] { MarkChanged(); });
  connect(chkForceStamp_, &QCheckBox::toggled, this, [this] { MarkChanged(); });
  // clicked rather than toggled, so the setChecked calls in LoadPrefs and SecurityToggled do not
  // re-enter the password handling.
  connect(chkSecurity_, &QCheckBox::clicked, this, &PreferencesWindow::SecurityToggled);
  connect(spnLogSize_, &QSpinBox::valueChanged, this, [this] { MarkChanged(); });
  // idToggled fires for both the button turned off and the one turned on; MarkChanged simply runs
  // twice.
  connect(grpDetail_, &QButtonGroup::idToggled, this, [this] { MarkChanged(); });

  auto* menu = new QMenu(this);
  connect(menu->addAction(QStringLiteral("Expand All")), &QAction::triggered, miscGrid_,
          &QTreeWidget::expandAll);
  connect(menu->addAction(QStringLiteral("Collapse All")), &QAction::triggered, miscGrid_,
          &QTreeWidget::collapseAll);
  connect(miscGrid_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(miscGrid_->viewport()->mapToGlobal(p)); });
  pages_->addTab(page, QStringLiteral("Miscellaneous"));
}

// ---------------------------------------------------------------------------
// Loading

void PreferencesWindow::LoadTimeZones() {
  // On failure the list is emptied, so the zone combo is empty and no station zone is found.
  if (!LoadTimeZoneList(zones_)) {
    MessageBox("Unable to load time zone info into array.", mtWarning, mbOKOnly);
    zones_.clear();
  }
  // Sorting comes before localZone_ and the combo are filled, so combo index, zones_ index and
  // localZone_ all agree.
  SortTimeZones(zones_);
  localZone_ = LocalTimeZoneIndex(zones_);
  cbZone_->clear();
  for (const TimeZoneEntry& z : zones_) cbZone_->addItem(Q(z.DisplayName));
}

void PreferencesWindow::LoadPrefs() {
  // loading_ silences MarkChanged and the font reaction while widgets take the stored values.
  loading_ = true;
  std::string msg;
  // A failed load is only logged; the widgets take whatever LoadPrefsValues left in values_.
  if (!LoadPrefsValues(SettingsFileName(), values_, msg))
    WriteLogEntry("Tolvane", "pLoadPrefs: " + msg, 0);
  // The default station is held apart from values_ so that posts and deletes can change it before
  // saving.
  defName_ = values_.DefaultStationName;
  defGuid_ = values_.DefaultStationGUID;
  chkDblClick_->setChecked(values_.EnableDoubleClick);
  SetColorsToRows(values_.Colors);
  chkOldStyle_->setChecked(values_.OldStyleLogLength);
  chkForceStamp_->setChecked(values_.ForceLogSaveTimeStamp);
  // setChecked does not fire clicked, so SecurityToggled does not run here.
  chkSecurity_->setChecked(values_.SecEnb);
  spnLogSize_->setValue(values_.EventLogMaxSize);
  // Clamped so that button(detail) exists: a stored 7 shows as "Highest" (4) and a stored -1 as
  // "Normal".
  const int detail = std::clamp(values_.EventLogDetail, 0, 4);
  grpDetail_->button(detail)->setChecked(true);
  UpdateDefaultLabel();
  loading_ = false;
}

void PreferencesWindow::SetColorsToRows(const LogDisplayColors& c) {
  // The previous state is restored because this runs both inside LoadPrefs, already loading, and
  // from ImportLogColors.
  const bool was = loading_;
  loading_ = true;
  // Set directly, because the font combo may switch to a substitute for a font this computer
  // lacks.
  fontName_ = c.FontName;
  cbFont_->setCurrentFont(QFont(Q(c.FontName)));
  spnFontSize_->setValue(c.FontSize);
  chkFontBold_->setChecked(c.FontBold);
  chkProbBold_->setChecked(c.ProbCartBold);
  const std::pair<const char*, ColorValue> colors[] = {
      {"ProbCartBG", c.ProbCartBG},   {"ProbCartFG", c.ProbCartFG}, {"DirectiveBG", c.DirectiveBG},
      {"DirectiveFG", c.DirectiveFG}, {"LogNoteBG", c.LogNoteBG},   {"LogNoteFG", c.LogNoteFG},
      {"ProgTitleBG", c.ProgTitleBG}, {"ProgTitleFG", c.ProgTitleFG}};
  // Each key must have been registered in BuildUIPage, since the picker is used without a null
  // check.
  for (const auto& [key, color] : colors) PickerFor(key)->SetColor(color);
  loading_ = was;
  // Samples are repainted once, after every value is in place.
  UpdateSamples();
}

ColorPicker* PreferencesWindow::PickerFor(const char* key) const {
  // A linear search over the eight pickers; nullptr for an unknown key.
  for (const auto& [k, p] : pickers_)
    if (k == key) return p;
  return nullptr;
}

PrefsValues PreferencesWindow::CurrentValues() const {
  // Starting from values_ carries over the fields no widget shows, such as StoredPasswordHash.
  PrefsValues v = values_;
  v.DefaultStationName = defName_;
  v.DefaultStationGUID = defGuid_;
  v.EnableDoubleClick = chkDblClick_->isChecked();
  // fontName_ rather than the combo, so an unavailable stored font survives.
  v.Colors.FontName = fontName_;
  v.Colors.FontSize = spnFontSize_->value();
  v.Colors.FontBold = chkFontBold_->isChecked();
  v.Colors.ProbCartBold = chkProbBold_->isChecked();
  v.Colors.ProbCartBG = PickerFor("ProbCartBG")->Color();
  v.Colors.ProbCartFG = PickerFor("ProbCartFG")->Color();
  v.Colors.DirectiveBG = PickerFor("DirectiveBG")->Color();
  v.Colors.DirectiveFG = PickerFor("DirectiveFG")->Color();
  v.Colors.LogNoteBG = PickerFor("LogNoteBG")->Color();
  v.Colors.LogNoteFG = PickerFor("LogNoteFG")->Color();
  v.Colors.ProgTitleBG = PickerFor("ProgTitleBG")->Color();
  v.Colors.ProgTitleFG = PickerFor("ProgTitleFG")->Color();
  v.OldStyleLogLength = chkOldStyle_->isChecked();
  v.ForceLogSaveTimeStamp = chkForceStamp_->isChecked();
  v.SecEnb = chkSecurity_->isChecked();
  v.EventLogMaxSize = spnLogSize_->value();
  // checkedId is -1 when no button is checked; that is saved as 0.
  v.EventLogDetail = std::max(0, grpDetail_->checkedId());
  return v;
}

void PreferencesWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only the first show selects a station and a category; later shows keep the user's place.
  if (!opening_) return;
  UpdateStationCount();
  // The first station, or none for an empty list.
  ShowStation(Stations->Count() > 0 ? 0 : -1);
  if (catProxy_->rowCount() > 0) catView_->setCurrentIndex(catProxy_->index(0, 0));
  UpdateCategorySample();
  // Cleared before the password check, so the MarkChanged in AskForPassword takes effect.
  opening_ = false;
  // Security on without a usable stored password: the user sets one now.
  if (chkSecurity_->isChecked() && !PasswordSet())
    QTimer::singleShot(0, this, &PreferencesWindow::AskForPassword);
}

// ---------------------------------------------------------------------------
// Changes

void PreferencesWindow::MarkChanged() {
  // While the window opens or the code fills widgets, changes are not the user's and are ignored.
  if (opening_ || loading_) return;
  changed_ = true;
  btnApply_->setEnabled(true);
}

void PreferencesWindow::UpdateDefaultLabel() {
  // kPrefsNotAssigned is shown when no default station name is set.
  lblDefault_->setText(Q("Default Station: " + (defName_.empty() ? std::string(kPrefsNotAssigned)
                                                                 : defName_)));
}

void PreferencesWindow::UpdateStationCount() {
  lblCount_->setText(QStringLiteral("Station Count: %1").arg(Stations->Count()));
  UpdateNavigator();
}

// While an inserted station is pending, moving and inserting are off. Delete and Edit are off
// during any edit, and Post and Cancel are on only during one.
void PreferencesWindow::UpdateNavigator() {
  const int n = Stations->Count();
  // any means a station is shown, not merely that the list has one.
  const bool any = n > 0 && cur_ >= 0;
  nav_[0]->setEnabled(any && cur_ > 0 && !inserted_);
  nav_[1]->setEnabled(any && cur_ > 0 && !inserted_);
  nav_[2]->setEnabled(any && cur_ < n - 1 && !inserted_);
  nav_[3]->setEnabled(any && cur_ < n - 1 && !inserted_);
  nav_[4]->setEnabled(!inserted_);
  nav_[5]->setEnabled(any && !editing_);
  nav_[6]->setEnabled(any && !editing_);
  nav_[7]->setEnabled(editing_);
  nav_[8]->setEnabled(editing_);
  nav_[9]->setEnabled(any);
  btnSetDefault_->setEnabled(n > 0);
  // Editing is only possible while the list has a station.
  for (int c = kStnName; c < kStationColumnCount; ++c)
    if (QWidget* w = stnGrid_->itemWidget(stnRows_[c], 1)) w->setEnabled(any);
}

void PreferencesWindow::ShowStation(int index) {
  const bool was = loading_;
  // loading_ is set around the setText calls so that they start no edit; the previous state is
  // restored because callers may already be loading.
  loading_ = true;
  // An index outside the list shows a blank Station and leaves cur_ at -1.
  cur_ = (index >= 0 && index < Stations->Count()) ? index : -1;
  Station v;
  if (cur_ >= 0) v = Stations->At(cur_);
  // During an edit the buffer is shown instead of the stored station, so a re-show keeps the
  // pending changes.
  if (editing_) v = buffer_;
  static_cast<QLabel*>(stnGrid_->itemWidget(stnRows_[kStnGUID], 1))->setText(Q(v.GUID));
  edName_->setText(Q(v.Name));
  edCalls_->setText(Q(v.CallLetters));
  edNumber_->setText(Q(v.Number));
  edLogPath_->setText(Q(v.LogPath));
  chkUseInv_->setChecked(v.UseInventory);
  edInvFile_->setText(Q(v.InventoryFile));
  lblZoneName_->setText(Q(v.TimeZoneName));
  int zi = -1;
  const std::string& key = v.TimeZoneName;
  // Matched with SameText on the key name; an empty key leaves the combo with no selection.
  for (int i = 0; i < static_cast<int>(zones_.size()) && !key.empty(); ++i)
    if (SameText(zones_[i].KeyName, key)) {
      zi = i;
      break;
    }
  cbZone_->setCurrentIndex(zi);
  chkDST_->setChecked(v.ObserveDST);
  // Keeps the station drop-down on the station shown.
  cbSelect_->setCurrentIndex(cur_);
  loading_ = was;
  UpdateNavigator();
}

void PreferencesWindow::BeginEdit() {
  // Copies the stored station only on the first change, so later changes build on the same buffer.
  if (editing_ || cur_ < 0) return;
  buffer_ = Stations->At(cur_);
  editing_ = true;
  UpdateNavigator();
}

void PreferencesWindow::StationEditorChanged(int column) {
  // Ignored while widgets are being filled or when no station is shown.
  if (loading_ || cur_ < 0) return;
  BeginEdit();
  switch (column) {
    case kStnName: buffer_.Name = FromQ(edName_->text()); break;
    case kStnCallLetters: buffer_.CallLetters = FromQ(edCalls_->text()); break;
    case kStnNumber: buffer_.Number = FromQ(edNumber_->text()); break;
    case kStnLogPath: buffer_.LogPath = FromQ(edLogPath_->text()); break;
    case kStnUseInv: buffer_.UseInventory = chkUseInv_->isChecked(); break;
    case kStnInvFile: buffer_.InventoryFile = FromQ(edInvFile_->text()); break;
    case kStnObserveDST: buffer_.ObserveDST = chkDST_->isChecked(); break;
    // Column -1 comes from callers that set buffer_ directly; it only marks the change.
    default: break;
  }
  // Data changed.
  MarkChanged();
  btnSetDefault_->setEnabled(Stations->Count() > 0);
}

Station PreferencesWindow::StationValues() const {
  // The pending edit takes precedence over the stored station.
  if (editing_) return buffer_;
  if (cur_ < 0) return Station();
  return Stations->At(cur_);
}

void PreferencesWindow::SetStationValues(const Station& station) {
  if (cur_ < 0) return;
  BeginEdit();
  buffer_ = station;
  // Re-shown before marking, so the widgets reflect the new buffer.
  ShowStation(cur_);
  StationEditorChanged(-1);
}

void PreferencesWindow::SelectTimeZone(int listIndex) {
  if (cur_ < 0 || listIndex < 0 || listIndex >= static_cast<int>(zones_.size())) return;
  BeginEdit();
  // Both the key name and the display text are stored with the station.
  buffer_.TimeZoneName = zones_[listIndex].KeyName;
  buffer_.TimeZoneText = zones_[listIndex].DisplayName;
  ShowStation(cur_);
  StationEditorChanged(-1);
}

void PreferencesWindow::FocusStationRow(int column) {
  pages_->setCurrentIndex(ppStations);
  if (column < 0 || column >= kStationColumnCount) return;
  stnGrid_->scrollToItem(stnRows_[column]);
  if (QWidget* w = stnGrid_->itemWidget(stnRows_[column], 1)) {
    // For an edit-with-button row the line edit inside gets focus rather than its container.
    if (auto* e = w->findChild<QLineEdit*>()) e->setFocus();
    else w->setFocus();
  }
}

bool PreferencesWindow::RunSteps(const std::vector<CheckStep>& steps) {
  // Steps run in order and the first one that stops returns false.
  for (const CheckStep& s : steps) {
    switch (s.Action) {
      case CheckAction::csRefuse:
        MessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons));
        pages_->setCurrentIndex(s.Page);
        // A refusal shows its page and, on the stations tab, the field at fault.
        if (s.Page == ppStations) FocusStationRow(s.Column);
        return false;
      case CheckAction::csConfirm:
        // A confirmation continues only on Yes; any other answer stops on the step's page.
        if (MessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons)) != mrYes) {
          pages_->setCurrentIndex(s.Page);
          if (s.Page == ppStations) FocusStationRow(s.Column);
          return false;
        }
        break;
      case CheckAction::csAssign:
        // Here Yes means the user wants to act first: the page is shown with its follow-up note
        // and the check stops. Any other answer carries on.
        if (MessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons)) == mrYes) {
          pages_->setCurrentIndex(s.Page);
          MessageBox(s.FollowUp, mtInformation, mbOKOnly);
          return false;
        }
        break;
    }
  }
  return true;
}

bool PreferencesWindow::ValidateStation() {
  return RunSteps(StationChecks(StationValues()));
}

bool PreferencesWindow::PostStation() {
  // With nothing pending there is nothing to post, which lets callers write editing_ &&
  // !PostStation().
  if (!editing_) return true;
  if (!ValidateStation()) return false;
  // The buffer replaces the stored station, or the blank placeholder put in by InsertStation.
  stnModel_->SetStation(cur_, buffer_);
  stationsModified_ = true;
  const std::string name = buffer_.Name;
  const std::string guid = buffer_.GUID;
  editing_ = false;
  inserted_ = false;
  // After post.
  UpdateStationCount();
  // When the posted station is the default one (same GUID) and was renamed, the default name
  // follows it.
  if (!NoStationGuid(defGuid_) && SameText(guid, defGuid_) && name != defName_) {
    defName_ = name;
    UpdateDefaultLabel();
    MarkChanged();
  }
  AfterStationPost(name);
  return true;
}

void PreferencesWindow::AfterStationPost(const std::string& name) {
  // The list is kept sorted by name after each post, so the posted station may move.
  if (Stations->Count() > 0) Stations->SortByName();
  stnModel_->Reset();
  int found = -1;
  // Reselects the first station with the posted name: posting "KABC" into [KXYZ, KABC] sorts to
  // [KABC, KXYZ] and shows index 0. A name not found falls back to 0.
  for (int i = 0; i < Stations->Count(); ++i)
    if (Stations->At(i).Name == name) {
      found = i;
      break;
    }
  ShowStation(found >= 0 ? found : 0);
  MarkChanged();
}

void PreferencesWindow::CancelStation() {
  if (!editing_) return;
  editing_ = false;
  // An unposted insert also removes its blank placeholder from the list.
  if (inserted_) {
    inserted_ = false;
    Stations->Delete(cur_);
    stnModel_->Reset();
    stationsModified_ = true;
    // Clamped to the new end; an emptied list gives -1.
    cur_ = std::min(cur_, Stations->Count() - 1);
  }
  ShowStation(cur_);
  UpdateStationCount();
}

void PreferencesWindow::GoToStation(int index) {
  if (index < 0 || index >= Stations->Count() || index == cur_) return;
  // A pending edit is posted first; if it fails its checks the window stays on the current
  // station.
  if (editing_ && !PostStation()) return;
  ShowStation(index);
}

void PreferencesWindow::EditStation() { BeginEdit(); }

void PreferencesWindow::InsertStation() {
  if (editing_ && !PostStation()) return;
  // With no station shown the new one goes to the top.
  const int at = cur_ >= 0 ? cur_ : 0;
  // A blank placeholder holds the row until Post replaces it with the buffer or Cancel removes it.
  Stations->Insert(at, Station());
  stnModel_->Reset();
  stationsModified_ = true;
  cur_ = at;
  // The buffer starts with NewStation's values, given the zone list.
  buffer_ = NewStation(&zones_);
  editing_ = true;
  inserted_ = true;
  UpdateStationCount();
  ShowStation(cur_);
  MarkChanged();
  FocusStationRow(kStnName);
  edName_->selectAll();
}

void PreferencesWindow::DeleteStation() {
  if (cur_ < 0) return;
  // A pending edit is cancelled first; if it was an unposted insert, its removal may leave nothing
  // to delete.
  if (editing_) {
    CancelStation();
    if (cur_ < 0) return;
  }
  const std::string guid = Stations->At(cur_).GUID;
  const std::string name = Stations->At(cur_).Name;
  // Deleting the default station needs a stronger confirmation and clears the default.
  if (!NoStationGuid(defGuid_) && SameText(guid, defGuid_)) {
    if (MessageBox("You are about to delete the Default Station.\r\nThe Default Station will be "
                    "cleared.\r\nAre you sure you want to delete the Default Station?",
                    mtConfirmation, mbYesNoCancel) != mrYes)
      return;
    defName_.clear();
    defGuid_ = kZeroGuid;
    UpdateDefaultLabel();
    WriteLogEntry("Tolvane", "Preferences: Default Station \"" + name +
                                 "\" deleted, Default Station properties cleared.");
  } else if (MessageBox("Delete record?", mtConfirmation, mbOKCancel) != mrOk) {
    return;
  }
  Stations->Delete(cur_);
  stnModel_->Reset();
  stationsModified_ = true;
  // The station after the deleted one takes its place, or the new last one: deleting index 2 of 3
  // shows index 1.
  const int next = std::min(cur_, Stations->Count() - 1);
  cur_ = -1;
  ShowStation(next);
  UpdateStationCount();
  MarkChanged();
}

void PreferencesWindow::btnSetDefaultClick() {
  if (cur_ < 0) return;
  // A pending edit is posted first, so the default takes the saved name and GUID.
  if (editing_ && !PostStation()) return;
  const std::string name = Stations->At(cur_).Name;
  const std::string guid = Stations->At(cur_).GUID;
  // Only a real change marks the preferences changed.
  if (name != defName_ || guid != defGuid_) {
    defName_ = name;
    defGuid_ = guid;
    MarkChanged();
  }
  UpdateDefaultLabel();
}

void PreferencesWindow::BrowseLogPath() {
  if (cur_ < 0) return;
  // StationPath resolves a relative path, which the folder dialog then starts in when that folder
  // exists.
  const std::string current = StationPath(FromQ(edLogPath_->text()));
  const std::string start = DirectoryExists(current) ? current : DataFolder();
  const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Log Path"), Q(start));
  if (dir.isEmpty()) return;
  Station st = StationValues();
  st.LogPath = FromQ(dir);
  // The chosen folder becomes part of the pending edit, like typed text.
  SetStationValues(st);
}

void PreferencesWindow::BrowseInventory() {
  if (cur_ < 0) return;
  const std::string current = StationPath(FromQ(edInvFile_->text()));
  // The file dialog opens in the folder of the current file, or DataFolder when there is none.
  const std::string folder = current.empty() ? DataFolder() : ExtractFileDir(current);
  const std::string file =
      AskOpenFile(this, "Select Inventory File Name", kInventoryFilter, folder);
  if (file.empty()) return;
  Station st = StationValues();
  st.InventoryFile = file;
  SetStationValues(st);
}

// ---------------------------------------------------------------------------
// Station exchange

void PreferencesWindow::ExportStationsAsk() {
  // An empty list is refused with a message before any file is asked for.
  if (Stations->Count() == 0) {
    MessageBox("There are no stations to export.", mtInformation, mbOKOnly);
    return;
  }
  const std::string file = AskSaveFile(this, "Export Station Info File Name", kStationsFilter, "stns");
  if (!file.empty()) ExportStations(file);
}

void PreferencesWindow::ExportStations(const std::string& file) {
  // A pending edit is posted first so that the export includes it; a failed check cancels the
  // export.
  if (editing_ && !PostStation()) return;
  std::string msg;
  if (!SaveStationsInfo(file, kStationsSection, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Station info exported to " + file + ".");
}

void PreferencesWindow::ImportStationsAsk() {
  const std::string file =
      AskOpenFile(this, "Station Info Import Filename", kStationsFilter, DataFolder());
  if (!file.empty()) ImportStations(file);
}

void PreferencesWindow::ImportStations(const std::string& file) {
  // A pending edit is dropped, not posted, before the list changes under it.
  if (editing_) CancelStation();
  bool append = false;
  std::string entry = "Preferences: Station info imported from " + file + ".";
  // Append versus replace is asked only when stations exist: Yes appends, No replaces, and
  // anything else aborts.
  if (Stations->Count() > 0) {
    const int r = MessageBox("Do you want to append stations?\r\nAnswer \"No\" to replace "
                              "existing stations.",
                              mtConfirmation, mbYesNoCancel);
    if (r == mrYes) {
      append = true;
      entry = "Preferences: Station info appended from " + file + ".";
    } else if (r != mrNo) {
      return;
    }
  }
  std::string msg;
  // The import loads into Stations; a failure shows LoadStationsInfo's message and logs nothing.
  if (!LoadStationsInfo(file, kStationsSection, append, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", entry);
  stnModel_->Reset();
  stationsModified_ = true;
  // The first station of the new list is shown, or none when it is empty.
  cur_ = -1;
  ShowStation(Stations->Count() > 0 ? 0 : -1);
  UpdateStationCount();
  MarkChanged();
}

// ---------------------------------------------------------------------------
// Categories

int PreferencesWindow::CategoryRow(const std::string& name) const {
  return CategoryList->IndexOf(name);
}

bool PreferencesWindow::AddCategory(const std::string& name, const std::string& firstMask) {
  // Both checks come before anything is added, so a refused category leaves the list untouched.
  if (name.empty()) {
    MessageBox("You must name the cart category.", mtInformation, mbOKOnly);
    return false;
  }
  if (firstMask.empty()) {
    MessageBox("You must define at least one cart mask.", mtInformation, mbOKOnly);
    return false;
  }
  // A new category starts navy on button face, with the one mask as its mask text.
  const int row = CategoryList->Add({name, clNavy, clBtnFace, CommaText({firstMask})});
  categoriesModified_ = true;
  catModel_->Reset();
  // Add returns a source row, which is mapped through the proxy to select the new category in the
  // sorted view.
  const QModelIndex at = catProxy_->mapFromSource(catModel_->index(row, 0));
  catView_->setCurrentIndex(at);
  UpdateCategorySample();
  MarkChanged();
  return true;
}

void PreferencesWindow::InsertCategory() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("Category Name"),
                                             QStringLiteral("Enter a Name:"), QLineEdit::Normal,
                                             QStringLiteral("New Cart Category"), &ok);
  // Cancelling either the name or the first mask adds nothing.
  if (!ok) return;
  std::string mask;
  if (!CartMaskDialog::EditCartMask(this, mask)) return;
  AddCategory(FromQ(name), mask);
}

void PreferencesWindow::DeleteCategory(int row) {
  if (row < 0 || row >= CategoryList->Count()) return;
  // Nothing is deleted unless the user confirms with OK.
  if (MessageBox("Delete record?", mtConfirmation, mbOKCancel) != mrOk) return;
  CategoryList->Delete(row);
  categoriesModified_ = true;
  catModel_->Reset();
  UpdateCategorySample();
  MarkChanged();
}

void PreferencesWindow::EditCategoryMasks(int row) {
  if (row < 0 || row >= CategoryList->Count()) return;
  // The panel is modal and returns only through Done, which keeps at least one mask.
  MaskPanel panel(this, CategoryList->At(row).MaskList());
  panel.exec();
  const std::vector<std::string> masks = panel.Masks();
  if (masks.empty()) return;
  // The panel returns masks sorted, so stored masks in another order are rewritten sorted even
  // with no edit.
  const std::string text = CommaText(masks);
  CartCategory cat = CategoryList->At(row);
  if (text == cat.Masks) return;
  cat.Masks = text;
  catModel_->SetCategory(row, cat);
  categoriesModified_ = true;
  MarkChanged();
}

bool PreferencesWindow::SetCategoryName(int row, const std::string& name) {
  if (row < 0 || row >= CategoryList->Count()) return false;
  if (name.empty()) {
    MessageBox("You must name the cart category.", mtInformation, mbOKOnly);
    return false;
  }
  CartCategory cat = CategoryList->At(row);
  // The same name counts as accepted and changes nothing.
  if (name == cat.Name) return true;
  cat.Name = name;
  catModel_->SetCategory(row, cat);
  categoriesModified_ = true;
  MarkChanged();
  return true;
}

void PreferencesWindow::SetCategoryColor(int row, int column, ColorValue color) {
  if (row < 0 || row >= CategoryList->Count()) return;
  if (column != kCatColColor && column != kCatColBkColor) return;
  CartCategory cat = CategoryList->At(row);
  // A reference into the copy, so one path serves both colour columns.
  ColorValue& field = column == kCatColColor ? cat.Color : cat.BkColor;
  // An unchanged colour marks nothing.
  if (field == color) return;
  field = color;
  catModel_->SetCategory(row, cat);
  categoriesModified_ = true;
  UpdateCategorySample();
  MarkChanged();
}

void PreferencesWindow::UpdateCategorySample() {
  QFont f(cbFont_->currentFont());
  // The sample uses the log font, size and bold chosen on the User Interface tab.
  f.setPointSize(spnFontSize_->value());
  f.setBold(chkFontBold_->isChecked());
  lblSample_->setFont(f);
  QPalette pal = lblSample_->palette();
  const QModelIndex i = catView_->currentIndex();
  // Navy on button face is shown when no category is current.
  ColorValue fg = clNavy, bg = clBtnFace;
  if (i.isValid()) {
    const int row = catProxy_->mapToSource(i).row();
    if (row >= 0 && row < CategoryList->Count()) {
      fg = CategoryList->At(row).Color;
      bg = CategoryList->At(row).BkColor;
    }
  }
  pal.setColor(QPalette::WindowText, QColorOf(fg));
  pal.setColor(QPalette::Window, QColorOf(bg));
  lblSample_->setPalette(pal);
}

void PreferencesWindow::ExportCategoriesAsk() {
  // An empty list does nothing; the context menu disables export then.
  if (CategoryList->Count() == 0) return;
  const std::string file =
      AskSaveFile(this, kCategoryExportTitle, kCategoryFileFilter, kCategoryFileDefaultExt);
  if (!file.empty()) ExportCategories(file);
}

void PreferencesWindow::ExportCategories(const std::string& file) {
  std::string msg;
  if (!SaveCategoryInfo(file, kCartMasksSection, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Cart category info exported to " + file + ".");
}

void PreferencesWindow::ImportCategoriesAsk() {
  const std::string file =
      AskOpenFile(this, kCategoryImportTitle, kCategoryFileFilter, DataFolder());
  if (!file.empty()) ImportCategories(file);
}

void PreferencesWindow::ImportCategories(const std::string& file) {
  bool append = false;
  if (CategoryList->Count() > 0) {
    // As for stations: Yes appends, No replaces, anything else aborts.
    const int r = MessageBox(kCategoryAppendQuestion, mtConfirmation, mbYesNoCancel);
    if (r == mrYes) append = true;
    else if (r != mrNo) return;
  }
  std::string msg;
  if (!LoadCategoryInfo(file, kCartMasksSection, append, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Cart category info imported from " + file + ".");
  categoriesModified_ = true;
  catModel_->Reset();
  // The first category in sorted order becomes current.
  if (catProxy_->rowCount() > 0) catView_->setCurrentIndex(catProxy_->index(0, 0));
  UpdateCategorySample();
  MarkChanged();
}

// ---------------------------------------------------------------------------
// Log colours

void PreferencesWindow::UpdateSamples() {
  // Read straight from the widgets through CurrentValues, so the samples show unsaved choices.
  const PrefsValues v = CurrentValues();
  const std::pair<ColorValue, ColorValue> colors[4] = {{v.Colors.ProbCartBG, v.Colors.ProbCartFG},
                                               {v.Colors.DirectiveBG, v.Colors.DirectiveFG},
                                               {v.Colors.LogNoteBG, v.Colors.LogNoteFG},
                                               {v.Colors.ProgTitleBG, v.Colors.ProgTitleFG}};
  for (int i = 0; i < 4; ++i) {
    // Samples not built yet are skipped.
    if (samples_[i] == nullptr) continue;
    QFont f(cbFont_->currentFont());
    f.setPointSize(spnFontSize_->value());
    // The problem-cart sample follows its "Bold"; the others are always bold.
    f.setBold(i == 0 ? v.Colors.ProbCartBold : true);
    samples_[i]->setFont(f);
    // Colours go in as "#rrggbb" names in a style sheet.
    samples_[i]->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                                   .arg(QColorOf(colors[i].first).name(),
                                        QColorOf(colors[i].second).name()));
  }
  // The constructor's LoadPrefs runs before the category proxy exists, so the category sample is
  // skipped until then.
  if (lblSample_ != nullptr && catProxy_ != nullptr) UpdateCategorySample();
  // Relays out the grid rows so they fit a new font size.
  if (uiGrid_ != nullptr) uiGrid_->doItemsLayout();
}

void PreferencesWindow::ExportLogColorsAsk() {
  const std::string file =
      AskSaveFile(this, kLogColorsExportTitle, kLogColorsFileFilter, kLogColorsDefaultExt);
  if (!file.empty()) ExportLogColors(file);
}

void PreferencesWindow::ExportLogColors(const std::string& file) {
  // The font settings go into the file only on Yes.
  const bool withFont =
      MessageBox("Do you want to save font settings, too?", mtConfirmation, mbYesNo) == mrYes;
  std::string msg;
  if (!tolvane::ExportLogColors(file, CurrentValues().Colors, withFont, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Log Colors info exported to " + file + ".");
}

void PreferencesWindow::ImportLogColorsAsk() {
  const std::string file =
      AskOpenFile(this, kLogColorsImportTitle, kLogColorsFileFilter, DataFolder());
  if (!file.empty()) ImportLogColors(file);
}

void PreferencesWindow::ImportLogColors(const std::string& file) {
  bool hasColors = false, hasFont = false;
  std::string msg;
  // The file is inspected before anything is read, so a file without colours changes nothing.
  if (!LogColorsFileInfo(file, hasColors, hasFont, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  if (!hasColors) {
    MessageBox("No log color information exists in file.\r\nSource File Name: " + file, mtWarning,
                mbOKOnly);
    return;
  }
  const bool withFont =
      hasFont && MessageBox("Load font information?", mtConfirmation, mbYesNo) == mrYes;
  // Imports over the current colours, so values the file lacks stay as they are.
  LogDisplayColors c = CurrentValues().Colors;
  if (!tolvane::ImportLogColors(file, withFont, c, msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  // SetColorsToRows silences MarkChanged, hence the explicit call after it.
  SetColorsToRows(c);
  MarkChanged();
  WriteLogEntry("Tolvane", "Preferences: Log Colors info imported from " + file + ".");
}

// ---------------------------------------------------------------------------
// Security

bool PreferencesWindow::PasswordSet() const {
  // Either a new password waiting to be saved or a stored hash counts.
  return !newPassword_.empty() || !values_.StoredPasswordHash.empty();
}

void PreferencesWindow::AskForPassword() {
  PasswordOnlyDialog dlg(this);
  // On cancel security stays on without a password, and PrefsChecks is then told that none is set.
  if (dlg.exec() == QDialog::Accepted) {
    newPassword_ = dlg.Password();
    MarkChanged();
  }
}

void PreferencesWindow::SecurityToggled(bool on) {
  if (loading_) return;
  if (on) {
    // The stored password is a one-way hash: the boxes start empty.
    PasswordOnlyDialog dlg(this);
    // Cancelling with a password already stored keeps that password and still marks the change.
    if (dlg.exec() == QDialog::Accepted) {
      newPassword_ = dlg.Password();
    } else if (!PasswordSet()) {
      const bool was = loading_;
      loading_ = true;
      chkSecurity_->setChecked(false);
      loading_ = was;
      return;
    }
  }
  // Turning security off also marks a change; SavePrefs then clears the stored hash.
  MarkChanged();
}

// ---------------------------------------------------------------------------
// Validation, save, close

bool PreferencesWindow::ValidatePrefs() {
  // A pending station edit must post before the whole set is checked.
  if (editing_ && !PostStation()) return false;
  PrefsCheckInput in;
  in.Stations = Stations.get();
  in.DefaultStationName = defName_;
  in.DefaultStationGUID = defGuid_;
  in.SecurityOn = chkSecurity_->isChecked();
  in.PasswordSet = PasswordSet();
  return RunSteps(PrefsChecks(in));
}

bool PreferencesWindow::SavePrefs() {
  // The wait cursor is restored by Restore's destructor on every return below.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  const std::string file = SettingsFileName();
  std::string msg;
  // Categories are written only when edited or when their number differs from the last save.
  if (categoriesModified_ || CategoryList->Count() != catCountAtOpen_) {
    // Sorted by name before writing, and the model is reset because the rows moved.
    if (CategoryList->Count() > 0) CategoryList->SortByName();
    catModel_->Reset();
    if (!SaveCategoryInfo(file, kCartMasksSection, msg)) {
      MessageBox(msg, mtWarning, mbOKOnly);
      return false;
    }
    categoriesModified_ = false;
    catCountAtOpen_ = CategoryList->Count();
  }
  if (stationsModified_) {
    if (Stations->Count() > 0) Stations->SortByName();
    stnModel_->Reset();
    // Sorting may move rows, so the shown station is refreshed.
    ShowStation(cur_);
    if (!SaveStationsInfo(file, kStationsSection, msg)) {
      MessageBox(msg, mtWarning, mbOKOnly);
      return false;
    }
    // Each flag is cleared only after its own save succeeds, so a later failure leaves the others
    // to retry.
    stationsModified_ = false;
  }
  const PrefsValues v = CurrentValues();
  // The new password goes in only while security is on; otherwise an empty string is passed.
  if (!SavePrefsValues(file, v, v.SecEnb ? newPassword_ : std::string(), msg)) {
    MessageBox(msg, mtWarning, mbOKOnly);
    return false;
  }
  tag_ = 1;
  // The new password is stored; keep only its hash from now on.
  std::string reread;
  PrefsValues stored;
  // The saved hash is read back; if the re-read fails the previous hash is kept.
  if (LoadPrefsValues(file, stored, reread)) values_.StoredPasswordHash = stored.StoredPasswordHash;
  if (!v.SecEnb) values_.StoredPasswordHash.clear();
  newPassword_.clear();
  return true;
}

// Apply checks first and saves only if every check passes; Apply stays on after a failure.
void PreferencesWindow::btnApplyClick() {
  if (!ValidatePrefs()) return;
  if (!SavePrefs()) return;
  changed_ = false;
  btnApply_->setEnabled(false);
}

bool PreferencesWindow::CanClose() {
  if (!changed_) return true;
  // Asked only when something changed.
  const int r = MessageBox("Your preferences have changed. Do you wish to save them?",
                            mtConfirmation, mbYesNoCancel);
  if (r == mrYes) {
    // A failed check or save keeps the window open.
    if (!ValidatePrefs() || !SavePrefs()) return false;
    changed_ = false;
    btnApply_->setEnabled(false);
    return true;
  }
  // No closes without saving; Cancel, or any other answer, keeps the window open.
  return r == mrNo;
}

void PreferencesWindow::closeEvent(QCloseEvent* event) {
  if (CanClose()) {
    // A pending station edit is dropped, and the dialog ends as Accepted whether or not anything
    // was saved.
    if (editing_) CancelStation();
    event->accept();
    QDialog::done(QDialog::Accepted);
  } else {
    event->ignore();
  }
}

// Escape goes through close, so unsaved changes are asked about as for the Close button.
void PreferencesWindow::reject() { close(); }

void RegisterPrefsScreenshots() {
  const char* const kPages[4] = {"preferences-stations", "preferences-categories",
                                 "preferences-user-interface", "preferences-miscellaneous"};
  // Page indexes follow the order of the tabs.
  for (int page = 0; page < 4; ++page) {
    RegisterScreenshot(kPages[page], [page](MainWindow* main) -> QWidget* {
      auto* w = new PreferencesWindow(main);
      w->show();
      w->Pages()->setCurrentIndex(page);
      return w;
    });
  }
  RegisterScreenshot("edit-cart-mask", [](MainWindow* main) -> QWidget* {
    auto* d = new CartMaskDialog(main);
    // A sample mask for the screenshot.
    d->SetMask("K###");
    d->show();
    return d;
  });
  RegisterScreenshot("password-required", [](MainWindow* main) -> QWidget* {
    auto* d = new PasswordDialog(main);
    d->show();
    return d;
  });
  RegisterScreenshot("password-enter-confirm", [](MainWindow* main) -> QWidget* {
    auto* d = new PasswordOnlyDialog(main);
    d->show();
    return d;
  });
}

}  // namespace tolvane
