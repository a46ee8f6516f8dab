#include "settings/ui/PreferencesWindow.h"

#include <QAbstractTableModel>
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
#include <QPainter>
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
#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "settings/ui/PasswordDialogs.h"
#include "settings/ui/CartMaskDialog.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

constexpr const char* kZeroGuid = "{00000000-0000-0000-0000-000000000000}";
constexpr const char* kStationsFilter =
    "Stations Properties Files (*.stns)|*.stns|Ini Files (*.ini)|*.ini|All Files(*.*)|*.*";
constexpr const char* kInventoryFilter = "Inventory File (CMINV??.DAT)|CMINV??.DAT|All Files (*.*)|*.*";

// "desc|mask|desc|mask" as Qt's filter list.
QStringList QtFilters(const char* filter) {
  const QStringList parts = QString::fromLatin1(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString desc = parts[i];
    if (!desc.contains('(')) desc += " (" + parts[i + 1] + ")";
    out << desc;
  }
  return out;
}

std::string AskSaveFile(QWidget* parent, const char* title, const char* filter, const char* ext) {
  QFileDialog dlg(parent, Q(title), Q(DataFolder()));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters(QtFilters(filter));
  dlg.setDefaultSuffix(Q(ext));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
  return FromQ(dlg.selectedFiles().front());
}

std::string AskOpenFile(QWidget* parent, const char* title, const char* filter,
                        const std::string& folder) {
  QFileDialog dlg(parent, Q(title), Q(folder));
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  dlg.setNameFilters(QtFilters(filter));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::string();
  return FromQ(dlg.selectedFiles().front());
}

TMsgDlgType KindOf(TCheckMsgKind k) {
  switch (k) {
    case TCheckMsgKind::Information: return mtInformation;
    case TCheckMsgKind::Warning: return mtWarning;
    case TCheckMsgKind::Confirmation: return mtConfirmation;
  }
  return mtInformation;
}
TMsgDlgButtons ButtonsOf(TCheckButtons b) {
  switch (b) {
    case TCheckButtons::OK: return mbOKOnly;
    case TCheckButtons::YesNo: return mbYesNo;
    case TCheckButtons::YesNoCancel: return mbYesNoCancel;
  }
  return mbOKOnly;
}

QString ColorLabel(TColor c) { return Q(ColorPickerName(c)); }

// The text the settings file keeps for a colour, for the tooltips.
QString StoredAs(TColor c) { return Q("Stored as " + ColorToString(c)); }

QIcon Swatch(TColor c) {
  QPixmap pm(14, 14);
  pm.fill(QColorOf(c));
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 13, 13);
  return QIcon(pm);
}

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
class TUpperCaseValidator : public QRegularExpressionValidator {
 public:
  using QRegularExpressionValidator::QRegularExpressionValidator;
  State validate(QString& input, int& pos) const override {
    input = input.toUpper();
    return QRegularExpressionValidator::validate(input, pos);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Colour picker

TColorPicker::TColorPicker(QWidget* parent) : QComboBox(parent) {
  setMaxVisibleItems(20);
  pRebuild();
  connect(this, &QComboBox::activated, this, &TColorPicker::pActivated);
}

void TColorPicker::SetColor(TColor color) {
  if (color == color_ && count() > 0) return;
  color_ = color;
  pRebuild();
}

void TColorPicker::pRebuild() {
  filling_ = true;
  clear();
  const std::string x11 = X11ColorName(color_);
  if (x11.empty()) {
    addItem(Swatch(color_), ColorLabel(color_), QVariant::fromValue<uint>(color_));
    setItemData(0, StoredAs(color_), Qt::ToolTipRole);
  }
  int current = x11.empty() ? 0 : -1;
  for (const TNamedColor& c : X11Colors()) {
    if (c.Color == color_ && current < 0) current = count();
    addItem(Swatch(c.Color), Q(c.Name), QVariant::fromValue<uint>(c.Color));
    setItemData(count() - 1, StoredAs(c.Color), Qt::ToolTipRole);
  }
  addItem(QStringLiteral("Custom..."));
  setCurrentIndex(current);
  setToolTip(StoredAs(color_));
  filling_ = false;
}

void TColorPicker::pActivated(int index) {
  if (filling_) return;
  const QVariant v = itemData(index);
  TColor chosen = color_;
  if (!v.isValid()) {
    const QColor c = QColorDialog::getColor(QColorOf(color_), this, QStringLiteral("Custom Color"));
    if (!c.isValid()) {
      pRebuild();
      return;
    }
    chosen = RGBToColor(c.red(), c.green(), c.blue());
  } else {
    chosen = v.toUInt();
  }
  if (chosen == color_) {
    pRebuild();
    return;
  }
  color_ = chosen;
  pRebuild();
  emit colorChanged(color_);
}

// ---------------------------------------------------------------------------
// The category grid's model over CategoryList

class TCategoryModel : public QAbstractTableModel {
 public:
  TCategoryModel(TfrmPrefs_v2* prefs, TUserDataSource* src, QObject* parent)
      : QAbstractTableModel(parent), prefs_(prefs), src_(src) {}
  int rowCount(const QModelIndex& p = QModelIndex()) const override {
    return p.isValid() ? 0 : src_->RecordCount();
  }
  int columnCount(const QModelIndex& p = QModelIndex()) const override {
    return p.isValid() ? 0 : 4;
  }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    static const char* const kHeads[4] = {"Category Name", "Text Color", "BackGround",
                                          "Cart Masks"};
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
      return Q(kHeads[section]);
    return QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() <= kCatColBkColor) f |= Qt::ItemIsEditable;
    return f;
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid() || i.row() >= src_->RecordCount()) return QVariant();
    const TGeneralValue v = src_->GetValue(i.row(), i.column());
    switch (i.column()) {
      case kCatColName:
        if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(GeneralValueText(v));
        break;
      case kCatColColor:
      case kCatColBkColor: {
        const TColor c = static_cast<TColor>(GeneralValueInt(v));
        if (role == Qt::DisplayRole) return ColorLabel(c);
        if (role == Qt::DecorationRole) return Swatch(c);
        if (role == Qt::ToolTipRole) return StoredAs(c);
        if (role == Qt::EditRole) return QVariant::fromValue<uint>(c);
        break;
      }
      case kCatColMasks:
        if (role == Qt::DisplayRole) return Q(GeneralValueText(v));
        if (role == Qt::ToolTipRole) return QStringLiteral("Double-click to add, edit or delete masks");
        break;
    }
    return QVariant();
  }
  bool setData(const QModelIndex& i, const QVariant& value, int role) override {
    if (!i.isValid() || role != Qt::EditRole) return false;
    if (i.column() == kCatColName) return prefs_->pSetCategoryName(i.row(), FromQ(value.toString()));
    if (i.column() == kCatColColor || i.column() == kCatColBkColor) {
      prefs_->pSetCategoryColor(i.row(), i.column(), value.toUInt());
      return true;
    }
    return false;
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, 3)); }

 private:
  TfrmPrefs_v2* prefs_;
  TUserDataSource* src_;
};

