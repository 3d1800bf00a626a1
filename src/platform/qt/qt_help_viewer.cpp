/*
 * Shows the pages of one help document in a window of its own, served wholly from memory. The
 * constructor copies the pages into a map keyed by name and hands it to the browser, which looks a
 * page up there when a link, Back, Forward or Contents changes its source. No page is loaded until
 * showIndex is called.
 */
#include "platform/qt/qt_help_viewer.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace tarnivex {
namespace {

// A browser that takes its pages from the document, by name; nothing is
// read from disk or the network.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(std::map<QString, QString> pages, QWidget* parent)
      : QTextBrowser(parent), pages_(std::move(pages)) {
    setOpenLinks(true);
    setOpenExternalLinks(false);
  }

  QVariant loadResource(int type, const QUrl& name) override {
    if (type == QTextDocument::HtmlResource) {
      // Only the last part of the path counts: a link to "topics/edit.html" finds the page named
      // "edit.html". Names must match exactly, case included.
      auto it = pages_.find(name.path().section('/', -1));
      if (it != pages_.end()) {
        return it->second;
      }
      return QStringLiteral("<p>This help page is missing.</p>");
    }
    // Pictures, style sheets and other resources come back empty; the base class would look for
    // them in files.
    return {};
  }

 private:
  std::map<QString, QString> pages_;
};

}  // namespace

HelpWindow::HelpWindow(const HelpDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Window),
      fileName_(toQString(document.fileName)),
      indexPage_(toQString(document.indexPage)) {
  // Closing the window also deletes it, so a plain pointer kept elsewhere dangles from then on.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(toQString(document.title));
  std::map<QString, QString> pages;
  for (const HelpDocumentPage& page : document.pages) {
    // Of two pages with the same name the later one wins.
    pages[toQString(page.name)] = QString::fromUtf8(page.html.data(), page.html.size());
  }
  browser_ = new HelpBrowser(std::move(pages), this);
  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, [this] { showIndex(); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(560, 480);
}

void HelpWindow::showIndex() { browser_->setSource(QUrl(indexPage_)); }

}  // namespace tarnivex
