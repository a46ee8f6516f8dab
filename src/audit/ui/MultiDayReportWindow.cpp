/*
 * Runs a multi-day audit report of one station on top of AuditReportWindow. ActionOpen picks
 * defaults, shows the setup dialog and hands its choices to GenerateReport. GenerateReport applies
 * the template, builds a MultiDayRequest with progress and cancel callbacks, fills `rows_` and
 * `result_`, and stores the range and last choices in the Ini settings. Saving writes either one
 * combined file or one file per day, and refuses any output path that is one of the range's input
 * audit files. Later changes to station configuration update the zone info used by the next
 * generation; rows already loaded are not reconverted.
 */
#include "audit/ui/MultiDayReportWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QProgressDialog>
#include <filesystem>

#include "audit/ReportFiles.h"
#include "audit/ReportTemplates.h"
#include "audit/ui/AuditRowsModel.h"
#include "audit/ui/MultiDaySetupDialog.h"
#include "audit/ui/SwitcherStatusWindow.h"
#include "diagnostics/DiagnosticLog.h"
#include "files/StationFiles.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {
constexpr const char* kZeroGUID = "{00000000-0000-0000-0000-000000000000}";
}  // namespace

MultiDayReportWindow::MultiDayReportWindow(QWidget* parent)
    : AuditReportWindow(ChildKind::ckMultiDayAudit, "frmAdtMultiDay", true, parent) {}

void MultiDayReportWindow::FillRows() {
  // The rows are made only by generating; changes of the view or the cart
  // filter show them again.
  ShowView(true);
}

// 1 once a generation has loaded at least one file, otherwise 0.
int MultiDayReportWindow::StatusState() const { return loaded_ ? 1 : 0; }

void MultiDayReportWindow::ActionOpen() {
  // Both guards come before the dialog, so the dialog never opens without templates or stations.
  if (TemplateList.empty()) {
    MessageBox(kNoTemplatesMsg, mtWarning, mbOKOnly);
    return;
  }
  if (!Stations || Stations->Count() == 0) {
    MessageBox(kAuditNoStationsMessage, mtInformation, mbOKOnly);
    return;
  }
  MultiDaySetupDialog dlg(this);
  std::vector<std::string> stations;
  for (int i = 0; i < Stations->Count(); ++i) stations.push_back(Stations->At(i).Name);
  // The station: this window's, else the last one of a multi-day report, else
  // the program's default station, else one of the window's name.
  int selected = AuditStationIndexByGUID(station_.GUID);
  if (selected < 0) selected = AuditStationIndexByGUID(ReadStr(Ini, keys::LastStnGUID));
  if (selected < 0 && DefaultStationGUID != kZeroGUID) selected = AuditStationIndexByGUID(DefaultStationGUID);
  if (selected < 0 && !station_.Name.empty()) {
    for (int i = 0; i < Stations->Count(); ++i) {
      if (Stations->At(i).Name == station_.Name) selected = i;
    }
  }
  dlg.SetStations(stations, selected);
  std::vector<std::string> templates;
  for (const ReportTemplate& t : TemplateList) templates.push_back(t.Name());
  // The template preset is this window's last template, or the one stored after the previous
  // multi-day run.
  dlg.SetTemplates(templates, templateName_.empty() ? ReadStr(Ini, keys::LastTemplate) : templateName_);
  // After a first run, the previous range is offered again. Otherwise the last seven days ending
  // yesterday are offered: with today as day D, that is D-7 to D-1.
  if (loaded_ || begin_ != 0) {
    dlg.SetDates(begin_, end_);
  } else {
    dlg.SetDates(Today() - 7, Today() - 1);
  }
  if (dlg.exec() != QDialog::Accepted) return;
  GenerateReport(dlg.StationIndex(), dlg.BeginDate(), dlg.EndDate(), dlg.TemplateName());
}