namespace {

// Colour cells are edited with the colour picker.
class TColorDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override {
    if (i.column() != kCatColColor && i.column() != kCatColBkColor)
      return QStyledItemDelegate::createEditor(parent, o, i);
    auto* p = new TColorPicker(parent);
    connect(p, &TColorPicker::colorChanged, this, [this, p](TColor) {
      auto* self = const_cast<TColorDelegate*>(this);
      emit self->commitData(p);
    });
    return p;
  }
  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* p = dynamic_cast<TColorPicker*>(editor)) {
      p->SetColor(i.data(Qt::EditRole).toUInt());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    if (auto* p = dynamic_cast<TColorPicker*>(editor)) {
      m->setData(i, QVariant::fromValue<uint>(p->Color()), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
  }
};

// The mask panel of a category: a sorted list with add, edit, delete, done.
class TMaskPanel : public QDialog {
 public:
  TMaskPanel(QWidget* parent, const std::vector<std::string>& masks) : QDialog(parent) {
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
    list_->installEventFilter(this);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Add Mask"), this);
    auto* edit = new QPushButton(QStringLiteral("&Edit Mask"), this);
    auto* del = new QPushButton(QStringLiteral("&Delete Mask"), this);
    auto* done = new QPushButton(QStringLiteral("Do&ne"), this);
    for (QPushButton* b : {add, edit, del, done}) {
      b->setAutoDefault(false);
      buttons->addWidget(b);
    }
    lay->addWidget(head);
    lay->addWidget(list_, 1);
    lay->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TMaskPanel::AddMask);
    connect(edit, &QPushButton::clicked, this, &TMaskPanel::EditMask);
    connect(del, &QPushButton::clicked, this, &TMaskPanel::DeleteMask);
    connect(done, &QPushButton::clicked, this, &TMaskPanel::Done);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditMask(); });
    resize(360, 300);
  }
  std::vector<std::string> Masks() const {
    std::vector<std::string> out;
    for (int i = 0; i < list_->count(); ++i) out.push_back(FromQ(list_->item(i)->text()));
    return out;
  }
  void AddMask() {
    std::string mask;
    if (!TfrmEditCartMask::fEditCartMask(this, mask)) return;
    list_->addItem(Q(mask));
    list_->setCurrentItem(list_->findItems(Q(mask), Qt::MatchExactly).value(0));
  }
  void EditMask() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) {
      fMessageBox("You must select a mask.", mtInformation, mbOKOnly);
      return;
    }
    std::string mask = FromQ(item->text());
    if (TfrmEditCartMask::fEditCartMask(this, mask)) item->setText(Q(mask));
  }
  void DeleteMask() { delete list_->currentItem(); }
  void Done() {
    if (list_->count() == 0) {
      fMessageBox("You must define at least one cart mask.", mtWarning, mbOKOnly);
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
  void reject() override { Done(); }

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------

TfrmPrefs_v2::TfrmPrefs_v2(QWidget* parent) : QDialog(parent) {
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
  connect(btnApply_, &QPushButton::clicked, this, &TfrmPrefs_v2::btnApplyClick);
  connect(btnHelp_, &QPushButton::clicked, this,
          [this] { pShowHelpTopic(this, fPrefsHelpTopic(pages_->currentIndex())); });
  connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);

  pBuildStationsPage();
  pBuildCategoriesPage();
  pBuildUIPage();
  pBuildMiscPage();
  pages_->setCurrentIndex(ppStations);

  pLoadTimeZones();
  pLoadPrefs();

  std::string msg;
  if (!StationList) {
    StationList = std::make_unique<TGeneralDataSet>();
    if (!pLoadStationsInfo(fSettingsFileName(), kStationsSection, false, msg))
      WriteLogEntry("Tolvane", "Preferences: " + msg, 0);
  }
  stnSrc_ = std::make_unique<TUserDataSource>(StationList.get());
  if (!CategoryList) {
    CategoryList = std::make_unique<TGeneralDataSet>();
    if (!pLoadCategoryInfo(fSettingsFileName(), kCartMasksSection, false, msg))
      WriteLogEntry("Tolvane", "Preferences: " + msg, 0);
  }
  catSrc_ = std::make_unique<TUserDataSource>(CategoryList.get());
  catModel_ = new TCategoryModel(this, catSrc_.get(), this);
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
  connect(catView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { pUpdateCategorySample(); });
  catCountAtOpen_ = CategoryList->Count();

  changed_ = false;
  btnApply_->setEnabled(false);
}

TfrmPrefs_v2::~TfrmPrefs_v2() = default;

// ---------------------------------------------------------------------------
// Pages

void TfrmPrefs_v2::pBuildStationsPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
  auto* top = new QGridLayout;
  cbSelect_ = new QComboBox(page);
  cbSelect_->setMinimumWidth(220);
  btnSetDefault_ = new QPushButton(QStringLiteral("Set Default Station"), page);
  btnSetDefault_->setAutoDefault(false);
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
  stnRows_.assign(kStationColumnCount, nullptr);
  auto* general = Category(stnGrid_, nullptr, "General");
  auto* guid = new QLabel(page);
  stnRows_[kStnGUID] = Row(stnGrid_, general, "Station GUID", guid);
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
  edNumber_->setValidator(new TUpperCaseValidator(
      QRegularExpression(QStringLiteral("[A-Z0-9][A-Z0-9]?")), edNumber_));
  stnRows_[kStnNumber] = Row(stnGrid_, general, "Station Number", edNumber_);
  QToolButton* browseLog = nullptr;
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
  lblZoneName_ = new QLabel(page);
  stnRows_[kStnTimeZoneName] = Row(stnGrid_, tz, "Time Zone Name", lblZoneName_);
  auto* zoneW = new QWidget(page);
  auto* zl = new QHBoxLayout(zoneW);
  zl->setContentsMargins(0, 0, 0, 0);
  zl->setSpacing(2);
  cbZone_ = new QComboBox(zoneW);
  cbZone_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbZone_->setMinimumContentsLength(30);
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
  connect(nav_[0], &QToolButton::clicked, this, [this] { pGoToStation(0); });
  connect(nav_[1], &QToolButton::clicked, this, [this] { pGoToStation(cur_ - 1); });
  connect(nav_[2], &QToolButton::clicked, this, [this] { pGoToStation(cur_ + 1); });
  connect(nav_[3], &QToolButton::clicked, this,
          [this] { pGoToStation(StationList->Count() - 1); });
  connect(nav_[4], &QToolButton::clicked, this, &TfrmPrefs_v2::pInsertStation);
  connect(nav_[5], &QToolButton::clicked, this, &TfrmPrefs_v2::pDeleteStation);
  connect(nav_[6], &QToolButton::clicked, this, &TfrmPrefs_v2::pEditStation);
  connect(nav_[7], &QToolButton::clicked, this, [this] { pPostStation(); });
  connect(nav_[8], &QToolButton::clicked, this, &TfrmPrefs_v2::pCancelStation);
  connect(nav_[9], &QToolButton::clicked, this, [this] {
    if (editing_) pCancelStation();
    pShowStation(cur_);
  });

  // Editors feed the pending edit.
  connect(edName_, &QLineEdit::textEdited, this, [this] { pStationEditorChanged(kStnName); });
  connect(edCalls_, &QLineEdit::textEdited, this, [this] { pStationEditorChanged(kStnCallLetters); });
  connect(edNumber_, &QLineEdit::textEdited, this, [this] { pStationEditorChanged(kStnNumber); });
  connect(edLogPath_, &QLineEdit::textEdited, this, [this] { pStationEditorChanged(kStnLogPath); });
  // A relative path says where it is read from.
  for (QLineEdit* e : {edLogPath_, edInvFile_}) {
    connect(e, &QLineEdit::textChanged, this, [e](const QString& text) {
      const std::string path = FromQ(text);
      e->setToolTip(fIsAbsoluteStationPath(path)
                        ? QString()
                        : Q("Relative to the settings file's folder: " + fStationPath(path)));
    });
  }
  connect(chkUseInv_, &QCheckBox::clicked, this, [this] { pStationEditorChanged(kStnUseInv); });
  connect(edInvFile_, &QLineEdit::textEdited, this, [this] { pStationEditorChanged(kStnInvFile); });
  connect(chkDST_, &QCheckBox::clicked, this, [this] { pStationEditorChanged(kStnObserveDST); });
  connect(cbZone_, &QComboBox::activated, this, [this](int i) { pSelectTimeZone(i); });
  connect(localZone, &QToolButton::clicked, this, [this] {
    if (localZone_ >= 0) pSelectTimeZone(localZone_);
  });
  connect(browseLog, &QToolButton::clicked, this, &TfrmPrefs_v2::pBrowseLogPath);
  connect(browseInv, &QToolButton::clicked, this, &TfrmPrefs_v2::pBrowseInventory);
  connect(btnSetDefault_, &QPushButton::clicked, this, &TfrmPrefs_v2::btnSetDefaultClick);
  connect(cbSelect_, &QComboBox::activated, this, [this](int i) {
    // The drop-down lists the stations in list order.
    pGoToStation(i);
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
  connect(exportStn, &QAction::triggered, this, &TfrmPrefs_v2::pExportStationsAsk);
  connect(importStn, &QAction::triggered, this, &TfrmPrefs_v2::pImportStationsAsk);
  connect(stnMenu_, &QMenu::aboutToShow, this,
          [this, exportStn] { exportStn->setEnabled(StationList && StationList->Count() > 0); });
  connect(stnGrid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { stnMenu_->exec(stnGrid_->viewport()->mapToGlobal(p)); });

  pages_->addTab(page, QStringLiteral("Stations"));
}

void TfrmPrefs_v2::pBuildCategoriesPage() {
  auto* page = new QWidget(pages_);
  auto* lay = new QVBoxLayout(page);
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
  catView_->setItemDelegate(new TColorDelegate(catView_));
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
  auto sourceRow = [this]() -> int {
    const QModelIndex i = catView_->currentIndex();
    return i.isValid() ? catProxy_->mapToSource(i).row() : -1;
  };
  connect(add, &QPushButton::clicked, this, &TfrmPrefs_v2::pInsertCategory);
  connect(del, &QPushButton::clicked, this, [this, sourceRow] { pDeleteCategory(sourceRow()); });
  connect(masks, &QPushButton::clicked, this, [this, sourceRow] {
    if (sourceRow() >= 0) pEditCategoryMasks(sourceRow());
  });
  connect(catView_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == kCatColMasks) pEditCategoryMasks(catProxy_->mapToSource(i).row());
  });

  auto* menu = new QMenu(this);
  QAction* imp = menu->addAction(QStringLiteral("Import Cart Categories"));
  QAction* exp = menu->addAction(QStringLiteral("Export Cart Categories"));
  connect(imp, &QAction::triggered, this, &TfrmPrefs_v2::pImportCategoriesAsk);
  connect(exp, &QAction::triggered, this, &TfrmPrefs_v2::pExportCategoriesAsk);
  connect(menu, &QMenu::aboutToShow, this,
          [exp] { exp->setEnabled(CategoryList && CategoryList->Count() > 0); });
  connect(catView_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(catView_->viewport()->mapToGlobal(p)); });
  pages_->addTab(page, QStringLiteral("Cart Categories"));
}

