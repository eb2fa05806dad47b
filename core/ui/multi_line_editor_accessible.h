// What assistive technology (a screen reader, a magnifier, a braille line)
// sees of a multi-line box: editable multi-line text, read and edited
// through Qt's text and editable-text interfaces as Qt's own plain-text
// editor is, with its caret and selection, and told of every change of the
// text, the caret and the selection so that a screen reader follows edits.
//
// A box can hold millions of lines: the editor tells of its changes only
// while someone listens, and nothing here walks the whole text for an edit.
#pragma once

#include <QtGlobal>
#include <functional>

class QAccessibleEvent;
class QString;

namespace tarnix {

class MultiLineEditor;

// Registers the interface with Qt's accessibility, once per process.
void InstallMultiLineEditorAccessibility();

// Whether anyone listens: Qt's accessibility is active (an assistive
// technology is running), or a test listens.
bool AccessibilityListening();

// Told by the editor after the characters [pos, pos + removed.size()) of
// its text were replaced by `inserted`. Does nothing while no one listens.
void TellTextReplaced(MultiLineEditor& editor, qsizetype pos, const QString& removed, const QString& inserted);
// Told by the editor where its caret or selection may have moved; tells of
// the move when there was one. Does nothing while no one listens.
void TellCaretMoved(MultiLineEditor& editor);

// Told by the editor after it became read-only or editable.
void TellReadOnlyChanged(MultiLineEditor& editor);

// Sends the editors' accessibility events to `listener` instead of the
// platform, and counts as listening (the offscreen platform of the window
// tests has no accessibility). An empty listener restores the platform.
void SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener);

}  // namespace tarnix
