// The log editor's table as a Qt model: one row per item of the open log
// (record 0, the header, is not shown) and the nine logical columns. The
// texts, colours and fonts come from the editor (BuildLogTableRow); the
// model keeps nothing per row but the last row it built, so tens of
// thousands of items cost nothing until they are painted.
#pragma once

#include <QAbstractTableModel>
#include <QFont>

#include <array>
#include <string>

#include "logeditor/LogEditor.h"
#include "logeditor/LogEditorSettings.h"
#include "logeditor/LogTable.h"
#include "settings/LogColors.h"

namespace tolvane {

class LogTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit LogTableModel(const LogEditor& editor, QObject* parent = nullptr);

  // The colours and font the rows are drawn with (after the preferences
  // changed); the view is redrawn.
  void SetColors(const LogDisplayColors& colors);
  const LogDisplayColors& Colors() const { return colors_; }
  // The headings the user gave the columns (empty: the column's own).
  void SetHeadings(const LogColumnLayout& layout);
  // The records changed: the rows are read again.
  void Reload();

  // Model row of record `record` (1..Count-1) and back.
  static int RowOfRecord(int record) { return record - 1; }
  static int RecordOfRow(int row) { return row + 1; }

  // ---- QAbstractTableModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const LogTableRow& RowAt(int row) const;

  const LogEditor& editor_;
  LogDisplayColors colors_;
  std::array<std::string, kLogColumnCount> headings_;  // by logical column
  QFont font_;
  QFont boldFont_;
  mutable int cachedRow_ = -1;
  mutable LogTableRow cached_;
};

}  // namespace tolvane
