/*
 * Keeps a list of named openers, each of which builds a window over the main window, and saves a
 * PNG of each one. Registering a name again replaces its opener in place, so entries keep the
 * order in which their names first came. RunScreenshots opens each entry, lets events settle,
 * grabs and saves the window, then closes it unless it is the main window, and counts failures.
 * RegisterShellScreenshots adds the shell's own windows with sample content.
 */
#include "shell/ui/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "platform/Files.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ListWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// A function-local static, so the list exists at its first use by any registration, whatever the
// order of static initialisation.
std::vector<ScreenshotEntry>& Registry() {
  static std::vector<ScreenshotEntry> entries;
  return entries;
}

// About 200 ms of event processing, so layout and painting finish before a grab, and so a closed
// window's deleteLater can run before the next entry.
void Settle() {
  for (int i = 0; i < 10; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(20);
  }
}

}  // namespace

void RegisterScreenshot(const std::string& name, ScreenshotOpener opener) {
  for (ScreenshotEntry& e : Registry()) {
    if (e.Name == name) {
      e.Open = std::move(opener);
      return;
    }
  }
  Registry().push_back(ScreenshotEntry{name, std::move(opener)});
}

const std::vector<ScreenshotEntry>& Screenshots() { return Registry(); }

// Returns how many entries gave no window or could not be saved; 0 means every PNG was written. A
// folder that can't be made shows up as failed saves.
int RunScreenshots(MainWindow* main, const std::string& folder) {
  QDir().mkpath(QString::fromStdString(folder));
  int failures = 0;
  for (const ScreenshotEntry& e : Registry()) {
    QWidget* w = e.Open ? e.Open(main) : nullptr;
    if (!w) {
      ++failures;
      continue;
    }
    Settle();
    const QString file = QString::fromStdString(JoinPath(folder, e.Name + ".png"));
    if (!w->grab().save(file)) ++failures;
    // The main window serves every entry, so only the other windows are closed and deleted.
    if (w != main) {
      w->close();
      w->deleteLater();
    }
    Settle();
  }
  return failures;
}

void RegisterShellScreenshots() {
  RegisterScreenshot("main-window", [](MainWindow* main) -> QWidget* {
    // Sample status texts so that the status bar isn't empty in the picture.
    main->SetMainStatus(ChildKind::ckNone, 1, "12 items", "3 shown", "Ready");
    return main;
  });
  RegisterScreenshot("message-confirmation", [](MainWindow* main) -> QWidget* {
    auto* f = new MessageForm(
        "Old cart mask information is present in your preferences file.\r\n"
        "Do you want to add the masks to your existing list?",
        mtConfirmation, mbYesNoCancel, 0, main);
    f->show();
    return f;
  });
  RegisterScreenshot("message-warning", [](MainWindow* main) -> QWidget* {
    auto* f = new MessageForm("Some items from the source log were not loaded.\r\nDo you want "
                               "to see a list?\r\n[12 items]",
                               mtWarning, MsgDlgButtons{mbYes, mbNo, mbHelp}, 0, main);
    f->show();
    return f;
  });
  RegisterScreenshot("busy", [](MainWindow* main) -> QWidget* {
    auto* b = new BusyWindow(main);
    b->SetBusyText("Updating Preferences", "... Please wait ...");
    b->show();
    return b;
  });
  RegisterScreenshot("list", [](MainWindow* main) -> QWidget* {
    auto* l = new ListWindow(main);
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) {
      lines.push_back("Line " + std::to_string(i) +
                      (i == 3 ? ": a line much wider than the list, so that the list scrolls "
                                "sideways to show all of it"
                              : ": cart 0" + std::to_string(1000 + i)));
    }
    l->SetLines(lines);
    l->SetHeading("Carts not found in the inventory");
    l->show();
    return l;
  });
  RegisterScreenshot("about", [](MainWindow* main) -> QWidget* {
    // The About window gets the number of the main window's children.
    auto* a = new AboutWindow(static_cast<int>(main->Children().size()), main);
    a->show();
    return a;
  });
  RegisterScreenshot("help", [](MainWindow* main) -> QWidget* {
    auto* h = new HelpWindow(main);
    h->ShowTopic(0);
    h->show();
    return h;
  });
}

}  // namespace tolvane
