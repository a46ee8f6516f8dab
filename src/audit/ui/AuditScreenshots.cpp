// The audit windows in the screenshot run: both report windows on the demo
// station, a user view with a calculated field, every dialog and the
// switcher status window.
#include "audit/ui/AuditScreenshots.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include "audit/ReportTemplates.h"
#include "audit/ui/AuditJumpDialog.h"
#include "audit/ui/AuditReportWindow.h"
#include "audit/ui/CalculatedFieldsDialog.h"
#include "audit/ui/MultiDayReportWindow.h"
#include "audit/ui/MultiDaySetupDialog.h"
#include "audit/ui/ReportFormatDialog.h"
#include "audit/ui/SwitcherStatusWindow.h"
#include "audit/ui/TemplateMaintenanceDialog.h"
#include "audit/ui/TransactionFilterDialog.h"
#include "audit/ui/ViewLayoutDialog.h"
#include "files/StationFiles.h"
#include "platform/System.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

namespace {

// The default (or first) station and its newest day with an audit file.
int DemoStation(DateTime& newest, DateTime& oldest) {
  // Chooses the default station from the picker list. When there is none, it returns a negative
  // index with both dates left at today.
  const std::vector<PickerStation> stations = PickerStations(Stations.get());
  const int i = PickerInitialIndex(stations, DefaultStationGUID);
  newest = oldest = Today();
  if (i < 0) return i;
  const ScanList scan = ScanStationFolder(stations[static_cast<std::size_t>(i)].LogFolder,
                                          stations[static_cast<std::size_t>(i)].Number, omAudit);
  bool first = true;
  // Items with no date are skipped. The first dated item is taken as the newest and the last as
  // the oldest, so the scan's order decides which is which.
  for (const ScanItem& item : scan) {
    if (item.Date <= 0) continue;
    if (first) newest = item.Date;
    first = false;
    oldest = item.Date;
  }
  return i;
}

// A template for the multi-day report and the maintenance window.
void EnsureDemoTemplate() {
  // Returns early when "Plays by day" already exists, so repeated screenshots add no second copy;
  // the second template is added only together with the first.
  if (FindTemplate(TemplateList, "Plays by day") >= 0) return;
  TransactionFilterSets plays;
  // One bit per transaction type: this filter set keeps both kinds of play.
  plays.TxnSet = (1u << kTxnPlayCart) | (1u << kTxnRmtPlay);
  std::string msg;
  InsertTemplate(TemplateList, MakeTemplateRec("Plays by day", plays, "rvDayGroup", ""), msg);
  // The lambda, called on the spot, builds the switcher filter set inline.
  InsertTemplate(TemplateList,
                 MakeTemplateRec("All switcher traffic", [] {
                   TransactionFilterSets s;
                   s.TxnSet = (1u << kTxnPcToSw) | (1u << kTxnSwToPc);
                   return s;
                 }(), "rvHourGroup", ""),
                 msg);
}

// The user view of the screenshots: plays with how late they aired.
void EnsureDemoUserView() {
  // Fields and the view are added only when their names are missing, so each call after the first
  // changes nothing.
  UserViewSet& set = AuditUserViews().Data.Single;
  if (!set.FindField("Late")) set.Fields.push_back({"Late", "RealTime - LogTime"});
  if (!set.FindField("Cart Type")) {
    set.Fields.push_back({"Cart Type", "If(StartsWith(CartNo, \"C\"), \"Spot\", \"Other\")"});
  }
  if (!set.FindView("Late plays")) {
    UserView v;
    v.Name = "Late plays";
    v.FilterIndex = 1;
    v.Columns = {{"RealTime", 0}, {"LogTime", 0}, {"Late", 60},       {"CartNo", 0},
                 {"Cart Type", 80}, {"Desc", 0},  {"Length", 0}, {"Status", 0}};
    // The view sorts by the calculated field "Late", largest first.
    v.SortField = "Late";
    v.SortDescending = true;
    set.Views.push_back(v);
  }
}

AuditReportWindow* OpenReport(MainWindow* main, const std::string& view) {
  DateTime newest = 0, oldest = 0;
  const int station = DemoStation(newest, oldest);
  // The window is handed to the main window before it loads, and it opens the oldest day found.
  // With no station it stays empty.
  auto* w = new AuditReportWindow;
  main->AddChild(w, kAuditCaptionPrefix);
  if (station >= 0) w->OpenAudit(station, oldest);
  if (!view.empty()) w->ChooseView(view);
  w->SubWindow()->showMaximized();
  // A built-in view shows the middle of the day; a sorted view of one's own
  // shows its top.
  if (FindAuditView(w->Settings().ViewName, false)) w->JumpToTime(oldest + 0.5);
  return w;
}

}  // namespace