void TfrmPrefs_v2::pBuildUIPage() {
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
  spnFontSize_->setRange(kLogFontMinSize, kLogFontMaxSize);
  Row(uiGrid_, font, "Font Size", spnFontSize_);
  chkFontBold_ = new QCheckBox(page);
  Row(uiGrid_, font, "Bold Font", chkFontBold_);

  auto picker = [&](QTreeWidgetItem* parent, const char* caption, const char* key) {
    auto* p = new TColorPicker(page);
    Row(uiGrid_, parent, caption, p);
    pickers_.emplace_back(key, p);
    connect(p, &TColorPicker::colorChanged, this, [this] {
      pUpdateSamples();
      pMarkChanged();
    });
  };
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
    pUpdateSamples();
    pMarkChanged();
  };
  connect(chkDblClick_, &QCheckBox::toggled, this, [this] { pMarkChanged(); });
  connect(cbFont_, &QFontComboBox::currentFontChanged, this, [this, changed](const QFont& f) {
    // A stored font this computer lacks is shown by a substitute but kept.
    if (loading_) return;
    fontName_ = FromQ(f.family());
    changed();
  });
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
          &TfrmPrefs_v2::pImportLogColorsAsk);
  connect(menu->addAction(QStringLiteral("Export Log Display Colors")), &QAction::triggered, this,
          &TfrmPrefs_v2::pExportLogColorsAsk);
  connect(uiGrid_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->exec(uiGrid_->viewport()->mapToGlobal(p)); });
  pages_->addTab(page, QStringLiteral("User Interface"));
}