bool MultiDayReportWindow::GenerateReport(int stationIndex, DateTime begin, DateTime end,
                                          const std::string& templateName) {
  AuditStation st;
  // A bad station index returns false before the settings, the template or the window change.
  if (!AuditStationAt(stationIndex, st)) return false;
  // The template gives the filters, the view and the cart filter.
  if (!ApplyTemplateChoice(settings_, templateName, TemplateList, ViewNames(), cartFilter_.Entries(),
                           WindowName())) {
    return false;
  }
  // The stored name is taken from the list entry's Name(), not from the argument as given.
  templateName_ = TemplateList[static_cast<std::size_t>(FindTemplate(TemplateList, templateName))].Name();
  SetTemplateChoice(templateName_);
  const auto& entries = cartFilter_.Entries();
  // Picks the cart filter entry named by the template. If several match, the last one wins; if
  // none match, the current selection stays.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == settings_.CartFilterName) {
      cartFilter_.SelectEntry(static_cast<int>(i));
      cartCombo_->setCurrentIndex(static_cast<int>(i));
    }
  }
  station_ = st;

  // The progress window is window-modal and appears at once, with a minimum duration of 0. It runs
  // from 0 to 100.
  QProgressDialog progress(this);
  progress.setWindowTitle(kMultiDayProgressTitle);
  progress.setLabelText(kMultiDayProcessingLabel);
  progress.setRange(0, 100);
  progress.setMinimumDuration(0);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumWidth(460);
  progress.setValue(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Cleared so that ProgressSteps reports only this generation.
  progressSteps_.clear();

  MultiDayRequest request;
  request.WindowName = WindowName();
  request.StationName = st.Name;
  request.LogFolder = st.LogFolder;
  request.StationNumber = st.Number;
  request.ZoneKey = st.ZoneKey;
  request.ObserveDaylight = st.ObserveDST;
  // DateOf drops the time of day, so `begin_` and `end_` hold whole dates. SaveDaily relies on
  // this when it adds day offsets.
  request.BeginDate = static_cast<DateTime>(DateOf(begin));
  request.EndDate = static_cast<DateTime>(DateOf(end));
  request.Fill = CurrentFillOptions();
  const AuditViewDef* builtIn = BuiltInView();
  // `userDef` is a local whose address goes into the request. It lives until
  // GenerateMultiDayReport returns, and the request is not kept after that. Its filter index comes
  // from the active user view, or 0 when there is none.
  const AuditViewDef userDef{settings_.ViewName.c_str(), "", AuditGrouping::None,
                             ActiveUserView() ? ActiveUserView()->FilterIndex : 0, kMultiDayTimePicture};
  request.View = builtIn ? builtIn : &userDef;
  request.CartMask = AuditCartMaskOf(cartFilter_);
  int days = 0;
  // The callbacks capture `progress` and `days` by reference, so they are valid only during the
  // call below. Each percent is recorded. The path is shortened in the middle to 420 pixels.
  // `processEvents` repaints the window and lets a Cancel click register.
  request.OnProgress = [&](int percent, const std::string& path) {
    progressSteps_.push_back(percent);
    if (!path.empty()) {
      const QString shown = progress.fontMetrics().elidedText(Q(path), Qt::ElideMiddle, 420);
      progress.setLabelText(QString(kMultiDayProcessingLabel) + "\n" + shown);
    }
    progress.setValue(percent);
    QCoreApplication::processEvents();
  };
  request.Cancelled = [&] {
    // Test stop: `days` counts calls. With `cancelAfter_` = 2, the first two calls pass and the
    // third cancels.
    if (cancelAfter_ >= 0 && days++ >= cancelAfter_) progress.cancel();
    QCoreApplication::processEvents();
    return progress.wasCanceled();
  };

  std::string msg;
  // The outcome is read from `result_` (Cancelled, LoadedFiles, problems), not from a return
  // value.
  GenerateMultiDayReport(request, rows_, result_, msg);
  progress.setValue(100);
  progress.hide();
  QApplication::restoreOverrideCursor();
  // Reset so that a test stop applies to one generation only.
  cancelAfter_ = -1;

  begin_ = request.BeginDate;
  end_ = request.EndDate;
  reportDate_ = begin_;
  loaded_ = !result_.LoadedFiles.empty();
  // Station name, GUID and template are stored so the next ActionOpen offers them.
  WriteStr(Ini, keys::LastStn, st.Name);
  WriteStr(Ini, keys::LastStnGUID, st.GUID);
  WriteStr(Ini, keys::LastTemplate, templateName_);
  SetCaptionText(" " + MultiDayTitle(st.Name, begin_, end_));
  ShowView(false);
  ResetSwitcherPanel();
  std::string status = kMultiDayReportCompleted;
  if (result_.Cancelled) status = kMultiDayCancelled;
  UpdateStatus(status);
  if (frmMDIMain) frmMDIMain->UpdateMainToolbar();

  // The zone warning and the list of damaged files are shown after the view is refreshed, so the
  // rows are already visible behind the message boxes.
  if (result_.ZoneFailed) MessageBox(result_.ZoneMessage, mtWarning, mbOKOnly);
  std::string unread;
  for (const MultiDayLoadProblem& p : result_.LoadProblems) {
    // A file with kept records names the first damaged record; the records before it are shown. A
    // file with none kept is listed as left out.
    unread += "\r\n" + p.Path + (p.RecordsKept > 0 ? " (the records before record " +
                                                          std::to_string(p.DamagedRecord) + " are shown)"
                                                    : " (left out)");
  }
  if (!unread.empty()) {
    MessageBox("Some audit files could not be read whole:" + unread, mtWarning, mbOKOnly);
  }
  // The no-data message is skipped after a cancel, where an empty result is expected.
  if (DisplayedCount() == 0 && !result_.Cancelled) {
    MessageBox(kNoMatchingAuditData, mtInformation, mbOKOnly);
  }
  return true;
}