// Each registered lambda builds its window or dialog on the main window and returns the widget to
// capture.
void RegisterAuditScreenshots() {
  RegisterScreenshot("audit-report", [](MainWindow* main) -> QWidget* {
    return OpenReport(main, "")->SubWindow();
  });
  RegisterScreenshot("audit-report-by-hour", [](MainWindow* main) -> QWidget* {
    AuditReportWindow* w = OpenReport(main, "rvHourGroup");
    // All groups are collapsed, then only top-level proxy row 6 (the seventh hour heading) is
    // expanded.
    w->CollapseAll();
    w->Table()->expand(w->Proxy()->index(6, 0));
    return w->SubWindow();
  });
  RegisterScreenshot("audit-report-user-view", [](MainWindow* main) -> QWidget* {
    EnsureDemoUserView();
    return OpenReport(main, "Late plays")->SubWindow();
  });
  RegisterScreenshot("multiday-report", [](MainWindow* main) -> QWidget* {
    EnsureDemoTemplate();
    DateTime newest = 0, oldest = 0;
    const int station = DemoStation(newest, oldest);
    auto* w = new MultiDayReportWindow;
    main->AddChild(w, kMultiDayCaptionPrefix);
    // The report covers oldest to newest under the template that EnsureDemoTemplate supplies.
    if (station >= 0) w->GenerateReport(station, oldest, newest, "Plays by day");
    w->CollapseAll();
    w->Table()->expand(w->Proxy()->index(1, 0));
    w->SubWindow()->showMaximized();
    return w->SubWindow();
  });
  RegisterScreenshot("multiday-setup-dialog", [](MainWindow* main) -> QWidget* {
    EnsureDemoTemplate();
    DateTime newest = 0, oldest = 0;
    const int station = DemoStation(newest, oldest);
    auto* dlg = new MultiDaySetupDialog(main);
    std::vector<std::string> names;
    // The null check lets the dialog open with an empty station list.
    for (int i = 0; Stations && i < Stations->Count(); ++i) {
      names.push_back(Stations->At(i).Name);
    }
    // The station index may be negative when no station was found.
    dlg->SetStations(names, station);
    std::vector<std::string> templates;
    for (const ReportTemplate& t : TemplateList) templates.push_back(t.Name());
    dlg->SetTemplates(templates, "Plays by day");
    dlg->SetDates(oldest, newest);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("multiday-progress", [](MainWindow* main) -> QWidget* {
    auto* p = new QProgressDialog(main);
    p->setWindowTitle(kMultiDayProgressTitle);
    DateTime newest = 0, oldest = 0;
    const int station = DemoStation(newest, oldest);
    // A fixed file name is shown when no station exists; otherwise the name is made from the
    // station for two days after the oldest.
    std::string path = "030426S1.ADT";
    if (station >= 0) path = AdtFileName(Stations->At(station), oldest + 2);
    p->setLabelText(QString(kMultiDayProcessingLabel) + "\n" + QString::fromStdString(path));
    p->setMinimumWidth(460);
    p->setRange(0, 100);
    // The progress value is fixed, so the bar is captured part-way.
    p->setValue(43);
    p->show();
    return p;
  });
  RegisterScreenshot("transaction-filter-dialog", [](MainWindow* main) -> QWidget* {
    auto* dlg = new TransactionFilterDialog(main);
    TransactionFilterSets sets;
    // Clears one channel bit and one status bit, so the dialog shows some boxes unchecked.
    sets.ChannelSet = static_cast<ChannelNumberSet>(sets.ChannelSet & ~(1u << 3));
    sets.StsSet.Bits &= ~(uint64_t{1} << 29);
    dlg->ShowFilterSets(sets, kTxnSelectCaptionReport, false);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("template-edit-dialog", [](MainWindow* main) -> QWidget* {
    EnsureDemoTemplate();
    auto* dlg = new TransactionFilterDialog(main);
    // FindTemplate's result is used directly as an index, so this relies on the EnsureDemoTemplate
    // call just before.
    const ReportTemplate& t = TemplateList[static_cast<std::size_t>(FindTemplate(TemplateList, "Plays by day"))];
    dlg->ShowFilterSets(t.Sets(), "Edit Template Information", true);
    dlg->SetTemplateFields(t.Name(), AuditViewNames(true), t.View(), {kAllCartsChoice}, kAllCartsChoice);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("report-format-dialog", [](MainWindow* main) -> QWidget* {
    auto* dlg = new ReportFormatDialog(false, main);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("report-format-dialog-multiday", [](MainWindow* main) -> QWidget* {
    auto* dlg = new ReportFormatDialog(true, main);
    AdtFileTypeChoice c;
    // Presets the multi-day choice so the daily-files options appear selected.
    c.FormatIndex = 2;
    c.DailyFiles = true;
    c.SuppressDate = true;
    dlg->SetChoice(c);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("template-maintenance", [](MainWindow* main) -> QWidget* {
    EnsureDemoTemplate();
    auto* dlg = new TemplateMaintenanceDialog(TemplateList, AuditViewNames(false), {kAllCartsChoice},
                                              DataFolder(), main);
    dlg->SelectTemplate("Plays by day");
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("view-layout-dialog", [](MainWindow* main) -> QWidget* {
    EnsureDemoUserView();
    const UserViewSet& set = AuditUserViews().Data.Single;
    auto* dlg = new ViewLayoutDialog(set, *set.FindView("Late plays"), false, false, main);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("calculated-fields-dialog", [](MainWindow* main) -> QWidget* {
    EnsureDemoUserView();
    auto* dlg = new CalculatedFieldsDialog(AuditUserViews().Data.Single, false, nullptr, main);
    dlg->SelectField(0);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("calculated-fields-error", [](MainWindow* main) -> QWidget* {
    EnsureDemoUserView();
    auto* dlg = new CalculatedFieldsDialog(AuditUserViews().Data.Single, false, nullptr, main);
    dlg->SelectField(0);
    // The expression ends in an operator, so the dialog shows its error state.
    dlg->ExpressionEdit()->setPlainText("RealTime - LogTime +");
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("jump-to-time-dialog", [](MainWindow* main) -> QWidget* {
    auto* dlg = new AuditJumpDialog(EncodeDateTime(2026, 3, 2, 14, 30, 0), false, main);
    dlg->show();
    return dlg;
  });
  RegisterScreenshot("switcher-status", [](MainWindow* main) -> QWidget* {
    SwitcherStatusWindow* w = SwitcherStatusWindow::Create(main);
    // The lamps are reset before the audit row is shown, so only that row's lamps are lit.
    w->SwStsReset();
    w->ShowAuditRow("PcToSw", "X42XA5");  // lamps 1, 3, 6 and 8 of Row C
    w->show();
    return w;
  });
}

}  // namespace tolvane
