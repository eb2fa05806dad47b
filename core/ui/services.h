// Process-wide services that windows use instead of calling the platform
// directly: the modal message and input boxes, the clock, the one random
// generator, the starting of external programs, the dragging of text out of a
// box and the end of the process.
// Each can be replaced (tests install handlers that never block); passing an
// empty handler restores the real one.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class QDrag;

namespace tarnix {

// The application's title in every message box.
inline const char* const kAppTitle = "Tarnix";

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Yes, No };

struct MessageRequest {
  QString prompt;
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  QString title;
};

// Shows a modal message box and returns the button pressed. With YesNo, Yes
// is the default button.
MsgResult MessageBox(const QString& prompt, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None, const QString& title = QString::fromUtf8(kAppTitle));
using MessageBoxHandler = std::function<MsgResult(const MessageRequest&)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

struct InputRequest {
  QString prompt;
  QString title;
  QString default_text;
};
// Shows a modal input box; returns the text typed, or the empty text on cancel.
QString InputBox(const QString& prompt, const QString& title = QString::fromUtf8(kAppTitle),
                 const QString& default_text = QString());
using InputBoxHandler = std::function<QString(const InputRequest&)>;
void SetInputBoxHandler(InputBoxHandler handler);

// The system date and time of day.
QDateTime Now();
void SetClock(std::function<QDateTime()> clock);

// The process's one pseudo-random generator: the next single-precision value
// in [0, 1), and a reseed from the clock.
float NextRandom();
void ReseedRandom();
void SetRandomSource(std::function<float()> next, std::function<void()> reseed = {});

// Starts a program found on the search path as a new, unwatched process whose
// output goes nowhere. Returns false when it could not be started. The program
// name and arguments are passed as they are, never through a shell.
bool StartProgram(const QString& program, const QStringList& arguments = {});
using ProgramLauncher = std::function<bool(const QString&, const QStringList&)>;
void SetProgramLauncher(ProgramLauncher launcher);

// The first of the candidate programs found on the search path, or empty.
QString FindProgram(const QStringList& candidates);

// Runs a drag that a box started (modal, as QDrag::exec) until it is
// dropped, and returns what the drop did with it.
Qt::DropAction RunDrag(QDrag* drag, Qt::DropActions actions, Qt::DropAction default_action);
using DragRunner = std::function<Qt::DropAction(QDrag*, Qt::DropActions, Qt::DropAction)>;
void SetDragRunner(DragRunner runner);

// Ends the process at once (the shut-down's Yes answer).
void EndProcess();
void SetProcessEnder(std::function<void()> ender);

}  // namespace tarnix