void TfrmPrefs_v2::pBuildMiscPage() {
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
  spnLogSize_->setSingleStep(kEventLogStepKB);  // Page Up/Down: ten steps, 1000
  Row(miscGrid_, logging, "Maximum Log Size (KB)", spnLogSize_);
  auto* detail = new QWidget(page);
  auto* grid = new QGridLayout(detail);
  grid->setContentsMargins(0, 2, 0, 2);
  grpDetail_ = new QButtonGroup(this);
  const char* const kLevels[5] = {"Normal", "Medium", "High", "Debug", "Highest"};
  for (int i = 0; i < 5; ++i) {
    auto* r = new QRadioButton(Q(kLevels[i]), detail);
    grpDetail_->addButton(r, i);
    grid->addWidget(r, i / 3, i % 3);
  }
  QTreeWidgetItem* detailRow = Row(miscGrid_, logging, "Event Log Detail Level", detail);
  detailRow->setSizeHint(1, detail->sizeHint());
  miscGrid_->expandAll();
  lay->addWidget(miscGrid_);

  connect(chkOldStyle_, &QCheckBox::toggled, this, [this] { pMarkChanged(); });
  connect(chkForceStamp_, &QCheckBox::toggled, this, [this] { pMarkChanged(); });
  connect(chkSecurity_, &QCheckBox::clicked, this, &TfrmPrefs_v2::pSecurityToggled);
  connect(spnLogSize_, &QSpinBox::valueChanged, this, [this] { pMarkChanged(); });
  connect(grpDetail_, &QButtonGroup::idToggled, this, [this] { pMarkChanged(); });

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

void TfrmPrefs_v2::pLoadTimeZones() {
  if (!fLoadTimeZones(zones_)) {
    fMessageBox("Unable to load time zone info into array.", mtWarning, mbOKOnly);
    zones_.clear();
  }
  pSortTimeZones(zones_);
  localZone_ = fLocalTimeZoneIndex(zones_);
  cbZone_->clear();
  for (const TTimeZoneEntry& z : zones_) cbZone_->addItem(Q(z.DisplayName));
}

void TfrmPrefs_v2::pLoadPrefs() {
  loading_ = true;
  std::string msg;
  if (!pLoadPrefsValues(fSettingsFileName(), values_, msg))
    WriteLogEntry("Tolvane", "pLoadPrefs: " + msg, 0);
  defName_ = values_.DefaultStationName;
  defGuid_ = values_.DefaultStationGUID;
  chkDblClick_->setChecked(values_.EnableDoubleClick);
  pSetColorsToRows(values_.Colors);
  chkOldStyle_->setChecked(values_.OldStyleLogLength);
  chkForceStamp_->setChecked(values_.ForceLogSaveTimeStamp);
  chkSecurity_->setChecked(values_.SecEnb);
  spnLogSize_->setValue(values_.EventLogMaxSize);
  const int detail = std::clamp(values_.EventLogDetail, 0, 4);
  grpDetail_->button(detail)->setChecked(true);
  pUpdateDefaultLabel();
  loading_ = false;
}

void TfrmPrefs_v2::pSetColorsToRows(const TLogDisplayColors& c) {
  const bool was = loading_;
  loading_ = true;
  fontName_ = c.FontName;
  cbFont_->setCurrentFont(QFont(Q(c.FontName)));
  spnFontSize_->setValue(c.FontSize);
  chkFontBold_->setChecked(c.FontBold);
  chkProbBold_->setChecked(c.ProbCartBold);
  const std::pair<const char*, TColor> colors[] = {
      {"ProbCartBG", c.ProbCartBG},   {"ProbCartFG", c.ProbCartFG}, {"DirectiveBG", c.DirectiveBG},
      {"DirectiveFG", c.DirectiveFG}, {"LogNoteBG", c.LogNoteBG},   {"LogNoteFG", c.LogNoteFG},
      {"ProgTitleBG", c.ProgTitleBG}, {"ProgTitleFG", c.ProgTitleFG}};
  for (const auto& [key, color] : colors) ColorPicker(key)->SetColor(color);
  loading_ = was;
  pUpdateSamples();
}

TColorPicker* TfrmPrefs_v2::ColorPicker(const char* key) const {
  for (const auto& [k, p] : pickers_)
    if (k == key) return p;
  return nullptr;
}

TPrefsValues TfrmPrefs_v2::CurrentValues() const {
  TPrefsValues v = values_;
  v.DefaultStationName = defName_;
  v.DefaultStationGUID = defGuid_;
  v.EnableDoubleClick = chkDblClick_->isChecked();
  v.Colors.FontName = fontName_;
  v.Colors.FontSize = spnFontSize_->value();
  v.Colors.FontBold = chkFontBold_->isChecked();
  v.Colors.ProbCartBold = chkProbBold_->isChecked();
  v.Colors.ProbCartBG = ColorPicker("ProbCartBG")->Color();
  v.Colors.ProbCartFG = ColorPicker("ProbCartFG")->Color();
  v.Colors.DirectiveBG = ColorPicker("DirectiveBG")->Color();
  v.Colors.DirectiveFG = ColorPicker("DirectiveFG")->Color();
  v.Colors.LogNoteBG = ColorPicker("LogNoteBG")->Color();
  v.Colors.LogNoteFG = ColorPicker("LogNoteFG")->Color();
  v.Colors.ProgTitleBG = ColorPicker("ProgTitleBG")->Color();
  v.Colors.ProgTitleFG = ColorPicker("ProgTitleFG")->Color();
  v.OldStyleLogLength = chkOldStyle_->isChecked();
  v.ForceLogSaveTimeStamp = chkForceStamp_->isChecked();
  v.SecEnb = chkSecurity_->isChecked();
  v.EventLogMaxSize = spnLogSize_->value();
  v.EventLogDetail = std::max(0, grpDetail_->checkedId());
  return v;
}

void TfrmPrefs_v2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!opening_) return;
  pUpdateStationCount();
  pShowStation(StationList->Count() > 0 ? 0 : -1);
  pFillSelectStation();
  if (catProxy_->rowCount() > 0) catView_->setCurrentIndex(catProxy_->index(0, 0));
  pUpdateCategorySample();
  opening_ = false;
  // Security on without a usable stored password: the user sets one now.
  if (chkSecurity_->isChecked() && !PasswordSet())
    QTimer::singleShot(0, this, &TfrmPrefs_v2::pAskForPassword);
}

// ---------------------------------------------------------------------------
// Changes

void TfrmPrefs_v2::pMarkChanged() {
  if (opening_ || loading_) return;
  changed_ = true;
  btnApply_->setEnabled(true);
}

