#include "core/ui/undo_history.h"

#include <utility>

namespace tarnix {
namespace {

bool IsLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

}  // namespace

void UndoHistory::clear() {
  undo_.clear();
  redo_.clear();
}

void UndoHistory::recordEdit(qsizetype pos, TextSpans removed, qsizetype inserted_size, bool typing,
                             bool takes_typing) {
  const qsizetype removed_size = SizeOf(removed);
  if (removed_size == 0 && inserted_size == 0) return;
  redo_.clear();
  Edit* last = undo_.empty() ? nullptr : &undo_.back();
  if (inserted_size > 0) ++additions_;
  // Typing goes on the step of the text just typed, pasted or composed
  // before it, as long as it follows on at its end.
  if (typing && removed_size == 0 && last && last->takes_typing && last->added + 1 == additions_ &&
      insertedAt(*last) + last->inserted_size == pos) {
    last->inserted_size += inserted_size;
    last->added = additions_;
    return;
  }
  Edit edit;
  edit.pos = pos;
  edit.removed = std::move(removed);
  edit.removed_size = removed_size;
  edit.inserted_size = inserted_size;
  edit.takes_typing = takes_typing && inserted_size > 0;
  edit.added = additions_;
  undo_.push_back(std::move(edit));
}

void UndoHistory::recordDelete(qsizetype pos, TextSpans removed, bool line_break) {
  const qsizetype size = SizeOf(removed);
  Edit* last = undo_.empty() ? nullptr : &undo_.back();
  // The step holds the characters taken, to which each one taken next to
  // them is added: before them by Backspace, after them by Delete.
  if (!line_break && last && last->deleting && (pos + size == last->pos || pos == last->pos)) {
    redo_.clear();
    if (pos + size == last->pos) {
      last->removed.insert(last->removed.begin(), removed.begin(), removed.end());
      last->pos = pos;
    } else {
      last->removed.insert(last->removed.end(), removed.begin(), removed.end());
    }
    last->removed_size += size;
    return;
  }
  recordEdit(pos, std::move(removed), 0, false, false);
  if (!undo_.empty()) undo_.back().deleting = !line_break;
}

qsizetype UndoHistory::move(qsizetype from, qsizetype to, qsizetype pos, TextSpans moved, const Replace& replace) {
  Edit edit;
  edit.pos = from;
  edit.removed_size = to - from;
  edit.inserted_size = SizeOf(moved);
  // Dropped on itself, the text goes back where it was.
  edit.moved_to = pos <= from ? pos : pos >= to ? pos - (to - from) : from;
  // As in Qt's editor, undone the caret stands where the text was dropped,
  // or after it when dropped at its own start.
  edit.undo_caret = pos == from ? to : pos;
  edit.takes_typing = !moved.empty() && !IsLineBreak(moved.back().chars[moved.back().size - 1]);
  edit.inserted = std::move(moved);
  edit.added = ++additions_;
  redo_.clear();
  undo_.push_back(std::move(edit));
  return apply(undo_.back(), false, replace);
}

qsizetype UndoHistory::apply(Edit& edit, bool undoing, const Replace& replace) {
  // The side the text holds now goes to the step, the step's side to the
  // text; neither is copied.
  if (edit.moved_to >= 0 && undoing) {
    edit.inserted = replace(edit.moved_to, edit.inserted_size, {});
    replace(edit.pos, 0, std::exchange(edit.removed, {}));
    return edit.undo_caret;
  }
  if (edit.moved_to >= 0) {
    edit.removed = replace(edit.pos, edit.removed_size, {});
    replace(edit.moved_to, 0, std::exchange(edit.inserted, {}));
    return edit.moved_to + edit.inserted_size;
  }
  if (undoing) {
    edit.inserted = replace(edit.pos, edit.inserted_size, std::exchange(edit.removed, {}));
    return edit.pos + edit.removed_size;
  }
  edit.removed = replace(edit.pos, edit.removed_size, std::exchange(edit.inserted, {}));
  return edit.pos + edit.inserted_size;
}

qsizetype UndoHistory::undo(const Replace& replace) {
  if (undo_.empty()) return -1;
  Edit edit = std::move(undo_.back());
  undo_.pop_back();
  const qsizetype caret = apply(edit, true, replace);
  redo_.push_back(std::move(edit));
  return caret;
}

qsizetype UndoHistory::redo(const Replace& replace) {
  if (redo_.empty()) return -1;
  Edit edit = std::move(redo_.back());
  redo_.pop_back();
  const qsizetype caret = apply(edit, false, replace);
  undo_.push_back(std::move(edit));
  return caret;
}

}  // namespace tarnix
