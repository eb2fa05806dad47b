/*
 * Each user-facing service, such as message and input boxes, the clock, random numbers, program
 * launch, drag and process end, goes through a static replaceable slot. When a slot holds a
 * function, the service calls it and the real Qt behaviour is skipped; when it is empty, the real
 * behaviour runs. Each Set function replaces its slot, and passing an empty function brings back
 * the real behaviour.
 */
#include "core/ui/services.h"

#include <QApplication>
#include <QDrag>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <random>

namespace tarnix {
namespace {

MessageBoxHandler& MessageBoxSlot() {
  static MessageBoxHandler handler;
  return handler;
}
InputBoxHandler& InputBoxSlot() {
  static InputBoxHandler handler;
  return handler;
}
std::function<QDateTime()>& ClockSlot() {
  static std::function<QDateTime()> clock;
  return clock;
}
struct RandomSlot {
  std::function<float()> next;
  std::function<void()> reseed;
};
RandomSlot& RandomSlots() {
  static RandomSlot slot;
  return slot;
}
ProgramLauncher& LauncherSlot() {
  static ProgramLauncher launcher;
  return launcher;
}
DragRunner& DragSlot() {
  static DragRunner runner;
  return runner;
}
std::function<void()>& EnderSlot() {
  static std::function<void()> ender;
  return ender;
}

// The real generator: one per process, seeded from the clock at first use.
std::mt19937& Generator() {
  // The cast cuts the millisecond count to the generator's 32-bit seed type.
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(
      QDateTime::currentMSecsSinceEpoch()));
  return generator;
}

MsgResult RealMessageBox(const MessageRequest& request) {
  QMessageBox box;
  box.setWindowTitle(request.title);
  box.setText(request.prompt);
  switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  // Any answer other than Yes, closing the box included, counts as No.
  if (request.buttons == MsgButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
  }
  // Every other button choice gets a single OK button.
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return MsgResult::Ok;
}

}  // namespace

MsgResult MessageBox(const QString& prompt, MsgButtons buttons, MsgIcon icon, const QString& title) {
  const MessageRequest request{prompt, buttons, icon, title};
  if (MessageBoxSlot()) return MessageBoxSlot()(request);
  return RealMessageBox(request);
}

void SetMessageBoxHandler(MessageBoxHandler handler) { MessageBoxSlot() = std::move(handler); }

QString InputBox(const QString& prompt, const QString& title, const QString& default_text) {
  const InputRequest request{prompt, title, default_text};
  if (InputBoxSlot()) return InputBoxSlot()(request);
  bool ok = false;
  const QString text =
      QInputDialog::getText(nullptr, title, prompt, QLineEdit::Normal, default_text, &ok);
  // A cancelled dialog gives an empty string, the same as an empty entry.
  return ok ? text : QString();
}

void SetInputBoxHandler(InputBoxHandler handler) { InputBoxSlot() = std::move(handler); }

QDateTime Now() { return ClockSlot() ? ClockSlot()() : QDateTime::currentDateTime(); }

void SetClock(std::function<QDateTime()> clock) { ClockSlot() = std::move(clock); }

// The top 24 of 32 bits are kept: the largest output, 0xFFFFFFFF, gives 16777215 / 16777216, which
// is just below 1.
float NextRandom() {
  if (RandomSlots().next) return RandomSlots().next();
  // 24 random bits give every single-precision value of [0, 1) on a 2^-24 grid.
  return static_cast<float>(Generator()() >> 8) / 16777216.0f;
}

void ReseedRandom() {
  if (RandomSlots().reseed) {
    RandomSlots().reseed();
    return;
  }
  // Reseeding reads Now(), so a clock set through SetClock gives a repeatable sequence.
  Generator().seed(static_cast<std::mt19937::result_type>(Now().toMSecsSinceEpoch()));
}

void SetRandomSource(std::function<float()> next, std::function<void()> reseed) {
  // Both functions are replaced together, so a source set with only next reseeds the real
  // generator.
  RandomSlots() = RandomSlot{std::move(next), std::move(reseed)};
}

bool StartProgram(const QString& program, const QStringList& arguments) {
  if (LauncherSlot()) return LauncherSlot()(program, arguments);
  const QString path = QStandardPaths::findExecutable(program);
  // A program not found on the search path is reported as a failure without trying to start it.
  if (path.isEmpty()) return false;
  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  // All three streams go to the null device, so the detached program neither reads this process's
  // input nor writes to its output.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  // The program is not waited for: the result tells only whether it started.
  return process.startDetached();
}

void SetProgramLauncher(ProgramLauncher launcher) { LauncherSlot() = std::move(launcher); }

Qt::DropAction RunDrag(QDrag* drag, Qt::DropActions actions, Qt::DropAction default_action) {
  if (DragSlot()) return DragSlot()(drag, actions, default_action);
  return drag->exec(actions, default_action);
}

void SetDragRunner(DragRunner runner) { DragSlot() = std::move(runner); }

QString FindProgram(const QStringList& candidates) {
  for (const QString& name : candidates) {
    // The matching name itself is returned, not its full path, and an empty string when none is
    // found.
    if (!QStandardPaths::findExecutable(name).isEmpty()) return name;
  }
  return {};
}

void EndProcess() {
  if (EnderSlot()) {
    EnderSlot()();
    return;
  }
  // The event loop ends with status 0 once control returns to it, not at once.
  QApplication::exit(0);
}

void SetProcessEnder(std::function<void()> ender) { EnderSlot() = std::move(ender); }

}  // namespace tarnix