void TfrmPrefs_v2::pUpdateDefaultLabel() {
  lblDefault_->setText(Q("Default Station: " + (defName_.empty() ? std::string(kPrefsNotAssigned)
                                                                 : defName_)));
}

void TfrmPrefs_v2::pUpdateStationCount() {
  lblCount_->setText(QStringLiteral("Station Count: %1").arg(StationList->Count()));
  pUpdateNavigator();
}

void TfrmPrefs_v2::pUpdateNavigator() {
  const int n = StationList->Count();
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

void TfrmPrefs_v2::pFillSelectStation() {
  cbSelect_->clear();
  for (int i = 0; i < StationList->Count(); ++i)
    cbSelect_->addItem(Q(StationList->GetRecord(i).Text(kStnName)));
  cbSelect_->setCurrentIndex(cur_);
}

void TfrmPrefs_v2::pShowStation(int index) {
  const bool was = loading_;
  loading_ = true;
  cur_ = (index >= 0 && index < StationList->Count()) ? index : -1;
  std::vector<TGeneralValue> v(kStationColumnCount);
  if (cur_ >= 0)
    for (int c = 0; c < kStationColumnCount; ++c) v[c] = stnSrc_->GetValue(cur_, c);
  if (editing_) v = buffer_;
  auto text = [&](int c) { return Q(GeneralValueText(v[c])); };
  static_cast<QLabel*>(stnGrid_->itemWidget(stnRows_[kStnGUID], 1))->setText(text(kStnGUID));
  edName_->setText(text(kStnName));
  edCalls_->setText(text(kStnCallLetters));
  edNumber_->setText(text(kStnNumber));
  edLogPath_->setText(text(kStnLogPath));
  chkUseInv_->setChecked(GeneralValueBool(v[kStnUseInv]));
  edInvFile_->setText(text(kStnInvFile));
  lblZoneName_->setText(text(kStnTimeZoneName));
  int zi = -1;
  const std::string key = GeneralValueText(v[kStnTimeZoneName]);
  for (int i = 0; i < static_cast<int>(zones_.size()) && !key.empty(); ++i)
    if (SameText(zones_[i].KeyName, key)) {
      zi = i;
      break;
    }
  cbZone_->setCurrentIndex(zi);
  chkDST_->setChecked(GeneralValueBool(v[kStnObserveDST]));
  if (cbSelect_->count() == StationList->Count()) cbSelect_->setCurrentIndex(cur_);
  loading_ = was;
  pUpdateNavigator();
}

void TfrmPrefs_v2::pBeginEdit() {
  if (editing_ || cur_ < 0) return;
  buffer_.assign(kStationColumnCount, TGeneralValue());
  for (int c = 0; c < kStationColumnCount; ++c) buffer_[c] = stnSrc_->GetValue(cur_, c);
  editing_ = true;
  pUpdateNavigator();
}

void TfrmPrefs_v2::pStationEditorChanged(int column) {
  if (loading_ || cur_ < 0) return;
  pBeginEdit();
  switch (column) {
    case kStnName: buffer_[column] = FromQ(edName_->text()); break;
    case kStnCallLetters: buffer_[column] = FromQ(edCalls_->text()); break;
    case kStnNumber: buffer_[column] = FromQ(edNumber_->text()); break;
    case kStnLogPath: buffer_[column] = FromQ(edLogPath_->text()); break;
    case kStnUseInv: buffer_[column] = chkUseInv_->isChecked(); break;
    case kStnInvFile: buffer_[column] = FromQ(edInvFile_->text()); break;
    case kStnObserveDST: buffer_[column] = chkDST_->isChecked(); break;
    default: break;
  }
  // Data changed.
  pMarkChanged();
  btnSetDefault_->setEnabled(StationList->Count() > 0);
}

TGeneralValue TfrmPrefs_v2::StationValue(int column) const {
  if (column < 0 || column >= kStationColumnCount) return TGeneralValue();
  if (editing_) return buffer_[column];
  if (cur_ < 0) return TGeneralValue();
  return stnSrc_->GetValue(cur_, column);
}

void TfrmPrefs_v2::SetStationValue(int column, const TGeneralValue& value) {
  if (cur_ < 0) return;
  pBeginEdit();
  buffer_[column] = value;
  pShowStation(cur_);
  pStationEditorChanged(-1);
}

void TfrmPrefs_v2::pSelectTimeZone(int listIndex) {
  if (cur_ < 0 || listIndex < 0 || listIndex >= static_cast<int>(zones_.size())) return;
  pBeginEdit();
  buffer_[kStnTimeZoneName] = zones_[listIndex].KeyName;
  buffer_[kStnTimeZoneText] = zones_[listIndex].DisplayName;
  pShowStation(cur_);
  pStationEditorChanged(-1);
}

void TfrmPrefs_v2::pFocusStationRow(int column) {
  pages_->setCurrentIndex(ppStations);
  if (column < 0 || column >= kStationColumnCount) return;
  stnGrid_->scrollToItem(stnRows_[column]);
  if (QWidget* w = stnGrid_->itemWidget(stnRows_[column], 1)) {
    if (auto* e = w->findChild<QLineEdit*>()) e->setFocus();
    else w->setFocus();
  }
}

bool TfrmPrefs_v2::fRunSteps(const std::vector<TCheckStep>& steps) {
  for (const TCheckStep& s : steps) {
    switch (s.Action) {
      case TCheckAction::csRefuse:
        fMessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons));
        pages_->setCurrentIndex(s.Page);
        if (s.Page == ppStations) pFocusStationRow(s.Column);
        return false;
      case TCheckAction::csConfirm:
        if (fMessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons)) != mrYes) {
          pages_->setCurrentIndex(s.Page);
          if (s.Page == ppStations) pFocusStationRow(s.Column);
          return false;
        }
        break;
      case TCheckAction::csAssign:
        if (fMessageBox(s.Message, KindOf(s.Kind), ButtonsOf(s.Buttons)) == mrYes) {
          pages_->setCurrentIndex(s.Page);
          fMessageBox(s.FollowUp, mtInformation, mbOKOnly);
          return false;
        }
        break;
    }
  }
  return true;
}

bool TfrmPrefs_v2::fValidateStation() {
  std::vector<TGeneralValue> v(kStationColumnCount);
  for (int c = 0; c < kStationColumnCount; ++c) v[c] = StationValue(c);
  return fRunSteps(fStationChecks(v));
}

