// The help window: the program's bundled HTML help, one page per topic.
#pragma once

#include <QDialog>

class QTextBrowser;

namespace tolvane {

// The page of a help topic number (contents for 0 or unknown topics).
QString HelpPage(int topic);

class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  void ShowTopic(int topic);
  QTextBrowser* Browser() const { return browser_; }

 private:
  QTextBrowser* browser_ = nullptr;
};

// Shows the topic in the program's one help window (created on first use).
void ShowHelpTopic(QWidget* parent, int topic);

}  // namespace tolvane
