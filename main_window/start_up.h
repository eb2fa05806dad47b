// What the program sets up at start, between the application object and the
// main window: its name, its icon, and Chinese standard buttons in message
// and input boxes where Qt's translations are installed.
#pragma once

class QApplication;

namespace tarnix {

void SetUpApplication(QApplication& app);

}  // namespace tarnix
