// The desktop program's entry.
#include <QApplication>
#include <QCommandLineParser>

#include "platform/System.h"
#include "shell/ui/MDIMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tolvane::kAppTitle));
  QApplication::setApplicationVersion(QString::fromStdString(tolvane::ProgramVersion()));
  QApplication::setOrganizationName("Tolvane");

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Tolvane: station logs, inventory validation, audit reports and reconciles for radio "
      "automation systems.\nThe data folder is TOLVANE_HOME when set, else the program's "
      "folder when writable, else ~/.config/Tolvane.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(QStringList{"debug"}, "Raise the diagnostic detail level."));
  // "/DEBUG" is accepted as well, in any letter case.
  QStringList args = QApplication::arguments();
  for (QString& a : args) {
    if (a.left(6).compare("/DEBUG", Qt::CaseInsensitive) == 0) a = "--debug";
  }
  parser.process(args);

  tolvane::TfrmMDIMain w;
  w.show();
  return QApplication::exec();
}
