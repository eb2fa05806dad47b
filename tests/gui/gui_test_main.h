// The main function of every window test binary. It chooses Qt's offscreen
// platform itself, so that a binary runs alike under CTest and on its own, on
// a machine with or without a display.
//
// A run that CTest starts under a regional setting with a decimal comma (with
// TARNIX_DECIMAL_COMMA_RUN set) proves that the listings write "." all the
// same; it proves nothing if the setting is missing on the machine and the C
// library or Qt fall back to ".". Such a run stops at once with a failure
// instead of passing without testing anything.
#pragma once

#include <QLocale>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace tarnix::test {

// False, after saying why, when this is a decimal-comma run and the decimal
// point in force (for the C library's number functions and for Qt's system
// locale, both set up by the application object) is not a comma.
inline bool DecimalCommaInForceWhereExpected() {
  if (qEnvironmentVariableIsEmpty("TARNIX_DECIMAL_COMMA_RUN")) return true;
  const char* c_point = std::localeconv()->decimal_point;
  const QString qt_point = QLocale::system().decimalPoint();
  if (std::strcmp(c_point, ",") == 0 && qt_point == QStringLiteral(",")) return true;
  std::fprintf(stderr,
               "FAIL!  : decimal-comma run without a decimal comma: the C library has \"%s\", "
               "Qt has \"%s\" (LC_ALL=%s); is the locale installed?\n",
               c_point, qPrintable(qt_point), qgetenv("LC_ALL").constData());
  return false;
}

// How long a test waits for what the event loop brings (a window exposed or
// activated, a paint, a queued commit): as long as Qt Test lets the test
// function run (QTEST_FUNCTION_TIMEOUT, which CTest sets to the test's own
// limit; Qt's five minutes without it). Such a wait ends as soon as its
// condition holds, so a wait of its own shorter than that would only fail a
// sound test on a machine busy with other work.
inline int WaitLimitMs() {
  bool ok = false;
  const int limit = qEnvironmentVariableIntValue("QTEST_FUNCTION_TIMEOUT", &ok);
  return ok && limit > 0 ? limit : 5 * 60 * 1000;
}

inline bool WindowExposed(QWindow* window) { return QTest::qWaitForWindowExposed(window, WaitLimitMs()); }
inline bool WindowExposed(QWidget* widget) { return QTest::qWaitForWindowExposed(widget, WaitLimitMs()); }
inline bool WindowActive(QWindow* window) { return QTest::qWaitForWindowActive(window, WaitLimitMs()); }
inline bool WindowActive(QWidget* widget) { return QTest::qWaitForWindowActive(widget, WaitLimitMs()); }

}  // namespace tarnix::test

// QTRY_VERIFY and QTRY_COMPARE waiting up to WaitLimitMs().
#define TARNIX_TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::tarnix::test::WaitLimitMs())
#define TARNIX_TRY_COMPARE(expr, expected) \
  QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::tarnix::test::WaitLimitMs())

#define TARNIX_GUI_TEST_MAIN(TestObject)                                      \
  QTEST_MAIN_WRAPPER(TestObject, qputenv("QT_QPA_PLATFORM", "offscreen");     \
                     QTEST_MAIN_SETUP();                                      \
                     if (!::tarnix::test::DecimalCommaInForceWhereExpected()) \
                       return 1;)
