#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <map>
#include <string>

#include "platform/help_document.h"

namespace tarnivex {

// A help window: the pages of one help document in a text browser, with
// Contents, Back and Forward.
class HelpWindow : public QWidget {
 public:
  HelpWindow(const HelpDocument& document, QWidget* parent);

  // Shows the index page.
  void showIndex();
  QTextBrowser* browser() const { return browser_; }
  const QString& fileName() const { return fileName_; }

 private:
  QString fileName_;
  QString indexPage_;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace tarnivex
