// Shared helpers of the window tests: message boxes that record their
// prompts and answer from a queue, a main window made for one test, and
// lookup of controls by their designer names.
#pragma once

#include <QAction>
#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

#include "core/ui/services.h"
#include "main_window/form1.h"
#include "ui_form1.h"

namespace tarnix::test {

// While it lives, every message box is recorded instead of shown and
// answered with the next queued answer; with none queued an OK box answers
// Ok and a Yes/No box answers No.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder() {
    SetMessageBoxHandler([this](const MessageRequest& request) {
      requests_.append(request);
      if (!answers_.isEmpty()) return answers_.takeFirst();
      return request.buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    });
  }
  ~MessageBoxRecorder() { SetMessageBoxHandler({}); }
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  void Answer(MsgResult answer) { answers_.append(answer); }
  const QList<MessageRequest>& requests() const { return requests_; }
  QStringList prompts() const {
    QStringList prompts;
    for (const auto& request : requests_) prompts.append(request.prompt);
    return prompts;
  }
  void Clear() { requests_.clear(); }

 private:
  QList<MessageRequest> requests_;
  QList<MsgResult> answers_;
};

// A main window for one test, shown, with message boxes recorded and the
// end of the process counted instead of carried out.
class MainWindowFixture {
 public:
  MainWindowFixture() {
    SetProcessEnder([this] { ++end_process_calls; });
    form = std::make_unique<Form1>();
    form->show();
  }
  ~MainWindowFixture() {
    form.reset();
    SetProcessEnder({});
  }
  MainWindowFixture(const MainWindowFixture&) = delete;
  MainWindowFixture& operator=(const MainWindowFixture&) = delete;

  Ui::Form1& ui() { return form->ui(); }

  MessageBoxRecorder messages;
  int end_process_calls = 0;
  std::unique_ptr<Form1> form;
};

// The child of `root` with the given designer name, or null.
template <class T = QWidget>
T* Named(const QObject* root, const QString& name) {
  return root->findChild<T*>(name);
}

// Triggers the menu item with the given designer name, as a click would.
inline void TriggerMenu(Form1& form, const QString& name) {
  QAction* action = form.findChild<QAction*>(name);
  Q_ASSERT_X(action, "TriggerMenu", qPrintable(name));
  action->trigger();
}

// Shown as the user would see it, given its window is shown: the widget and
// every parent up to its window are not hidden.
inline bool Showing(const QWidget* widget) { return widget->isVisibleTo(widget->window()); }

// Compares listed records with expected ones given as "index:record"; an
// expected record that ends in "," only fixes the record's beginning.
inline void CompareRecords(const QStringList& listed, const QStringList& expected_records) {
  for (const QString& expected : expected_records) {
    const qsizetype colon = expected.indexOf(u':');
    const QString record = expected.mid(colon + 1);
    const qsizetype index = expected.left(colon).toInt();
    QVERIFY2(index < listed.size(), qPrintable(expected));
    const QString& actual = listed.at(index);
    if (record.endsWith(u',')) {
      QVERIFY2(actual.startsWith(record), qPrintable(actual));
    } else {
      QCOMPARE(actual, record);
    }
  }
}

}  // namespace tarnix::test