void MultiDayReportWindow::SetHideRecId(bool on) {
  // Only the setting and the checkbox change. The rows keep their old content until the report is
  // generated again, as the message says.
  settings_.HideRecId = on;
  hideRecId_->setChecked(on);
  MessageBox(kReprocessRecId, mtInformation, mbOKOnly);
}

void MultiDayReportWindow::SetShowUnknown(bool on) {
  // Same as SetHideRecId: the rows reflect the change only after the report is generated again.
  settings_.ShowUnknown = on;
  showUnknown_->setChecked(on);
  MessageBox(kReprocessUnknown, mtInformation, mbOKOnly);
}

void MultiDayReportWindow::UpdateConfiguration() {
  // Finds the station again by GUID, so a renamed station is still found.
  const int index = AuditStationIndexByGUID(station_.GUID);
  AuditStation now;
  if (index >= 0 && AuditStationAt(index, now)) {
    if (now.Name != station_.Name) {
      WriteLogEntry("RVCfgUpd", WindowName() + " StnName updated to: " + now.Name);
      station_.Name = now.Name;
    }
    // The warning appears only when rows are loaded, because their times were converted with the
    // old zone. The new zone info is copied regardless, for the next generation.
    if (loaded_ && (!SameText(now.ZoneKey, station_.ZoneKey) || now.ObserveDST != station_.ObserveDST)) {
      WriteLogEntry("RVCfgUpd", WindowName() + " TZ info for " + station_.Name + " changed.");
      MessageBox(kZoneChangedReprocess, mtInformation, mbOKOnly);
    }
    station_.ZoneKey = now.ZoneKey;
    station_.ObserveDST = now.ObserveDST;
    station_.CallLetters = now.CallLetters;
  } else if (!station_.GUID.empty()) {
    WriteLogEntry("RVCfgUpd", WindowName() + " Unable to locate station: " + station_.Name + " [ " +
                                  station_.GUID + " ]");
  }
  LoadMaskCombo();
  ShowView(true);
}

AuditPrintRequest MultiDayReportWindow::PrintRequest() const {
  AuditPrintRequest r = AuditReportWindow::PrintRequest();
  r.MultiDay = true;
  r.BeginDate = begin_;
  r.EndDate = end_;
  // FilePath is cleared; the day range set above describes the source instead.
  r.FilePath.clear();
  return r;
}

