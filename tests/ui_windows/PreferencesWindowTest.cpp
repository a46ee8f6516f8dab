// The preferences window: the order of its checks before saving, the
// password flows (the password is stored only as a hash), the close
// question, station and category edits; the cart mask dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <functional>

#include "UiTestSupport.h"
#include "platform/Files.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/PreferencesPassword.h"
#include "settings/Stations.h"
#include "settings/ui/PasswordDialogs.h"
#include "settings/ui/CartMaskDialog.h"
#include "settings/ui/PreferencesWindow.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::OnNextModal;
using tolvane::uitest::MessageScript;

namespace {

// Fixed GUID for the station named Alpha, which init() also writes as DefaultStationGUID so that
// Alpha starts out as the default station.
constexpr const char* kGuidA = "{00000000-0000-0000-0000-0000000000A1}";
// Fixed GUID for Bravo, distinct from Alpha's, so each station can be told apart by GUID as well
// as by name.
constexpr const char* kGuidB = "{00000000-0000-0000-0000-0000000000B2}";

// Builds the key lines of one station for the [Stations] section, all ending in CRLF and suffixed
// with the index as two digits. For example, i = 0 and name "Alpha" give StnGUID_00,
// StnName_00=Alpha, StnID_00=WAlpha and so on through ObserveDST_00.
std::string StationKeys(int i, const std::string& guid, const std::string& name,
                        const std::string& folder) {
  // Room for the two digits and the terminator; snprintf cuts off anything longer.
  char n[8];
  std::snprintf(n, sizeof n, "%02d", i);
  const std::string s(n);
  // StnNo is always 1, UseInv is False and InvFile is empty, so tests differ only in GUID, name
  // and folder.
  return "StnGUID_" + s + "=" + guid + "\r\nStnName_" + s + "=" + name + "\r\nStnID_" + s +
         "=W" + name + "\r\nStnNo_" + s + "=1\r\nLogPath_" + s + "=" + folder + "\r\nUseInv_" + s +
         "=False\r\nInvFile_" + s + "=\r\nTimeZoneName_" + s +
         "=Eastern Standard Time\r\nTimeZoneText_" + s +
         "=(UTC-05:00) Eastern Time (US & Canada)\r\nObserveDST_" + s + "=True\r\n";
}

}  // namespace

