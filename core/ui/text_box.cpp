/*
 * Keeps a box's exact text and shows it through one of two editors, built anew whenever the box
 * switches between single-line and multi-line. A multi-line box hands every read and write to its
 * MultiLineEditor. A single-line box holds the text in text_ and copies it into a QLineEdit on a
 * zero-delay timer, or when the box is shown. What the user types is pulled back into text_ only
 * when text() is next read.
 */
#include "core/ui/text_box.h"

#include <QLineEdit>
#include <QResizeEvent>
#include <QTimer>

#include "core/ui/multi_line_editor.h"

namespace tarnix {

TextBox::TextBox(QWidget* parent) : QWidget(parent) { buildEditor(); }

TextBox::~TextBox() = default;

void TextBox::buildEditor() {
  // Read before the old editor is deleted, since text() reads from it; this is how the text
  // survives a switch between single-line and multi-line.
  const QString kept = text();
  delete editor_;
  line_ = nullptr;
  multi_ = nullptr;
  if (multi_line_) {
    multi_ = new MultiLineEditor(this);
    multi_->setReadOnly(read_only_);
    multi_->setText(kept);
    connect(multi_, &MultiLineEditor::textEdited, this, &TextBox::textEdited);
    editor_ = multi_;
  } else {
    line_ = new QLineEdit(this);
    line_->setReadOnly(read_only_);
    line_->setAlignment(alignment_);
    connect(line_, &QLineEdit::textChanged, this, &TextBox::onEditorChanged);
    editor_ = line_;
    text_ = kept;
    user_changed_ = false;
    // The new line edit is empty, so the kept text must be pushed into it.
    view_stale_ = true;
    scheduleSync();
  }
  editor_->setGeometry(rect());
  editor_->show();
  setFocusProxy(editor_);
  applyLook();
}

QString TextBox::text() const {
  if (multi_) return multi_->text();
  // Typing is taken in lazily: until this read, line_ holds newer text than text_.
  if (user_changed_) {
    text_ = line_->text();
    user_changed_ = false;
  }
  return text_;
}

void TextBox::setText(const QString& text) {
  if (multi_) {
    multi_->setText(text);
    return;
  }
  text_ = text;
  user_changed_ = false;
  view_stale_ = true;
  scheduleSync();
}

void TextBox::appendText(const QString& text) {
  if (multi_) {
    multi_->appendText(text);
    return;
  }
  if (text.isEmpty()) return;
  // Without this, the next sync would overwrite what the user typed with the older text_ plus the
  // addition.
  this->text();  // take in what the user typed first
  text_.append(text);
  view_stale_ = true;
  scheduleSync();
}

void TextBox::scheduleSync() {
  // A hidden box does nothing here; showEvent calls syncView.
  if (!isVisible()) return;  // showEvent brings the editor up to date
  // Several setText calls before the event loop runs cost one copy into the line edit.
  if (sync_scheduled_) return;
  sync_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    sync_scheduled_ = false;
    syncView();
  });
}

void TextBox::syncView() const {
  if (!view_stale_ || !line_) return;
  // Makes onEditorChanged ignore the textChanged that setText fires, so program-set text neither
  // marks user_changed_ nor emits textEdited.
  updating_view_ = true;
  line_->setText(text_);
  line_->setCursorPosition(0);
  view_stale_ = false;
  updating_view_ = false;
}

void TextBox::onEditorChanged() {
  if (updating_view_) return;
  user_changed_ = true;
  emit textEdited();
}

void TextBox::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  syncView();
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (editor_) editor_->setGeometry(rect());
}

void TextBox::setMultiLine(bool multi_line) {
  if (multi_line == multi_line_) return;
  multi_line_ = multi_line;
  buildEditor();
}

void TextBox::setReadOnly(bool read_only) {
  read_only_ = read_only;
  if (line_) line_->setReadOnly(read_only);
  if (multi_) multi_->setReadOnly(read_only);
}

void TextBox::setBackColor(const QColor& color) {
  back_color_ = color;
  applyLook();
}

void TextBox::setForeColor(const QColor& color) {
  fore_color_ = color;
  applyLook();
}

void TextBox::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  if (line_) line_->setAlignment(alignment);
}

void TextBox::applyLook() {
  if (!editor_) return;
  QPalette palette = editor_->palette();
  // An invalid colour, the default, leaves that palette role as the editor had it.
  if (back_color_.isValid()) palette.setColor(QPalette::Base, back_color_);
  if (fore_color_.isValid()) palette.setColor(QPalette::Text, fore_color_);
  editor_->setPalette(palette);
}

std::string BoxText(const TextBox* box) { return box->text().toStdString(); }

void SetBoxText(TextBox* box, std::string_view text) {
  box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void AppendBoxText(TextBox* box, std::string_view text) {
  box->appendText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tarnix
