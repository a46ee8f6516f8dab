// The Qt models over the station and cart category lists: each column shows
// and edits its own field, and the views hear of every change.
#include <QSignalSpy>
#include <QtTest>

#include "platform/Text.h"
#include "settings/ui/CartCategoryModel.h"
#include "settings/ui/StationModel.h"

using namespace tolvane;

namespace {

// A station whose every field differs, with a Windows-1252 letter in its name.
Station Sample() {
  // Fields fill Station's members in declaration order; the name is in Windows-1252, so \xC9 and
  // \xE9 are single bytes that the model has to convert for display.
  return {"{G}", "Radio \xC9t\xE9", "WXYZ-FM", "7", "/logs", true, "/inv/CMINV07.DAT",
          "Eastern Standard Time", "(UTC-05:00) Eastern", false};
}

}  // namespace

// Each slot builds its own list and model on the stack, so no state carries from one test to the
// next.
class SettingsModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // Text columns show their string and are editable, while the use-inventory and DST columns give
  // only a check state, with no display text, and are checkable but not editable.
  void stationColumnsShowTheirFields() {
    StationList list;
    list.Add(Sample());
    StationModel model(&list);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), kStationColumnCount);
    QCOMPARE(model.headerData(kStnCallLetters, Qt::Horizontal).toString(),
             QString("Call Letters (XXXX-XX)"));
    QCOMPARE(model.headerData(kStnObserveDST, Qt::Horizontal).toString(),
             QString("Station Observes DST"));
    const struct {
      int Column;
      const char* Text;
    } texts[] = {{kStnGUID, "{G}"},
                 {kStnName, "Radio \xC3\x89t\xC3\xA9"},  // shown in Unicode
                 {kStnCallLetters, "WXYZ-FM"},
                 {kStnNumber, "7"},
                 {kStnLogPath, "/logs"},
                 {kStnInvFile, "/inv/CMINV07.DAT"},
                 {kStnTimeZoneName, "Eastern Standard Time"},
                 {kStnTimeZoneText, "(UTC-05:00) Eastern"}};
    // The expected texts are UTF-8, so the name's single byte \xC9 must come back as the two bytes
    // \xC3\x89 to compare equal.
    for (const auto& t : texts) {
      const QModelIndex i = model.index(0, t.Column);
      QCOMPARE(i.data().toString(), QString::fromUtf8(t.Text));
      QVERIFY(i.flags() & Qt::ItemIsEditable);
    }
    const QModelIndex useInv = model.index(0, kStnUseInv);
    QCOMPARE(useInv.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.index(0, kStnObserveDST).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!useInv.data(Qt::DisplayRole).isValid());
    QVERIFY(useInv.flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(useInv.flags() & Qt::ItemIsEditable));
    // A row past the single station gives an invalid index, not data.
    QVERIFY(!model.index(1, kStnName).isValid());
  }

  void stationEditsReachTheirFields() {
    StationList list;
    list.Add(Sample());
    StationModel model(&list);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const struct {
      int Column;
      const char* Text;
      // A pointer to member lets one loop prove that each column writes its own Station field and
      // no other.
      std::string Station::*Field;
    } edits[] = {{kStnName, "Radio \xC3\x89t\xC3\xA9 2", &Station::Name},
                 {kStnCallLetters, "WABC-AM", &Station::CallLetters},
                 {kStnNumber, "S2", &Station::Number},
                 {kStnLogPath, "logs", &Station::LogPath},
                 {kStnInvFile, "CMINV02.DAT", &Station::InventoryFile},
                 {kStnTimeZoneName, "UTC", &Station::TimeZoneName},
                 {kStnTimeZoneText, "(UTC) Coordinated Universal Time", &Station::TimeZoneText},
                 {kStnGUID, "{H}", &Station::GUID}};
    for (const auto& e : edits) {
      // Edits arrive as UTF-8 and are stored converted back, so "\xC3\x89" in the edit becomes the
      // single byte \xC9 in the list.
      QVERIFY(model.setData(model.index(0, e.Column), QString::fromUtf8(e.Text)));
      // Stored in Windows-1252, as the settings file keeps it.
      QCOMPARE(list.At(0).*e.Field, Utf8ToCp1252(e.Text));
    }
    // Eight accepted edits, eight dataChanged signals: one per cell.
    QCOMPARE(changed.count(), 8);
    // The check columns accept either a CheckStateRole value or a plain bool in EditRole.
    QVERIFY(model.setData(model.index(0, kStnUseInv), int(Qt::Unchecked), Qt::CheckStateRole));
    QVERIFY(model.setData(model.index(0, kStnObserveDST), true, Qt::EditRole));
    QVERIFY(!list.At(0).UseInventory);
    QVERIFY(list.At(0).ObserveDST);
    // Other roles and cells outside the list change nothing.
    const Station before = list.At(0);
    // Display-role writes and row 3 of a one-row list return false, and the whole station is
    // compared to show nothing moved.
    QVERIFY(!model.setData(model.index(0, kStnName), QString("x"), Qt::DisplayRole));
    QVERIFY(!model.setData(model.index(0, kStnUseInv), QString("x"), Qt::DisplayRole));
    QVERIFY(!model.setData(model.index(3, kStnName), QString("x")));
    QVERIFY(list.At(0) == before);

    // A whole station at once: one change of its row.
    changed.clear();
    Station next = Sample();
    next.Name = "Next";
    // SetStation replaces every field at once and signals one change spanning column 0 to the last
    // column.
    model.SetStation(0, next);
    QVERIFY(list.At(0) == next);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), model.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), model.index(0, kStationColumnCount - 1));
    // Row 5 does not exist, so neither the list nor the signal count changes.
    model.SetStation(5, Sample());  // no such row
    QCOMPARE(changed.count(), 1);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The list grows outside the model, then Reset() emits one modelReset and rowCount reports the
    // new row.
    list.Add(Sample());
    model.Reset();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
  }

  void categoryColumnsShowAndEditTheirFields() {
    CartCategoryList list;
    // A category holds a name, a text colour, a background colour and its masks.
    list.Add({"Spots", clRed, clBtnFace, "K###,P???"});
    CartCategoryModel model(&list);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.headerData(kCatColBkColor, Qt::Horizontal).toString(), QString("BackGround"));
    QCOMPARE(model.index(0, kCatColName).data().toString(), QString("Spots"));
    // Colour cells show a caption for display but give the raw colour value in EditRole; the
    // background tooltip names the stored constant.
    QCOMPARE(model.index(0, kCatColColor).data().toString(), ColorCaption(clRed));
    QCOMPARE(model.index(0, kCatColColor).data(Qt::EditRole).toUInt(), uint(clRed));
    QCOMPARE(model.index(0, kCatColBkColor).data(Qt::ToolTipRole).toString(),
             QString("Stored as clBtnFace"));
    QVERIFY(model.index(0, kCatColBkColor).data(Qt::DecorationRole).canConvert<QIcon>());
    QCOMPARE(model.index(0, kCatColMasks).data().toString(), QString("K###,P???"));
    QVERIFY(model.index(0, kCatColBkColor).flags() & Qt::ItemIsEditable);
    QVERIFY(!(model.index(0, kCatColMasks).flags() & Qt::ItemIsEditable));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(0, kCatColName), QString::fromUtf8("Promos \xC3\xA9")));
    QVERIFY(model.setData(model.index(0, kCatColColor), QVariant::fromValue<uint>(clYellow)));
    QVERIFY(model.setData(model.index(0, kCatColBkColor), QVariant::fromValue<uint>(clNavy)));
    QVERIFY(!model.setData(model.index(0, kCatColMasks), QString("Z###")));
    // The edited name is kept with é as the single Windows-1252 byte \xE9, and the three accepted
    // edits give three signals.
    QVERIFY(list.At(0) == (CartCategory{"Promos \xE9", clYellow, clNavy, "K###,P???"}));
    QCOMPARE(changed.count(), 3);

    changed.clear();
    // SetCategory replaces the masks too, which cell editing refuses, with one signal across the
    // row.
    model.SetCategory(0, {"Spots", clNavy, clBtnFace, "S###"});
    QCOMPARE(list.At(0).Masks, std::string("S###"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][1].toModelIndex(), model.index(0, kCategoryColumnCount - 1));
  }
};

// QtTest runs the slots in declaration order; the result is zero only when every slot passed.
int RunSettingsModelTests(int argc, char** argv) {
  SettingsModelsTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "SettingsModelsTest.moc"