bool TfrmPrefs_v2::pPostStation() {
  if (!editing_) return true;
  if (!fValidateStation()) return false;
  for (int c = 0; c < kStationColumnCount; ++c) stnSrc_->SetValue(cur_, c, buffer_[c]);
  const std::string name = GeneralValueText(buffer_[kStnName]);
  const std::string guid = GeneralValueText(buffer_[kStnGUID]);
  editing_ = false;
  inserted_ = false;
  // After post.
  pUpdateStationCount();
  if (!fNoStationGuid(defGuid_) && SameText(guid, defGuid_) && name != defName_) {
    defName_ = name;
    pUpdateDefaultLabel();
    pMarkChanged();
  }
  pAfterStationPost(name);
  return true;
}

void TfrmPrefs_v2::pAfterStationPost(const std::string& name) {
  if (StationList->Count() > 0) StationList->SortBy(kStnName, 1);
  int found = -1;
  for (int i = 0; i < StationList->Count(); ++i)
    if (StationList->GetRecord(i).Text(kStnName) == name) {
      found = i;
      break;
    }
  pShowStation(found >= 0 ? found : 0);
  pFillSelectStation();
  pMarkChanged();
}

void TfrmPrefs_v2::pCancelStation() {
  if (!editing_) return;
  editing_ = false;
  if (inserted_) {
    inserted_ = false;
    stnSrc_->DeleteRecord(cur_);
    cur_ = std::min(cur_, StationList->Count() - 1);
  }
  pShowStation(cur_);
  pUpdateStationCount();
  pFillSelectStation();
}

void TfrmPrefs_v2::pGoToStation(int index) {
  if (index < 0 || index >= StationList->Count() || index == cur_) return;
  if (editing_ && !pPostStation()) return;
  pShowStation(index);
}

void TfrmPrefs_v2::pEditStation() { pBeginEdit(); }

void TfrmPrefs_v2::pInsertStation() {
  if (editing_ && !pPostStation()) return;
  const int at = cur_ >= 0 ? cur_ : 0;
  stnSrc_->InsertRecord(at);
  cur_ = at;
  buffer_ = NewStationValues(&zones_);
  buffer_.resize(kStationColumnCount);
  editing_ = true;
  inserted_ = true;
  pUpdateStationCount();
  pShowStation(cur_);
  pFillSelectStation();
  pMarkChanged();
  pFocusStationRow(kStnName);
  edName_->selectAll();
}

void TfrmPrefs_v2::pDeleteStation() {
  if (cur_ < 0) return;
  if (editing_) {
    pCancelStation();
    if (cur_ < 0) return;
  }
  const std::string guid = GeneralValueText(stnSrc_->GetValue(cur_, kStnGUID));
  const std::string name = GeneralValueText(stnSrc_->GetValue(cur_, kStnName));
  if (!fNoStationGuid(defGuid_) && SameText(guid, defGuid_)) {
    if (fMessageBox("You are about to delete the Default Station.\r\nThe Default Station will be "
                    "cleared.\r\nAre you sure you want to delete the Default Station?",
                    mtConfirmation, mbYesNoCancel) != mrYes)
      return;
    defName_.clear();
    defGuid_ = kZeroGuid;
    pUpdateDefaultLabel();
    WriteLogEntry("Tolvane", "Preferences: Default Station \"" + name +
                                 "\" deleted, Default Station properties cleared.");
  } else if (fMessageBox("Delete record?", mtConfirmation, mbOKCancel) != mrOk) {
    return;
  }
  stnSrc_->DeleteRecord(cur_);
  const int next = std::min(cur_, StationList->Count() - 1);
  cur_ = -1;
  pShowStation(next);
  pUpdateStationCount();
  pFillSelectStation();
  pMarkChanged();
}

void TfrmPrefs_v2::btnSetDefaultClick() {
  if (cur_ < 0) return;
  if (editing_ && !pPostStation()) return;
  const std::string name = StationList->GetRecord(cur_).Text(kStnName);
  const std::string guid = StationList->GetRecord(cur_).Text(kStnGUID);
  if (name != defName_ || guid != defGuid_) {
    defName_ = name;
    defGuid_ = guid;
    pMarkChanged();
  }
  pUpdateDefaultLabel();
}

void TfrmPrefs_v2::pBrowseLogPath() {
  if (cur_ < 0) return;
  const std::string current = fStationPath(FromQ(edLogPath_->text()));
  const std::string start = DirectoryExists(current) ? current : DataFolder();
  const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Log Path"), Q(start));
  if (dir.isEmpty()) return;
  SetStationValue(kStnLogPath, FromQ(dir));
}

void TfrmPrefs_v2::pBrowseInventory() {
  if (cur_ < 0) return;
  const std::string current = fStationPath(FromQ(edInvFile_->text()));
  const std::string folder = current.empty() ? DataFolder() : ExtractFileDir(current);
  const std::string file =
      AskOpenFile(this, "Select Inventory File Name", kInventoryFilter, folder);
  if (!file.empty()) SetStationValue(kStnInvFile, file);
}

// ---------------------------------------------------------------------------
// Station exchange

void TfrmPrefs_v2::pExportStationsAsk() {
  if (StationList->Count() == 0) {
    fMessageBox("There are no stations to export.", mtInformation, mbOKOnly);
    return;
  }
  const std::string file = AskSaveFile(this, "Export Station Info File Name", kStationsFilter, "stns");
  if (!file.empty()) pExportStations(file);
}

