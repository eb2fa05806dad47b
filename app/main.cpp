// Tarnix: the surveyor's calculator. The main window is the start-up window;
// nothing of the program runs before its load handler.
#include <QApplication>

#include "main_window/form1.h"
#include "main_window/start_up.h"

int main(int argc, char* argv[]) {
  const tarnix::FontConfigurationAhead fonts;
  QApplication app(argc, argv);
  tarnix::SetUpApplication(app);
  tarnix::Form1 form1;
  form1.show();
  return QApplication::exec();
}
