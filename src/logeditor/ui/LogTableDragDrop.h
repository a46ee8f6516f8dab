// Drag and drop on the log editor's table: a spot or open avail dragged
// within the table is moved, a cart dragged from an inventory list is
// inserted as a spot, each through the core's operation (one undoable
// command). While something is dragged over the headings the table scrolls
// up, over its bottom edge or below its last row it scrolls down, one row
// per tick of a 75 ms timer; a row of this table dragged over the main
// window's status bar scrolls it down as well.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "logeditor/LogEditor.h"
#include "logeditor/LogItemOperations.h"

class QMimeData;
class QTableView;

namespace tolvane {

// The drag format of a log row: the dragging table's id and the record.
inline constexpr const char* kLogRowMime = "application/x-tolvane-log-row";

class LogTableDragDrop : public QObject {
  Q_OBJECT

 public:
  static constexpr int kScrollIntervalMs = 75;

  // Watches `table` (whose rows are records 1, 2, ...) of `editor`, and
  // `statusBar` (the main window's, may be null) for this table's rows.
  LogTableDragDrop(QTableView* table, LogEditor& editor, QWidget* statusBar = nullptr,
                   QObject* parent = nullptr);

  // What an operation did, for the window to show (messages, current row).
  std::function<void(const EditOutcome&)> OnOutcome;

  // The drag of record `record` as this table starts it.
  QMimeData* RowMime(int record) const;
  // The record a drop at `pos` of the table's viewport lands on: Count below
  // the last row.
  int TargetAt(const QPoint& pos) const;
  // Handles a drop on `target` (0: the headings); false when `mime` carries
  // nothing this table takes.
  bool Drop(const QMimeData* mime, int target);
  // Whether `mime` carries something this table takes.
  bool Accepts(const QMimeData* mime) const;

  // The drag scrolling: -1 up, +1 down, 0 stopped.
  int ScrollDirection() const { return scrollDir_; }
  QTimer* ScrollTimer() { return &scroll_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetScroll(int direction);
  void ScrollStep();
  int ScrollZone(const QPoint& pos) const;
  void StartRowDrag();
  bool OwnRow(const QMimeData* mime) const;
  bool StatusBarEvent(QEvent* event);

  QTableView* table_;
  QPointer<QWidget> statusBar_;
  LogEditor& editor_;
  QTimer scroll_;
  int scrollDir_ = 0;
  QPoint pressPos_;
  int pressRecord_ = -1;
};

}  // namespace tolvane
