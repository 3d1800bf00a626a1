// The start-up baseline: the least a Qt 6 Widgets program does to show a
// window like the program's main window. A top-level widget with a menu bar
// and a client area below it, the menu bar holding the main window's menu
// (the same popups, items and separators), built with the same calls as the
// program's window builds its own, then shown; no instrument, no settings, no
// drawing of its own.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

#include "resources/main_menu.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget top;
  auto* menuBar = new QMenuBar(&top);
  auto* client = new QWidget(&top);
  for (const tarnivex::MenuPopup& popup : tarnivex::mainMenu().popups) {
    QMenu* menu = menuBar->addMenu(QString::fromLatin1(popup.title));
    menu->setSeparatorsCollapsible(false);
    for (const tarnivex::MenuItem& item : popup.items) {
      if (item.separator) {
        menu->addSeparator();
      } else {
        menu->addAction(QString::fromLatin1(item.text));
      }
    }
  }
  const int menuHeight = menuBar->sizeHint().height();
  top.resize(800, 560 + menuHeight);
  menuBar->setGeometry(0, 0, 800, menuHeight);
  client->setGeometry(0, menuHeight, 800, 560);
  top.setWindowTitle("Tarnivex");
  top.show();
  return application.exec();
}
