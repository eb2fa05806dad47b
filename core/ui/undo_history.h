// The undo and redo steps of a multi-line box. A step refers to the text it
// took out and put in as runs of the text store (TextSpans) and copies no
// character, so that undoing a paste of a 10^6-line design list, or typing
// after it, costs no copy of the list.
//
// Steps join as in Qt's editors: typed characters that follow on at the end
// of the text just typed, pasted or composed make one step with it, and so
// do Backspaces and Deletes of single characters next to each other; a line
// break typed or taken is a step of its own.
//
// The history changes the text only through the `Replace` it is handed (the
// editor's, which keeps its view up to date), and tells where the caret
// stands after an undo or redo.
#pragma once

#include <QtGlobal>
#include <functional>
#include <vector>

#include "core/ui/text_store.h"

namespace tarnix {

class UndoHistory {
 public:
  // Replaces [pos, pos + removed) by `inserted`; hands back what it took out.
  using Replace = std::function<TextSpans(qsizetype pos, qsizetype removed, const TextSpans& inserted)>;

  void clear();
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // The user's edit, already made: `removed` left `pos` and `inserted_size`
  // characters went in there. Typing (`typing`, nothing removed) that
  // follows on joins the last step; a step that `takes_typing` (it ends in
  // no line break) may be joined by typing.
  void recordEdit(qsizetype pos, TextSpans removed, qsizetype inserted_size, bool typing, bool takes_typing);
  // A Backspace or Delete of one character (or one CR LF) at `pos`, already
  // made; `line_break` when the character taken was a line break.
  void recordDelete(qsizetype pos, TextSpans removed, bool line_break);
  // Moves [from, to) of the text, `moved` its characters as they go in
  // again, to `pos` (counted in the text before the move), through
  // `replace`: one step. Hands back the caret, after the moved text.
  qsizetype move(qsizetype from, qsizetype to, qsizetype pos, TextSpans moved, const Replace& replace);

  // Undoes or redoes the last step through `replace`; hands back where the
  // caret stands then, or -1 when there is no step.
  qsizetype undo(const Replace& replace);
  qsizetype redo(const Replace& replace);

 private:
  // One step: `removed` at `pos` was replaced by `inserted`. Undone, the
  // caret stands after the text put back; redone, after the text put in.
  struct Edit {
    qsizetype pos = 0;
    // The runs the edit took out and put in. A step keeps only the side
    // that the text does not hold (`removed` while it can be undone,
    // `inserted` while it can be redone) and the sizes of both; the side
    // the text holds is taken from it when the step is applied.
    TextSpans removed;
    TextSpans inserted;
    qsizetype removed_size = 0;
    qsizetype inserted_size = 0;
    bool takes_typing = false;
    qsizetype added = 0;  // the count of additions when text was last put in by this step
    bool deleting = false;  // a run of single characters taken by Backspace or Delete
    // A selection dragged elsewhere in the box: `removed` left `pos` and
    // went in again as `inserted` at `moved_to` (counted without it).
    // Undone, the caret stands at `undo_caret`, where the text was dropped.
    qsizetype moved_to = -1;
    qsizetype undo_caret = 0;
  };
  static qsizetype insertedAt(const Edit& edit) { return edit.moved_to >= 0 ? edit.moved_to : edit.pos; }
  static qsizetype apply(Edit& edit, bool undoing, const Replace& replace);

  std::vector<Edit> undo_;
  std::vector<Edit> redo_;
  qsizetype additions_ = 0;  // how many times the user put new text in
};

}  // namespace tarnix