// Each slot runs against its own temporary settings file, which init() creates and cleanup()
// removes. Results are read back from disk through Ini() and checked there.
class PreferencesWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owned by the fixture: created in init() and deleted in cleanup(), so each test gets an empty
  // folder.
  test::TempDir* dir_ = nullptr;
  // Full path of Tolvane.ini inside dir_, which is the file the windows read and save.
  std::string ini_;

  // Replaces the whole file. It writes [General] with the caller's keys, two stations Alpha and
  // Bravo whose log folder is the temporary folder, and one cart category "Spots" with mask K###,
  // Navy text on Button Face.
  void WriteSettings(const std::string& general) {
    test::WriteBytes(ini_, "[General]\r\n" + general + "[Stations]\r\nCount=2\r\n" +
                               StationKeys(0, kGuidA, "Alpha", dir_->Path()) +
                               StationKeys(1, kGuidB, "Bravo", dir_->Path()) +
                               "[Cart Masks]\r\nCount=1\r\nName0=Spots\r\nColor0=clNavy\r\n"
                               "BkColor0=clBtnFace\r\nMasks0=K###\r\n");
  }
  // Opens the file afresh on each call, so it sees what the window last saved. The "<absent>"
  // default lets a test tell a removed key from one written empty.
  std::string Ini(const char* section, const char* key) {
    // Reads the file at call time, so a value written by btnApplyClick() just before is seen.
    IniFile ini(ini_);
    return ini.ReadString(section, key, "<absent>");
  }

 private slots:
  // Runs before each slot: a new folder, settings pointed at it, and an Alpha default.
  void init() {
    dir_ = new test::TempDir;
    ini_ = dir_->File("Tolvane.ini");
    // Points the global settings file name at the temporary file, so every window in this test
    // reads and writes there.
    SetSettingsFileName(ini_);
    // The window loads the shared lists when they do not exist yet.
    Stations.reset();
    CategoryList.reset();
    // No SecEnb key is written here, so security starts off unless a test rewrites the file.
    WriteSettings("DefaultStation=Alpha\r\nDefaultStationGUID=" + std::string(kGuidA) + "\r\n");
  }
  // Resets the shared lists and the file name before the folder is deleted, so no later test loads
  // data from a removed file.
  void cleanup() {
    Stations.reset();
    CategoryList.reset();
    SetSettingsFileName("");
    delete dir_;
  }

  // Two windows are opened. The first is unchanged and closes without asking anything; the second
  // is changed, and the scripted answers Cancel and then No are used in turn.
  void closeQuestionOnlyAfterChanges() {
    // A byte snapshot, so the final check proves that neither window wrote to the file.
    const std::string before = test::ReadBytes(ini_);
    {
      MessageScript script;
      PreferencesWindow w;
      w.show();
      // The stations page is the one shown when the window opens.
      QCOMPARE(w.Pages()->currentIndex(), int(ppStations));
      QCOMPARE(w.StationCountLabel()->text(), QString("Station Count: 2"));
      QCOMPARE(w.DefaultStationLabel()->text(), QString("Default Station: Alpha"));
      QVERIFY(!w.ApplyButton()->isEnabled());
      QVERIFY(w.close());
      QVERIFY(script.Requests().empty());
    }
    // Answers are handed out in order: Cancel to the first close question, No to the second.
    MessageScript script({mrCancel, mrNo});
    PreferencesWindow w;
    w.show();
    // Any edit, here the log size, marks the window changed and enables Apply.
    w.LogSizeSpin()->setValue(2000);
    QVERIFY(w.Changed());
    QVERIFY(w.ApplyButton()->isEnabled());
    QVERIFY(!w.close());  // Cancel keeps it open
    QVERIFY(w.isVisible());
    QVERIFY(w.close());   // No closes without saving
    QCOMPARE(script.Texts(),
             (std::vector<std::string>{
                 "Your preferences have changed. Do you wish to save them?",
                 "Your preferences have changed. Do you wish to save them?"}));
    // The close question is a confirmation box, not a warning.
    QCOMPARE(script.Requests()[0].Kind, mtConfirmation);
    QCOMPARE(test::ReadBytes(ini_), before);
    // SavedMarker counts saves; the other tests read 1 after a single successful save.
    QCOMPARE(w.SavedMarker(), 0);
  }

  // Yes to the close question saves all pages, including values the test never touched.
  void closeWithYesSaves() {
    MessageScript script({mrYes});
    PreferencesWindow w;
    w.show();
    w.DoubleClickBox()->setChecked(true);
    w.PickerFor("LogNoteBG")->SetColor(clRed);
    // The test emits the picker's change signal itself, after SetColor, so the window records the
    // new colour.
    emit w.PickerFor("LogNoteBG")->colorChanged(clRed);
    QVERIFY(w.close());
    QCOMPARE(script.Requests().size(), size_t(1));
    QCOMPARE(w.SavedMarker(), 1);
    QCOMPARE(Ini("OpenDlg", "EnableDoubleClick"), std::string("True"));
    QCOMPARE(Ini("Colors", "LogNoteBG"), std::string("clRed"));
    // The log size was left alone and is still written out as 1000.
    QCOMPARE(Ini("General", "EventLogMaxSize"), std::string("1000"));
  }

  // ValidatePrefs stops at the first failing check and switches to the page of that check; the
  // stations check comes before the password check.
  void validationOrderBeforeSaving() {
    // A default station that is gone is refused first, on the stations page.
    WriteSettings("DefaultStation=Ghost\r\nDefaultStationGUID={00000000-0000-0000-0000-0000000000FF}\r\nSecEnb=True\r\n");
    {
      MessageScript script;
      PreferencesWindow w;
      bool asked = false;
      // With security on and no password, a password dialog opens when the window is shown; here
      // it is closed without an entry.
      OnNextModal([&](QWidget* d) {  // security on without a password: asked at opening
        asked = qobject_cast<PasswordOnlyDialog*>(d) != nullptr;
        d->close();
      });
      w.show();
      // QTRY_VERIFY polls while events run, so the dialog opened after show() can be waited for.
      QTRY_VERIFY(asked);
      QVERIFY(!w.PasswordSet());
      // Starting on another page proves that the failed stations check switches back to the
      // stations page.
      w.Pages()->setCurrentIndex(ppMiscellaneous);
      QVERIFY(!w.ValidatePrefs());
      QCOMPARE(script.Texts(),
               std::vector<std::string>{"Stations: The assigned default station does not "
                                        "exist.\r\n[ Ghost ]\r\nSelect a new Default Station."});
      QCOMPARE(script.Requests()[0].Kind, mtWarning);
      QCOMPARE(w.Pages()->currentIndex(), int(ppStations));
      // With a default set, the missing password is next, on its page.
      script.Clear();
      // Makes the current station, Alpha at index 0, the default, so the next check reached is the
      // password one.
      w.btnSetDefaultClick();
      QVERIFY(!w.ValidatePrefs());
      QCOMPARE(script.Texts(),
               std::vector<std::string>{"User Interface: There is a problem with your password "
                                        "settings.\r\nRe-do them."});
      QCOMPARE(w.Pages()->currentIndex(), int(ppMiscellaneous));
    }
  }

  // The scripted answers are Yes to delete, Yes to "assign one?", OK to the instruction, and then
  // No at the second Apply.
  void deletingTheDefaultStationAsksToAssignOne() {
    MessageScript script({mrYes, mrYes, mrOk, mrNo});
    PreferencesWindow w;
    w.show();
    // Index 0 is Alpha, the default, so deleting it clears the default.
    QCOMPARE(w.CurrentStation(), 0);
    w.DeleteStation();
    QCOMPARE(script.Texts()[0],
             std::string("You are about to delete the Default Station.\r\nThe Default Station "
                         "will be cleared.\r\nAre you sure you want to delete the Default "
                         "Station?"));
    QCOMPARE(w.StationCountLabel()->text(), QString("Station Count: 1"));
    QCOMPARE(w.DefaultStationLabel()->text(), QString("Default Station: NOT ASSIGNED"));
    QCOMPARE(w.DefaultStationGUID(), std::string("{00000000-0000-0000-0000-000000000000}"));
    // Yes: go and pick one.
    w.btnApplyClick();
    QCOMPARE(script.Texts()[1],
             std::string("Stations: No default station is assigned.\r\nDo you want to assign one?"));
    // The buttons are compared as bit sets: the question offers Yes and No.
    QCOMPARE(script.Requests()[1].Buttons.Bits(), mbYesNo.Bits());
    QCOMPARE(script.Texts()[2],
             std::string("Select the station, then click [Set Default Station] button."));
    // Answering Yes leads to picking a station instead of saving.
    QCOMPARE(w.SavedMarker(), 0);
    // No: saved without a default station.
    w.btnApplyClick();
    // Answering No saves without a default; the saved file keeps the cleared GUID.
    QCOMPARE(w.SavedMarker(), 1);
    QVERIFY(!w.ApplyButton()->isEnabled());
    QCOMPARE(Ini("General", "DefaultStationGUID"),
             std::string("{00000000-0000-0000-0000-000000000000}"));
    QCOMPARE(Ini("Stations", "Count"), std::string("1"));
    // With Alpha removed, Bravo is renumbered to suffix 00.
    QCOMPARE(Ini("Stations", "StnName_00"), std::string("Bravo"));
  }

  // The default is kept by identity, so renaming the default station also renames the stored
  // default.
  void renamingTheDefaultStationRenamesTheDefault() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    Station renamed = w.StationValues();
    renamed.Name = "Zulu FM";
    w.SetStationValues(renamed);
    // Changing values puts the station into editing; PostStation commits it.
    QVERIFY(w.Editing());
    QVERIFY(w.PostStation());
    QCOMPARE(w.DefaultStationName(), std::string("Zulu FM"));
    // Kept sorted by name, the posted station shown again.
    QCOMPARE(Stations->At(1).Name, std::string("Zulu FM"));
    QCOMPARE(w.CurrentStation(), 1);
    // The drop-down follows the list.
    QCOMPARE(w.SelectStationCombo()->count(), 2);
    QCOMPARE(w.SelectStationCombo()->itemText(0), QString("Bravo"));
    QCOMPARE(w.SelectStationCombo()->currentText(), QString("Zulu FM"));
    w.btnApplyClick();
    // A rename raises no message at Apply.
    QVERIFY(script.Requests().empty());
    QCOMPARE(Ini("General", "DefaultStation"), std::string("Zulu FM"));
    QCOMPARE(Ini("Stations", "StnName_01"), std::string("Zulu FM"));
  }

  // A new station is added to the count at once but is only posted once its values pass the
  // checks.
  void newStationIsCheckedBeforePost() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    w.InsertStation();
    QCOMPARE(w.StationCountLabel()->text(), QString("Station Count: 3"));
    // The new station is posted only once its values pass: blank in the list meanwhile.
    QCOMPARE(w.SelectStationCombo()->count(), 3);
    QCOMPARE(w.SelectStationCombo()->currentIndex(), 0);
    QCOMPARE(w.SelectStationCombo()->currentText(), QString());
    QCOMPARE(w.StationValues().Name, std::string("< Enter New Station Name >"));
    std::string guid;
    // A parseable GUID is given to the new station when it is inserted.
    QVERIFY(IniStrToGuid(w.StationValues().GUID, guid));
    // Posting fails on the first failed check and leaves the station in editing.
    QVERIFY(!w.PostStation());
    QCOMPARE(script.Texts(), std::vector<std::string>{"Stations: You must enter Call Letters."});
    QVERIFY(w.Editing());
    // Cancelling drops the unposted station and brings back Alpha as the current one.
    w.CancelStation();
    QCOMPARE(w.StationCountLabel()->text(), QString("Station Count: 2"));
    QCOMPARE(Stations->Count(), 2);
    QCOMPARE(w.SelectStationCombo()->count(), 2);
    QCOMPARE(w.SelectStationCombo()->currentText(), QString("Alpha"));
  }

  // "Station Number": one or two letters or digits; lower case typed is
  // taken in upper case, anything else is refused.
  void stationNumberIsForcedToUpperCase() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    // Looked up by object name, as the window offers no accessor for it.
    auto* number = w.findChild<QLineEdit*>("edStationNumber");
    QVERIFY(number != nullptr);
    const struct {
      const char* Typed;
      const char* Shown;
    } cases[] = {{"a", "A"}, {"b7", "B7"}, {"9z", "9Z"}, {"c-d", "CD"}, {"xyz", "XY"}, {"-", ""}};
    for (const auto& c : cases) {
      number->clear();
      // keyClicks delivers to the widget given; focus makes the field behave as when typed into by
      // a user.
      number->setFocus();
      QTest::keyClicks(number, c.Typed);
      QCOMPARE(number->text(), QString(c.Shown));
    }
    number->clear();
    QTest::keyClicks(number, "s2");
    QVERIFY(w.Editing());
    // The upper-cased text reaches the station's values and is kept after posting.
    QCOMPARE(w.StationValues().Number, std::string("S2"));
    QVERIFY(w.PostStation());
    QCOMPARE(Stations->At(w.CurrentStation()).Number, std::string("S2"));
  }

  // Ticking security opens a password-and-confirm dialog: a mismatch or a blank warns and keeps
  // the dialog open, and Cancel unticks the box.
  void passwordFlows() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    // First tick: mismatch, then blank, then Cancel: the box is unticked again.
    OnNextModal([&](QWidget* d) {
      auto* p = qobject_cast<PasswordOnlyDialog*>(d);
      QVERIFY(p != nullptr);
      QVERIFY(p->PasswordEdit()->text().isEmpty());
      p->PasswordEdit()->setText("abc");
      p->ConfirmEdit()->setText("abd");
      // The mismatched pair is refused and the dialog stays open.
      p->btnOkClick();
      QVERIFY(p->isVisible());
      p->PasswordEdit()->clear();
      p->ConfirmEdit()->clear();
      p->btnOkClick();
      QVERIFY(p->isVisible());
      p->CancelButton()->click();
    }, &w);
    w.SecurityBox()->click();
    // Cancel leaves security off.
    QVERIFY(!w.SecurityBox()->isChecked());
    QCOMPARE(script.Texts(), (std::vector<std::string>{"Passwords do not match. Try again.",
                                                       "The password cannot be blank."}));
    // The mismatch message is a warning.
    QCOMPARE(script.Requests()[0].Kind, mtWarning);
    // Second tick with a password in capitals.
    OnNextModal([&](QWidget* d) {
      auto* p = qobject_cast<PasswordOnlyDialog*>(d);
      QVERIFY(p != nullptr);
      p->PasswordEdit()->setText("SeCrEt");
      p->ConfirmEdit()->setText("SeCrEt");
      p->OkButton()->click();
    }, &w);
    w.SecurityBox()->click();
    QVERIFY(w.SecurityBox()->isChecked());
    w.btnApplyClick();
    QCOMPARE(w.SavedMarker(), 1);
    // SecPwd holds a hash, not the typed text.
    const std::string stored = Ini("General", "SecPwd");
    QVERIFY(IsPasswordHash(stored));
    // The file holds no lowercase "ecret", so the lower-cased password is not stored as text.
    QVERIFY(test::ReadBytes(ini_).find("ecret") == std::string::npos);
    IniFile ini(ini_);
    // The stored hash matches the lower-cased text only, so checking with the capitals as typed
    // fails.
    QVERIFY(CheckPrefsPassword(ini, "secret"));
    QVERIFY(!CheckPrefsPassword(ini, "SeCrEt"));
    // The prompt returns the text as typed.
    PasswordDialog prompt;
    QCOMPARE(prompt.windowTitle(), QString("Password Required"));
    prompt.PasswordEdit()->setText("SeCrEt");
    QCOMPARE(prompt.Password(), std::string("SeCrEt"));
  }

  // Security is switched on with a stored password before the window opens, so the window shows it
  // as set.
  void uncheckingSecurityDeletesThePassword() {
    {
      IniFile ini(ini_);
      std::string err;
      ini.WriteBool("General", "SecEnb", true);
      // StorePassword writes the hashed SecPwd that the window finds when it opens.
      QVERIFY(StorePassword(ini, "pw", err));
    }
    MessageScript script;
    PreferencesWindow w;
    w.show();
    QVERIFY(w.SecurityBox()->isChecked());
    QVERIFY(w.PasswordSet());
    // Ticking again and cancelling keeps the stored password.
    w.SecurityBox()->click();  // off
    QVERIFY(!w.SecurityBox()->isChecked());
    w.btnApplyClick();
    // Turning security off asks nothing.
    QVERIFY(script.Requests().empty());
    QCOMPARE(Ini("General", "SecEnb"), std::string("False"));
    // SecPwd is removed rather than blanked, which the "<absent>" default makes visible.
    QCOMPARE(Ini("General", "SecPwd"), std::string("<absent>"));
  }

  void categoriesEditAndSample() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    // An empty category name is refused with a message and does not mark the window changed.
    QVERIFY(!w.SetCategoryName(0, ""));
    QCOMPARE(script.Texts(), std::vector<std::string>{"You must name the cart category."});
    QVERIFY(!w.Changed());
    // The added category gets Navy on Button Face.
    QVERIFY(w.AddCategory("Promos", "P###"));
    const int row = w.CategoryRow("Promos");
    QVERIFY(row >= 0);
    QCOMPARE(CategoryList->At(row).Color, clNavy);
    QCOMPARE(CategoryList->At(row).BkColor, clBtnFace);
    w.SetCategoryColor(row, kCatColBkColor, clYellow);
    // The sample label's background follows the category's background colour; yellow is 255, 255,
    // 0.
    QCOMPARE(w.SampleLabel()->palette().color(QPalette::Window), QColor(255, 255, 0));
    QVERIFY(w.Changed());
    w.btnApplyClick();
    QCOMPARE(Ini("Cart Masks", "Count"), std::string("2"));
    // "Promos" sorts before "Spots", so it is written as entry 0.
    QCOMPARE(Ini("Cart Masks", "Name0"), std::string("Promos"));  // sorted by name
    QCOMPARE(Ini("Cart Masks", "BkColor0"), std::string("clYellow"));
  }

  // Cells edited in the category grid pass the window's checks first.
  void categoryGridEditsAreChecked() {
    MessageScript script;
    PreferencesWindow w;
    w.show();
    w.Pages()->setCurrentIndex(ppCategories);
    QTableView* view = w.CategoryView();
    // Opens the editor of row 0 in the given column and runs the edit on it. It looks for the
    // editor by index widget, falling back to the viewport's focus widget, then runs events so the
    // view commits and removes the editor.
    auto commit = [view](int column, const std::function<void(QWidget*)>& edit) {
      const QModelIndex cell = view->model()->index(0, column);
      view->setCurrentIndex(cell);
      view->edit(cell);
      QWidget* editor = view->indexWidget(cell);
      if (editor == nullptr) editor = view->viewport()->focusWidget();
      QVERIFY(editor != nullptr);
      edit(editor);
      QCoreApplication::processEvents();  // the view commits on its next turn
      // Deletes the closed editor now, so the next commit finds the new editor, not a stale one.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto typeName = [&](const char* text) {
      commit(kCatColName, [text](QWidget* editor) {
        auto* line = qobject_cast<QLineEdit*>(editor);
        QVERIFY(line != nullptr);
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
      });
    };
    // The empty name is refused with a message; the model keeps "Spots" and the window stays
    // unchanged.
    typeName("");
    QCOMPARE(script.Texts(), std::vector<std::string>{"You must name the cart category."});
    QCOMPARE(CategoryList->At(0).Name, std::string("Spots"));
    QVERIFY(!w.Changed());
    typeName("Commercials");
    QCOMPARE(CategoryList->At(0).Name, std::string("Commercials"));
    QVERIFY(w.Changed());
    commit(kCatColBkColor, [](QWidget* editor) {
      auto* picker = qobject_cast<ColorPicker*>(editor);
      QVERIFY(picker != nullptr);
      picker->SetColor(clYellow);
      emit picker->colorChanged(clYellow);
    });
    QCOMPARE(CategoryList->At(0).BkColor, clYellow);
    QCOMPARE(w.SampleLabel()->palette().color(QPalette::Window), QColor(255, 255, 0));
    // Across all three edits only the empty name raised a message.
    QCOMPARE(script.Requests().size(), std::size_t(1));
  }

  // A relative log path gets a tooltip naming the folder it is resolved against; an absolute path
  // gets none.
  void relativeStationPathsSayWhereTheyAreRead() {
    // The file is rewritten without [General], so this test has no default station.
    test::WriteBytes(ini_, "[Stations]\r\nCount=1\r\n" + StationKeys(0, kGuidA, "Alpha", "."));
    PreferencesWindow w;
    w.show();
    auto* path = w.findChild<QLineEdit*>("edLogPath");
    QVERIFY(path != nullptr);
    QCOMPARE(path->text(), QString("."));
    QCOMPARE(path->toolTip(), QString::fromStdString("Relative to the settings file's folder: " +
                                                     dir_->Path()));
    Station moved = w.StationValues();
    moved.LogPath = dir_->Path();
    // An absolute folder clears the tooltip.
    w.SetStationValues(moved);
    QCOMPARE(path->toolTip(), QString());
  }

  void colourNamesAreReadableAndStoredAsBefore() {
    PreferencesWindow w;
    w.show();
    QAbstractItemModel* m = w.CategoryView()->model();
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r) {
      // Finds the "Spots" row by its name column, as the rows are sorted by name.
      if (m->index(r, 0).data().toString() == "Spots") row = r;
    }
    QVERIFY(row >= 0);
    QCOMPARE(m->index(row, 1).data().toString(), QString("Navy"));
    QCOMPARE(m->index(row, 2).data().toString(), QString("Button Face"));
    // Readable names are shown, with the stored toolkit name in the tooltip.
    QCOMPARE(m->index(row, 2).data(Qt::ToolTipRole).toString(), QString("Stored as clBtnFace"));
    // The log colour pickers: the default problem-cart background.
    ColorPicker* bg = w.PickerFor("ProbCartBG");
    QCOMPARE(bg->currentText(), QString("Button Face"));
    QCOMPARE(bg->toolTip(), QString("Stored as clBtnFace"));
    ColorPicker* fg = w.PickerFor("DirectiveFG");
    fg->SetColor(RGBToColor(1, 2, 3));
    // Custom colours are shown as #RRGGBB: RGB(1,2,3) gives 010203.
    QCOMPARE(fg->currentText(), QString("Custom #010203"));
    emit fg->colorChanged(fg->Color());
    w.btnApplyClick();
    // Stored exactly as before: toolkit names and "$" texts.
    QCOMPARE(Ini("Colors", "ProbCartBG"), std::string("clBtnFace"));
    // Stored as "$" and eight hex digits with the bytes reversed: RGB(1,2,3) gives 00, then 03,
    // 02, 01.
    QCOMPARE(Ini("Colors", "DirectiveFG"), std::string("$00030201"));
    QCOMPARE(Ini("Cart Masks", "BkColor0"), std::string("clBtnFace"));
  }

  void logColorsExchange() {
    // No answers the font question at export.
    MessageScript script({mrNo, mrYes});
    PreferencesWindow w;
    w.show();
    w.PickerFor("DirectiveFG")->SetColor(RGBToColor(1, 2, 3));
    const std::string file = dir_->File("colors.lcf");
    w.ExportLogColors(file);  // no font
    // Black overwrites the exported colour, so the import is shown to bring it back.
    w.PickerFor("DirectiveFG")->SetColor(clBlack);
    w.ImportLogColors(file);
    QCOMPARE(w.PickerFor("DirectiveFG")->Color(), RGBToColor(1, 2, 3));
    QCOMPARE(script.Texts(), std::vector<std::string>{"Do you want to save font settings, too?"});
    // An import marks the window changed.
    QVERIFY(w.Changed());
    // A file with no log colour section, which the import reports in a message.
    test::WriteBytes(dir_->File("none.lcf"), "[Other]\r\nA=1\r\n");
    w.ImportLogColors(dir_->File("none.lcf"));
    QCOMPARE(script.Texts().back(),
             "No log color information exists in file.\r\nSource File Name: " +
                 dir_->File("none.lcf"));
  }

  // Each case uses a new dialog and script. Lower case is accepted in upper case, the length must
  // be 4, "-" is refused, and an all-wildcard mask needs Yes.
  void cartMaskDialogChecks() {
    struct Case {
      const char* Typed;
      int Answer;
      const char* Message;  // "" = none
      bool Accepted;
    } cases[] = {
        {"k###", mrOk, "", true},
        {"K1", mrOk, "Mask must be 4 characters long", false},
        {"K-12", mrOk, "Invalid mask character: -", false},
        {"??*?", mrNo, kAllWildQuestion, false},
        {"????", mrYes, kAllWildQuestion, true},
    };
    for (const Case& c : cases) {
      MessageScript script({c.Answer});
      CartMaskDialog dlg;
      dlg.show();
      dlg.MaskEdit()->clear();
      QTest::keyClicks(dlg.MaskEdit(), c.Typed);
      dlg.btnOkClick();
      QCOMPARE(dlg.result() == QDialog::Accepted, c.Accepted);
      // An empty Message means the case expects no message box.
      if (*c.Message == 0) QVERIFY(script.Requests().empty());
      else QCOMPARE(script.Texts(), std::vector<std::string>{c.Message});
      if (c.Accepted) QCOMPARE(dlg.Mask(), QString(c.Typed).toUpper().toStdString());
    }
    std::string mask = "K###";
    // Cancel makes EditCartMask return false and leaves the mask as passed.
    OnNextModal([](QWidget* d) { qobject_cast<CartMaskDialog*>(d)->CancelButton()->click(); });
    QVERIFY(!CartMaskDialog::EditCartMask(nullptr, mask));
    QCOMPARE(mask, std::string("K###"));
  }
};

// Runs every private slot of the test and returns QTest's result, zero when all pass.
int RunPrefsTests(int argc, char** argv) {
  PreferencesWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "PreferencesWindowTest.moc"
