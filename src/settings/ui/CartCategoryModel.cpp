/*
 * Serves a borrowed CartCategoryList to the category grid as a table: cells are read from and
 * written into the list through list_, with no copy of the rows held here. Cell edits arrive
 * through setData or SetCategory, and each write emits dataChanged for the cells it touched. A
 * caller that changes the list as a whole must call Reset afterwards. The three colour helpers
 * build the caption, swatch and tooltip that the colour picker also uses.
 */
#include "settings/ui/CartCategoryModel.h"

#include <QPainter>
#include <QPixmap>

#include "settings/PreferencesRules.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// Header captions indexed by column number, so their order follows the kCatCol* values.
const char* const kHeads[kCategoryColumnCount] = {"Category Name", "Text Color", "BackGround",
                                                  "Cart Masks"};

}  // namespace

QString ColorCaption(ColorValue color) { return Q(ColorPickerName(color)); }

QString ColorToolTip(ColorValue color) { return Q("Stored as " + ColorToString(color)); }

// The frame is drawn from 0 to 13 so that its outline stays inside the 14-pixel image.
QIcon ColorSwatch(ColorValue color) {
  QPixmap pm(14, 14);
  pm.fill(QColorOf(color));
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.drawRect(0, 0, 13, 13);
  return QIcon(pm);
}

// list_ may be null; every method checks it before touching a row.
CartCategoryModel::CartCategoryModel(CartCategoryList* list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

void CartCategoryModel::SetCategory(int row, const CartCategory& category) {
  // A row outside the list is ignored without telling the views.
  if (!list_ || row < 0 || row >= list_->Count()) return;
  list_->At(row) = category;
  // Every column of the row is reported, since any field of the category may differ.
  emit dataChanged(index(row, 0), index(row, kCategoryColumnCount - 1));
}

void CartCategoryModel::Reset() {
  // Nothing happens between begin and end because the caller has already changed the list; the
  // views then ask again for the row count.
  beginResetModel();
  endResetModel();
}

int CartCategoryModel::rowCount(const QModelIndex& parent) const {
  // A flat table: an index with a parent has no rows, and a null list gives zero.
  return parent.isValid() || !list_ ? 0 : list_->Count();
}

int CartCategoryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCategoryColumnCount;
}

QVariant CartCategoryModel::headerData(int section, Qt::Orientation orientation,
                                       int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
      section < kCategoryColumnCount) {
    return Q(kHeads[section]);
  }
  return QVariant();
}

Qt::ItemFlags CartCategoryModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Name, text colour and background can be edited in the cell; the masks column stays read-only
  // and is edited through the mask panel.
  if (index.column() <= kCatColBkColor) f |= Qt::ItemIsEditable;
  return f;
}

QVariant CartCategoryModel::data(const QModelIndex& index, int role) const {
  if (!list_ || !index.isValid() || index.row() >= list_->Count()) return QVariant();
  const CartCategory& cat = list_->At(index.row());
  switch (index.column()) {
    case kCatColName:
      if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(cat.Name);
      break;
    case kCatColColor:
    case kCatColBkColor: {
      // Both colour columns share one path, picking the field by column.
      const ColorValue c = index.column() == kCatColColor ? cat.Color : cat.BkColor;
      if (role == Qt::DisplayRole) return ColorCaption(c);
      if (role == Qt::DecorationRole) return ColorSwatch(c);
      if (role == Qt::ToolTipRole) return ColorToolTip(c);
      // The raw ColorValue is returned as uint, which the delegate reads back with toUInt.
      if (role == Qt::EditRole) return QVariant::fromValue<uint>(c);
      break;
    }
    case kCatColMasks:
      if (role == Qt::DisplayRole) return Q(cat.Masks);
      if (role == Qt::ToolTipRole) {
        return QStringLiteral("Double-click to add, edit or delete masks");
      }
      break;
  }
  return QVariant();
}

bool CartCategoryModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only EditRole writes are taken.
  if (!list_ || !index.isValid() || index.row() >= list_->Count() || role != Qt::EditRole) {
    return false;
  }
  CartCategory& cat = list_->At(index.row());
  switch (index.column()) {
    case kCatColName: cat.Name = FromQ(value.toString()); break;
    case kCatColColor: cat.Color = value.toUInt(); break;
    case kCatColBkColor: cat.BkColor = value.toUInt(); break;
    // The masks column and any unknown column refuse the write.
    default: return false;
  }
  emit dataChanged(index, index);
  return true;
}

}  // namespace tolvane
