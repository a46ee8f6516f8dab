// The Qt model over a station list: one row per station, one column per
// field (StationColumn, headed by kStationCaptions). Texts show as texts;
// "Use Inventory" and "Station Observes DST" as check boxes. The preferences
// window shows the stations' names through it and posts its edits with it.
#pragma once

#include <QAbstractTableModel>

#include "settings/Stations.h"

namespace tolvane {

class StationModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit StationModel(StationList* list, QObject* parent = nullptr);

  StationList* List() const { return list_; }

  // Replaces the station at `row` and tells the views.
  void SetStation(int row, const Station& station);
  // Tells the views that the list changed as a whole (rows added, deleted,
  // sorted or loaded).
  void Reset();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Text fields take Qt::EditRole, the Boolean fields Qt::CheckStateRole.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  StationList* list_;
};

}  // namespace tolvane
