// A thin table model over a core row source, for report windows. The core
// computes its rows (no Qt); the window wraps them in a CoreTableModel and
// shows them through a QSortFilterProxyModel:
//
//   class ValidateRows : public CoreRowSource { ... };   // in the window's unit
//   auto* model = new CoreTableModel(std::make_shared<ValidateRows>(rows), this);
//   auto* proxy = new QSortFilterProxyModel(this);
//   proxy->setSourceModel(model);
//   proxy->setSortRole(CoreTableModel::SortRole);
//   view->setModel(proxy);
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <variant>

#include "settings/Colors.h"

namespace tolvane {

// A value a report column sorts by: empty, text (Windows-1252), integer,
// Boolean or number.
using CellSortValue = std::variant<std::monostate, std::string, long long, bool, double>;

// What a report table offers. Texts are Windows-1252.
class CoreRowSource {
 public:
  virtual ~CoreRowSource() = default;
  virtual int RowCount() const = 0;
  virtual int ColumnCount() const = 0;
  virtual std::string Header(int column) const = 0;
  virtual std::string Text(int row, int column) const = 0;
  // The value sorted by (numbers sort as numbers); the text by default.
  virtual CellSortValue SortValue(int row, int column) const { return Text(row, column); }
  // Right-aligned columns (numbers, lengths).
  virtual bool RightAligned(int /*column*/) const { return false; }
  // Centred columns (a status between its neighbours).
  virtual bool Centred(int /*column*/) const { return false; }
  // Row colours; clNone for the view's own.
  virtual ColorValue Foreground(int /*row*/, int /*column*/) const { return clNone; }
  virtual ColorValue Background(int /*row*/, int /*column*/) const { return clNone; }
};

// The alignment of a column's cells.
Qt::Alignment CellAlignment(const CoreRowSource& source, int column);

class CoreTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int SortRole = Qt::UserRole + 1;

  explicit CoreTableModel(std::shared_ptr<const CoreRowSource> source = nullptr,
                           QObject* parent = nullptr);

  // Replaces the rows (the view is reset).
  void SetSource(std::shared_ptr<const CoreRowSource> source);
  const CoreRowSource* Source() const { return source_.get(); }
  // Tells the views that the rows changed in place.
  void Refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  std::shared_ptr<const CoreRowSource> source_;
};

}  // namespace tolvane