void TfrmPrefs_v2::pExportStations(const std::string& file) {
  if (editing_ && !pPostStation()) return;
  std::string msg;
  if (!pSaveStationsInfo(file, kStationsSection, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Station info exported to " + file + ".");
}

void TfrmPrefs_v2::pImportStationsAsk() {
  const std::string file =
      AskOpenFile(this, "Station Info Import Filename", kStationsFilter, DataFolder());
  if (!file.empty()) pImportStations(file);
}

void TfrmPrefs_v2::pImportStations(const std::string& file) {
  if (editing_) pCancelStation();
  bool append = false;
  std::string entry = "Preferences: Station info imported from " + file + ".";
  if (StationList->Count() > 0) {
    const int r = fMessageBox("Do you want to append stations?\r\nAnswer \"No\" to replace "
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
  if (!pLoadStationsInfo(file, kStationsSection, append, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", entry);
  stnSrc_->SetModified(true);
  cur_ = -1;
  pShowStation(StationList->Count() > 0 ? 0 : -1);
  pFillSelectStation();
  pUpdateStationCount();
  pMarkChanged();
}

// ---------------------------------------------------------------------------
// Categories

int TfrmPrefs_v2::CategoryRow(const std::string& name) const {
  for (int i = 0; i < CategoryList->Count(); ++i)
    if (CategoryList->GetRecord(i).Text(kCatColName) == name) return i;
  return -1;
}

bool TfrmPrefs_v2::pAddCategory(const std::string& name, const std::string& firstMask) {
  if (name.empty()) {
    fMessageBox("You must name the cart category.", mtInformation, mbOKOnly);
    return false;
  }
  if (firstMask.empty()) {
    fMessageBox("You must define at least one cart mask.", mtInformation, mbOKOnly);
    return false;
  }
  const int row = catSrc_->AppendRecord();
  const auto values = CategoryValues(name, clNavy, clBtnFace, fCommaText({firstMask}));
  for (int c = 0; c < 4; ++c) catSrc_->SetValue(row, c, values[c]);
  catModel_->Reset();
  const QModelIndex at = catProxy_->mapFromSource(catModel_->index(row, 0));
  catView_->setCurrentIndex(at);
  pUpdateCategorySample();
  pMarkChanged();
  return true;
}

void TfrmPrefs_v2::pInsertCategory() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("Category Name"),
                                             QStringLiteral("Enter a Name:"), QLineEdit::Normal,
                                             QStringLiteral("New Cart Category"), &ok);
  if (!ok) return;
  std::string mask;
  if (!TfrmEditCartMask::fEditCartMask(this, mask)) return;
  pAddCategory(FromQ(name), mask);
}

void TfrmPrefs_v2::pDeleteCategory(int row) {
  if (row < 0 || row >= CategoryList->Count()) return;
  if (fMessageBox("Delete record?", mtConfirmation, mbOKCancel) != mrOk) return;
  catSrc_->DeleteRecord(row);
  catModel_->Reset();
  pUpdateCategorySample();
  pMarkChanged();
}

void TfrmPrefs_v2::pEditCategoryMasks(int row) {
  if (row < 0 || row >= CategoryList->Count()) return;
  TMaskPanel panel(this, fSplitCommaText(CategoryList->GetRecord(row).Text(kCatColMasks)));
  panel.exec();
  const std::vector<std::string> masks = panel.Masks();
  if (masks.empty()) return;
  const std::string text = fCommaText(masks);
  if (text == CategoryList->GetRecord(row).Text(kCatColMasks)) return;
  catSrc_->SetValue(row, kCatColMasks, text);
  catModel_->RowChanged(row);
  pMarkChanged();
}

bool TfrmPrefs_v2::pSetCategoryName(int row, const std::string& name) {
  if (row < 0 || row >= CategoryList->Count()) return false;
  if (name.empty()) {
    fMessageBox("You must name the cart category.", mtInformation, mbOKOnly);
    return false;
  }
  if (name == CategoryList->GetRecord(row).Text(kCatColName)) return true;
  catSrc_->SetValue(row, kCatColName, name);
  catModel_->RowChanged(row);
  pMarkChanged();
  return true;
}

void TfrmPrefs_v2::pSetCategoryColor(int row, int column, TColor color) {
  if (row < 0 || row >= CategoryList->Count()) return;
  if (CategoryColor(CategoryList->GetRecord(row), column) == color) return;
  catSrc_->SetValue(row, column, static_cast<long long>(color));
  catModel_->RowChanged(row);
  pUpdateCategorySample();
  pMarkChanged();
}

void TfrmPrefs_v2::pUpdateCategorySample() {
  QFont f(cbFont_->currentFont());
  f.setPointSize(spnFontSize_->value());
  f.setBold(chkFontBold_->isChecked());
  lblSample_->setFont(f);
  QPalette pal = lblSample_->palette();
  const QModelIndex i = catView_->currentIndex();
  TColor fg = clNavy, bg = clBtnFace;
  if (i.isValid()) {
    const int row = catProxy_->mapToSource(i).row();
    if (row >= 0 && row < CategoryList->Count()) {
      fg = CategoryColor(CategoryList->GetRecord(row), kCatColColor);
      bg = CategoryColor(CategoryList->GetRecord(row), kCatColBkColor);
    }
  }
  pal.setColor(QPalette::WindowText, QColorOf(fg));
  pal.setColor(QPalette::Window, QColorOf(bg));
  lblSample_->setPalette(pal);
}

void TfrmPrefs_v2::pExportCategoriesAsk() {
  if (CategoryList->Count() == 0) return;
  const std::string file =
      AskSaveFile(this, kCategoryExportTitle, kCategoryFileFilter, kCategoryFileDefaultExt);
  if (!file.empty()) pExportCategories(file);
}

void TfrmPrefs_v2::pExportCategories(const std::string& file) {
  std::string msg;
  if (!pSaveCategoryInfo(file, kCartMasksSection, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Cart category info exported to " + file + ".");
}

void TfrmPrefs_v2::pImportCategoriesAsk() {
  const std::string file =
      AskOpenFile(this, kCategoryImportTitle, kCategoryFileFilter, DataFolder());
  if (!file.empty()) pImportCategories(file);
}

void TfrmPrefs_v2::pImportCategories(const std::string& file) {
  bool append = false;
  if (CategoryList->Count() > 0) {
    const int r = fMessageBox(kCategoryAppendQuestion, mtConfirmation, mbYesNoCancel);
    if (r == mrYes) append = true;
    else if (r != mrNo) return;
  }
  std::string msg;
  if (!pLoadCategoryInfo(file, kCartMasksSection, append, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Cart category info imported from " + file + ".");
  catSrc_->SetModified(true);
  catModel_->Reset();
  if (catProxy_->rowCount() > 0) catView_->setCurrentIndex(catProxy_->index(0, 0));
  pUpdateCategorySample();
  pMarkChanged();
}

// ---------------------------------------------------------------------------
// Log colours

void TfrmPrefs_v2::pUpdateSamples() {
  const TPrefsValues v = CurrentValues();
  const std::pair<TColor, TColor> colors[4] = {{v.Colors.ProbCartBG, v.Colors.ProbCartFG},
                                               {v.Colors.DirectiveBG, v.Colors.DirectiveFG},
                                               {v.Colors.LogNoteBG, v.Colors.LogNoteFG},
                                               {v.Colors.ProgTitleBG, v.Colors.ProgTitleFG}};
  for (int i = 0; i < 4; ++i) {
    if (samples_[i] == nullptr) continue;
    QFont f(cbFont_->currentFont());
    f.setPointSize(spnFontSize_->value());
    // The problem-cart sample follows its "Bold"; the others are always bold.
    f.setBold(i == 0 ? v.Colors.ProbCartBold : true);
    samples_[i]->setFont(f);
    samples_[i]->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                                   .arg(QColorOf(colors[i].first).name(),
                                        QColorOf(colors[i].second).name()));
  }
  if (lblSample_ != nullptr && catProxy_ != nullptr) pUpdateCategorySample();
  if (uiGrid_ != nullptr) uiGrid_->doItemsLayout();
}

void TfrmPrefs_v2::pExportLogColorsAsk() {
  const std::string file =
      AskSaveFile(this, kLogColorsExportTitle, kLogColorsFileFilter, kLogColorsDefaultExt);
  if (!file.empty()) pExportLogColors(file);
}

void TfrmPrefs_v2::pExportLogColors(const std::string& file) {
  const bool withFont =
      fMessageBox("Do you want to save font settings, too?", mtConfirmation, mbYesNo) == mrYes;
  std::string msg;
  if (!tolvane::pExportLogColors(file, CurrentValues().Colors, withFont, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  WriteLogEntry("Tolvane", "Preferences: Log Colors info exported to " + file + ".");
}

void TfrmPrefs_v2::pImportLogColorsAsk() {
  const std::string file =
      AskOpenFile(this, kLogColorsImportTitle, kLogColorsFileFilter, DataFolder());
  if (!file.empty()) pImportLogColors(file);
}

void TfrmPrefs_v2::pImportLogColors(const std::string& file) {
  bool hasColors = false, hasFont = false;
  std::string msg;
  if (!fLogColorsFileInfo(file, hasColors, hasFont, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  if (!hasColors) {
    fMessageBox("No log color information exists in file.\r\nSource File Name: " + file, mtWarning,
                mbOKOnly);
    return;
  }
  const bool withFont =
      hasFont && fMessageBox("Load font information?", mtConfirmation, mbYesNo) == mrYes;
  TLogDisplayColors c = CurrentValues().Colors;
  if (!tolvane::pImportLogColors(file, withFont, c, msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return;
  }
  pSetColorsToRows(c);
  pMarkChanged();
  WriteLogEntry("Tolvane", "Preferences: Log Colors info imported from " + file + ".");
}

// ---------------------------------------------------------------------------
// Security

bool TfrmPrefs_v2::PasswordSet() const {
  return !newPassword_.empty() || !values_.StoredPasswordHash.empty();
}

void TfrmPrefs_v2::pAskForPassword() {
  TfrmPwdOnly dlg(this);
  if (dlg.exec() == QDialog::Accepted) {
    newPassword_ = dlg.Password();
    pMarkChanged();
  }
}

void TfrmPrefs_v2::pSecurityToggled(bool on) {
  if (loading_) return;
  if (on) {
    // The stored password is a one-way hash: the boxes start empty.
    TfrmPwdOnly dlg(this);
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
  pMarkChanged();
}

// ---------------------------------------------------------------------------
// Validation, save, close

bool TfrmPrefs_v2::fValidatePrefs() {
  if (editing_ && !pPostStation()) return false;
  TPrefsCheckInput in;
  in.Stations = StationList.get();
  in.DefaultStationName = defName_;
  in.DefaultStationGUID = defGuid_;
  in.SecurityOn = chkSecurity_->isChecked();
  in.PasswordSet = PasswordSet();
  return fRunSteps(fPrefsChecks(in));
}

bool TfrmPrefs_v2::pSavePrefs() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  const std::string file = fSettingsFileName();
  std::string msg;
  if (catSrc_->Modified() || CategoryList->Count() != catCountAtOpen_) {
    if (CategoryList->Count() > 0) CategoryList->SortBy(kCatColName, 0);
    catModel_->Reset();
    if (!pSaveCategoryInfo(file, kCartMasksSection, msg)) {
      fMessageBox(msg, mtWarning, mbOKOnly);
      return false;
    }
    catSrc_->SetModified(false);
    catCountAtOpen_ = CategoryList->Count();
  }
  if (stnSrc_->Modified()) {
    if (StationList->Count() > 0) StationList->SortBy(kStnName, 1);
    pShowStation(cur_);
    if (!pSaveStationsInfo(file, kStationsSection, msg)) {
      fMessageBox(msg, mtWarning, mbOKOnly);
      return false;
    }
    stnSrc_->SetModified(false);
  }
  const TPrefsValues v = CurrentValues();
  if (!pSavePrefsValues(file, v, v.SecEnb ? newPassword_ : std::string(), msg)) {
    fMessageBox(msg, mtWarning, mbOKOnly);
    return false;
  }
  tag_ = 1;
  // The new password is stored; keep only its hash from now on.
  std::string reread;
  TPrefsValues stored;
  if (pLoadPrefsValues(file, stored, reread)) values_.StoredPasswordHash = stored.StoredPasswordHash;
  if (!v.SecEnb) values_.StoredPasswordHash.clear();
  newPassword_.clear();
  return true;
}

void TfrmPrefs_v2::btnApplyClick() {
  if (!fValidatePrefs()) return;
  if (!pSavePrefs()) return;
  changed_ = false;
  btnApply_->setEnabled(false);
}

bool TfrmPrefs_v2::fCanClose() {
  if (!changed_) return true;
  const int r = fMessageBox("Your preferences have changed. Do you wish to save them?",
                            mtConfirmation, mbYesNoCancel);
  if (r == mrYes) {
    if (!fValidatePrefs() || !pSavePrefs()) return false;
    changed_ = false;
    btnApply_->setEnabled(false);
    return true;
  }
  return r == mrNo;
}

void TfrmPrefs_v2::closeEvent(QCloseEvent* event) {
  if (fCanClose()) {
    if (editing_) pCancelStation();
    event->accept();
    QDialog::done(QDialog::Accepted);
  } else {
    event->ignore();
  }
}

void TfrmPrefs_v2::reject() { close(); }

void pRegisterPrefsScreenshots() {
  const char* const kPages[4] = {"preferences-stations", "preferences-categories",
                                 "preferences-user-interface", "preferences-miscellaneous"};
  for (int page = 0; page < 4; ++page) {
    RegisterScreenshot(kPages[page], [page](TfrmMDIMain* main) -> QWidget* {
      auto* w = new TfrmPrefs_v2(main);
      w->show();
      w->Pages()->setCurrentIndex(page);
      return w;
    });
  }
  RegisterScreenshot("edit-cart-mask", [](TfrmMDIMain* main) -> QWidget* {
    auto* d = new TfrmEditCartMask(main);
    d->SetMask("K###");
    d->show();
    return d;
  });
  RegisterScreenshot("password-required", [](TfrmMDIMain* main) -> QWidget* {
    auto* d = new TfrmPwdDX(main);
    d->show();
    return d;
  });
  RegisterScreenshot("password-enter-confirm", [](TfrmMDIMain* main) -> QWidget* {
    auto* d = new TfrmPwdOnly(main);
    d->show();
    return d;
  });
}

}  // namespace tolvane
