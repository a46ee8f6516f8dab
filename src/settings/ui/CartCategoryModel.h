// The Qt model over a cart category list, for the category grid: one row per
// category, the columns kCatColName..kCatColMasks. A colour shows as its
// readable name with a swatch, its tooltip the text the settings file keeps.
// Names and colours are editable; the masks are edited in their own dialog.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QString>

#include "settings/CartCategories.h"

namespace tolvane {

class CartCategoryModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CartCategoryModel(CartCategoryList* list, QObject* parent = nullptr);

  CartCategoryList* List() const { return list_; }

  // Replaces the category at `row` and tells the views.
  void SetCategory(int row, const CartCategory& category);
  // Tells the views that the list changed as a whole (rows added, deleted,
  // sorted or loaded); the views lose their current row.
  void Reset();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Qt::EditRole gives the name as text and a colour as its ColorValue (uint).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Qt::EditRole takes the same.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  CartCategoryList* list_;
};

// How a colour shows in a cell or a colour picker: its readable name, a small
// swatch, and the tooltip "Stored as " + the settings file's text for it.
QString ColorCaption(ColorValue color);
QIcon ColorSwatch(ColorValue color);
QString ColorToolTip(ColorValue color);

}  // namespace tolvane
