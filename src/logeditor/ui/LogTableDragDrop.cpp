/*
 * Drag and drop on the log table is handled by an event filter on three widgets: the table's
 * viewport, its horizontal header's viewport and, when given, the status bar. A left press on a
 * draggable record is remembered, and moving past the start-drag distance starts a QDrag that
 * carries this object's address and the record. Drag moves set a scroll direction, which the timer
 * applies one step per tick; a drop, a leave, a refused drag or the end of a drag stops it. Each
 * accepted drop runs a core operation, and its EditOutcome is passed to OnOutcome.
 */
#include "logeditor/ui/LogTableDragDrop.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QDataStream>

#include "logeditor/ui/InventoryTableModel.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// The decoded row payload: Owner identifies the table that started the drag, and Record stays -1
// until it is read.
struct RowDrag {
  quint64 Owner = 0;
  qint32 Record = -1;
};

// Gives nullopt for a null mime, a missing format, or a stream that is short or bad (status not
// Ok), so a truncated payload is never used.
std::optional<RowDrag> RowFromMime(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasFormat(kLogRowMime)) return std::nullopt;
  QByteArray bytes = mime->data(kLogRowMime);
  QDataStream in(&bytes, QIODevice::ReadOnly);
  RowDrag d;
  in >> d.Owner >> d.Record;
  if (in.status() != QDataStream::Ok) return std::nullopt;
  return d;
}

}  // namespace

LogTableDragDrop::LogTableDragDrop(QTableView* table, LogEditor& editor, QWidget* statusBar,
                                   QObject* parent)
    : QObject(parent), table_(table), statusBar_(statusBar), editor_(editor) {
  scroll_.setInterval(kScrollIntervalMs);
  connect(&scroll_, &QTimer::timeout, this, &LogTableDragDrop::ScrollStep);
  table_->viewport()->setAcceptDrops(true);
  table_->viewport()->installEventFilter(this);
  table_->horizontalHeader()->viewport()->setAcceptDrops(true);
  table_->horizontalHeader()->viewport()->installEventFilter(this);
  if (statusBar_) {
    statusBar_->setAcceptDrops(true);
    statusBar_->installEventFilter(this);
  }
}

// Writes the owner as quint64 and then the record as qint32, the order RowFromMime reads them back
// in; the new QMimeData is handed to the QDrag in StartRowDrag.
QMimeData* LogTableDragDrop::RowMime(int record) const {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The address serves only as an identity compared in OwnRow and is never dereferenced, so a row
  // dragged from another editor's table is not taken as this table's own.
  out << static_cast<quint64>(reinterpret_cast<quintptr>(this)) << static_cast<qint32>(record);
  auto* mime = new QMimeData;
  mime->setData(kLogRowMime, bytes);
  return mime;
}

// rowAt gives -1 outside the rows: a negative y means above them (target 0), anything else means
// below them (target Count). Otherwise model row r is record r + 1; for example, a point over
// model row 2 gives record 3, and below the last row of a log with Count 10 it gives 10.
int LogTableDragDrop::TargetAt(const QPoint& pos) const {
  const int row = table_->rowAt(pos.y());
  if (row < 0) return pos.y() < 0 ? 0 : editor_.Count();
  return row + 1;
}

bool LogTableDragDrop::OwnRow(const QMimeData* mime) const {
  const std::optional<RowDrag> row = RowFromMime(mime);
  return row && row->Owner == static_cast<quint64>(reinterpret_cast<quintptr>(this));
}

// Nothing is taken while the session's log is not valid; after that, an inventory cart or a row of
// this same table is taken.
bool LogTableDragDrop::Accepts(const QMimeData* mime) const {
  if (!editor_.Session.LogIsValid) return false;
  return CartFromMime(mime) || OwnRow(mime);
}

// Scrolling stops first, so a refused drop also ends it. The result is true even when the core
// refuses or the user answers No, because the payload itself was acceptable; in those cases
// OnOutcome gets the refusal message or an empty outcome.
bool LogTableDragDrop::Drop(const QMimeData* mime, int target) {
  SetScroll(0);
  if (!Accepts(mime)) return false;
  EditOutcome out;
  if (const std::optional<InventoryRecord> cart = CartFromMime(mime)) {
    const DropCheck check = CheckDropCart(editor_, *cart, target);
    if (check.Refusal) {
      out.Messages.push_back(*check.Refusal);
    } else if (!check.Question ||
               MessageBox(check.Question->Text, mtWarning, mbYesNo) == mrYes) {
      out = DropCart(editor_, *cart, target);
    }
  } else {
    // Accepts has already passed through OwnRow here, so RowFromMime has a value to dereference.
    out = MoveSpot(editor_, RowFromMime(mime)->Record, target);
  }
  if (OnOutcome) OnOutcome(out);
  return true;
}

// ---------------------------------------------------------------- scrolling

