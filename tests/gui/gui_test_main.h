// The main function of every window test binary. It chooses Qt's offscreen
// platform itself, so that a binary runs alike under CTest and on its own, on
// a machine with or without a display.
#pragma once

#include <QTest>

#define TARNIX_GUI_TEST_MAIN(TestObject) \
  QTEST_MAIN_WRAPPER(TestObject, qputenv("QT_QPA_PLATFORM", "offscreen"); QTEST_MAIN_SETUP())
