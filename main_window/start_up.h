// The program's start around its application object, in the order main()
// takes it.
#pragma once

#include <future>

class QApplication;

namespace tarnix {

// Made before the application object: reads the system's font
// configuration on a worker thread, which the main window's first captions
// would otherwise wait for, while the application object, made meanwhile,
// mostly waits for the display. Waits for the thread when destroyed.
class FontConfigurationAhead {
 public:
  FontConfigurationAhead();

 private:
  std::future<void> read_;
};

// Made after the application object, before the main window: the program's
// name and icon, and Chinese standard buttons in message and input boxes
// where Qt's translations are installed.
void SetUpApplication(QApplication& app);

}  // namespace tarnix