int LogTableDragDrop::ScrollZone(const QPoint& pos) const {
  // last is the bottom of the last row in viewport coordinates, or 0 for an empty model, and edge
  // is one default row height. For example, with a 400 px viewport and 20 px rows, any y of 380 or
  // more scrolls down. This never returns -1: upward scrolling comes only from the header.
  const int rows = table_->model() ? table_->model()->rowCount() : 0;
  const int last = rows > 0 ? table_->rowViewportPosition(rows - 1) + table_->rowHeight(rows - 1)
                            : 0;
  const int edge = table_->verticalHeader()->defaultSectionSize();
  if (pos.y() >= last || pos.y() >= table_->viewport()->height() - edge) return 1;
  return 0;
}

// The timer is started only when it is not already running, so the stream of DragMove events does
// not keep restarting its interval.
void LogTableDragDrop::SetScroll(int direction) {
  scrollDir_ = direction;
  if (direction == 0) {
    scroll_.stop();
  } else if (!scroll_.isActive()) {
    scroll_.start();
  }
}

// Moves the scroll bar by one single step per tick in the stored direction; setValue clamps the
// value at either end.
void LogTableDragDrop::ScrollStep() {
  QScrollBar* bar = table_->verticalScrollBar();
  bar->setValue(bar->value() + scrollDir_ * bar->singleStep());
}

// ---------------------------------------------------------------- events

void LogTableDragDrop::StartRowDrag() {
  // pressRecord_ is cleared before exec, which runs the drag loop until the drop. Scrolling is
  // stopped afterwards because the drag may end outside this table, where no leave or drop reaches
  // this filter.
  const int record = pressRecord_;
  pressRecord_ = -1;
  auto* drag = new QDrag(table_->viewport());
  drag->setMimeData(RowMime(record));
  drag->exec(Qt::MoveAction);
  SetScroll(0);
}

// Over the status bar only this table's own rows scroll it; everything else
// is left to the status bar (and the other editors' tables).
bool LogTableDragDrop::StatusBarEvent(QEvent* event) {
  // For this table's rows, the drag is accepted with IgnoreAction, so hovering scrolls the table
  // but dropping here moves nothing. Rows from other tables and carts are left to the status bar.
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (!OwnRow(e->mimeData())) return false;
      e->setDropAction(Qt::IgnoreAction);
      e->accept();
      SetScroll(1);
      return true;
    }
    case QEvent::DragLeave:
      if (scrollDir_ != 0) SetScroll(0);
      return false;
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      if (!OwnRow(e->mimeData())) return false;
      SetScroll(0);
      e->ignore();
      return true;
    }
    default:
      return false;
  }
}

bool LogTableDragDrop::eventFilter(QObject* watched, QEvent* event) {
  // statusBar_ is a QPointer, so once the status bar is destroyed it compares as null and no
  // longer matches.
  if (statusBar_ && watched == statusBar_) return StatusBarEvent(event);
  const bool heading = watched == table_->horizontalHeader()->viewport();
  switch (event->type()) {
    // Every press clears the remembered record. Only a left press on the table body over a record
    // that CanDragRow allows arms a drag. Returning false lets the view still select the row.
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      pressRecord_ = -1;
      if (!heading && e->button() == Qt::LeftButton) {
        const int record = TargetAt(e->position().toPoint());
        if (CanDragRow(editor_, record)) {
          pressRecord_ = record;
          pressPos_ = e->position().toPoint();
        }
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      // For example, a press at (10,10) and a move to (12,11) give a Manhattan length of 3; the
      // drag starts only once the distance reaches the platform's start-drag distance.
      if (heading || pressRecord_ < 0 || !(e->buttons() & Qt::LeftButton)) return false;
      if ((e->position().toPoint() - pressPos_).manhattanLength() <
          QApplication::startDragDistance()) {
        return false;
      }
      StartRowDrag();
      // The move that starts the drag is consumed, so the view does not also treat it as a
      // selection drag.
      return true;
    }
    case QEvent::MouseButtonRelease:
      pressRecord_ = -1;
      return false;
    // Refused drags are consumed as well, so the view's own drop handling never sees them. A cart
    // is shown as a copy and a row as a move; over the header the table scrolls up, and elsewhere
    // ScrollZone decides.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (!Accepts(e->mimeData())) {
        e->ignore();
        SetScroll(0);
        return true;
      }
      e->setDropAction(CartFromMime(e->mimeData()) ? Qt::CopyAction : Qt::MoveAction);
      e->accept();
      SetScroll(heading ? -1 : ScrollZone(e->position().toPoint()));
      return true;
    }
    // Returns false so the view still receives the leave event.
    case QEvent::DragLeave:
      SetScroll(0);
      return false;
    // A drop on the header targets 0. The event is consumed whether the drop is taken or not.
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      const int target = heading ? 0 : TargetAt(e->position().toPoint());
      if (Drop(e->mimeData(), target)) {
        e->setDropAction(CartFromMime(e->mimeData()) ? Qt::CopyAction : Qt::MoveAction);
        e->accept();
      } else {
        e->ignore();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tolvane