bool MultiDayReportWindow::OutputAllowed(const std::string& file) const {
  std::error_code ec;
  // Checks every input audit file of the range. The loop is skipped when `begin_` is 0, before any
  // generation. `equivalent` sets `ec` when either path does not exist, so such a pair does not
  // block the save.
  for (long long d = DateOf(begin_); d <= DateOf(end_) && begin_ != 0; ++d) {
    const std::string input = AdtFileName(station_.LogFolder, station_.Number, static_cast<DateTime>(d));
    if (std::filesystem::equivalent(file, input, ec) && !ec) {
      MessageBox("The report cannot be saved as " + file + ": that file is read by the report.",
                 mtWarning, mbOKOnly);
      return false;
    }
  }
  return AuditReportWindow::OutputAllowed(file);
}

// Writes all days into one file, with rows in the view's order and `begin_` as the report date.
bool MultiDayReportWindow::WriteChosenFile(const std::string& file, const AdtFileTypeChoice& choice,
                                           std::string& msg) {
  const AdtReportFormat* format = AdtReportFormatAt(choice.FormatIndex);
  if (!format) return false;
  AuditReportInfo info;
  info.WindowName = WindowName();
  info.ReportDate = begin_;
  info.CallLetters = station_.CallLetters;
  bool written = false;
  if (!SaveAdt(rows_, ViewOrderRows(), info, file, format->WriterCode, begin_, false, false,
               choice.IncludeHeader, msg, &written)) {
    return false;
  }
  // When SaveAdt succeeds without writing, its message goes to the status bar instead of an error
  // box.
  if (!written) UpdateStatus(Trim(msg));
  return true;
}

bool MultiDayReportWindow::SaveDailyFiles(const AdtFileTypeChoice& choice, const AuditSaveDialogs& dialogs) {
  // The folder dialog is preset with the last export folder. Cancelling it returns false before
  // any setting is stored.
  std::string folder = ReadStr(Ini, keys::ExportDefault);
  if (!dialogs.ChooseFolder || !dialogs.ChooseFolder(folder)) return false;
  WriteBool(Ini, keys::RptDailyFiles, choice.DailyFiles);
  WriteBool(Ini, keys::RptSuppressDate, choice.SuppressDate);
  WriteStr(Ini, keys::ExportDefault, folder);
  return SaveDaily(folder, choice);
}

// Builds every file name first. The whole save is refused if any name is an input file. Existing
// files are counted, and one question covers them all.
bool MultiDayReportWindow::SaveDaily(const std::string& folder, const AdtFileTypeChoice& choice) {
  const AdtReportFormat* format = AdtReportFormatAt(choice.FormatIndex);
  if (!format || !loaded_) return false;
  const std::string suffix = StationSuffix(station_.Number);
  std::vector<std::string> files;
  int existing = 0;
  for (long long d = DateOf(begin_); d <= DateOf(end_); ++d) {
    files.push_back(JoinPath(folder, AdtDailyFileName(*format, static_cast<DateTime>(d), suffix)));
    if (!OutputAllowed(files.back())) return false;
    if (FileExists(files.back())) ++existing;
  }
  if (existing > 0 &&
      MessageBox(std::to_string(existing) + " of the daily files already exist in " + folder +
                     ".\r\nDo you want to replace them?",
                 mtConfirmation, mbYesNo) != mrYes) {
    return false;
  }
  AuditReportInfo info;
  info.WindowName = WindowName();
  info.ReportDate = begin_;
  info.CallLetters = station_.CallLetters;
  const std::vector<int> shown = ViewOrderRows();
  int written = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Because `begin_` is a whole date, `begin_ + i` is the i-th day of the range. For example,
    // begin day 100 with i = 2 gives day 102.
    const DateTime day = begin_ + static_cast<DateTime>(i);
    std::string msg;
    bool wrote = false;
    if (!SaveAdt(rows_, shown, info, files[i], format->WriterCode, day, choice.SuppressDate, true,
                 choice.IncludeHeader, msg, &wrote)) {
      // Stops at the first failure; files already written stay in place.
      MessageBox("Unable to save the report to " + files[i] + "\r\n" + msg, mtWarning, mbOKOnly);
      return false;
    }
    // Counts only the files SaveAdt reports as written, so the status can show fewer files than
    // days.
    if (wrote) ++written;
  }
  UpdateStatus(std::to_string(written) + " daily report files saved in " + folder);
  return true;
}

}  // namespace tolvane
