// Shared helpers of the window tests: message boxes that record their
// prompts and answer from a queue, a main window made for one test, and
// lookup of controls by their designer names.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>
#include <source_location>
#include <type_traits>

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

// A main window for one test, shown (at `size` when one is given), with
// message boxes recorded and the end of the process counted instead of
// carried out.
class MainWindowFixture {
 public:
  explicit MainWindowFixture(QSize size = QSize()) {
    SetProcessEnder([this] { ++end_process_calls; });
    form = std::make_unique<Form1>();
    if (size.isValid()) form->resize(size);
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

// A misspelt designer name must fail its row with a message, not crash the
// binary on a null pointer (Q_ASSERT is compiled out in the test builds). A
// lookup that finds nothing records the failure with QTest and hands out a
// stand-in, owned by `root`, so that the row runs on harmlessly to its end.
// An abstract control class is stood in for by a concrete one of its kind.
template <class T>
struct StandInClass {
  using type = T;
};
template <>
struct StandInClass<QAbstractButton> {
  using type = QPushButton;
};

template <class T>
T* StandIn(const QObject* root) {
  T* stand_in = new typename StandInClass<T>::type;
  QObject* owner = const_cast<QObject*>(root);
  if constexpr (std::is_base_of_v<QWidget, T>) {
    if (auto* widget = qobject_cast<QWidget*>(owner)) {
      stand_in->setParent(widget);
    } else {
      QObject::connect(owner, &QObject::destroyed, [stand_in] { delete stand_in; });
    }
  } else {
    stand_in->setParent(owner);
  }
  return stand_in;
}

inline void FailMissingControl(const QObject* root, const QString& name, const char* kind,
                               const std::source_location& where) {
  const QString message = QStringLiteral("no %1 named \"%2\" in %3 (misspelt?)")
                              .arg(QString::fromLatin1(kind), name, root->objectName());
  QTest::qFail(qPrintable(message), where.file_name(), static_cast<int>(where.line()));
}

// The child of `root` with the given designer name. A missing one fails the
// current row (see StandIn).
template <class T = QWidget>
T* Named(const QObject* root, const QString& name,
         const std::source_location& where = std::source_location::current()) {
  if (T* found = root->findChild<T*>(name)) return found;
  FailMissingControl(root, name, "control", where);
  return StandIn<T>(root);
}

// Triggers the menu item with the given designer name, as a click would; a
// missing one fails the current row.
inline void TriggerMenu(Form1& form, const QString& name,
                        const std::source_location& where = std::source_location::current()) {
  QAction* action = form.findChild<QAction*>(name);
  if (!action) {
    FailMissingControl(&form, name, "menu item", where);
    return;
  }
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
