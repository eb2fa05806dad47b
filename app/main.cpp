// Tarnix: the surveyor's calculator. The main window is the start-up window;
// nothing of the program runs before its load handler.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/ui/services.h"
#include "main_window/form1.h"
#include "main_window/pictures.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(tarnix::kAppTitle));
  QApplication::setWindowIcon(tarnix::ProgramIcon());

  // The program speaks Chinese: so do the standard buttons of its message
  // and input boxes, where Qt's translations are installed.
  QTranslator qtbase;
  if (qtbase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtbase);
  }

  tarnix::Form1 form1;
  form1.show();
  return QApplication::exec();
}
