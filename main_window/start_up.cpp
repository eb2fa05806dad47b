#include "main_window/start_up.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <fontconfig/fontconfig.h>

#include "core/ui/services.h"
#include "main_window/pictures.h"

namespace tarnix {

FontConfigurationAhead::FontConfigurationAhead()
    : read_(std::async(std::launch::async, [] { FcInit(); })) {}

void SetUpApplication(QApplication& app) {
  QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
  QApplication::setWindowIcon(ProgramIcon());
  // The program speaks Chinese: so do the standard buttons of its message
  // and input boxes, where Qt's translations are installed.
  auto* qtbase = new QTranslator(&app);
  if (qtbase->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(qtbase);
  }
}

}  // namespace tarnix
