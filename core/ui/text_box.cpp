#include "core/ui/text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace tarnix {
namespace {

// What an editor shows for a kept text: every CR LF, lone CR or lone LF is
// one line break.
QString ViewText(QStringView text) {
  QString view;
  view.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\r') {
      view.append(u'\n');
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      view.append(c);
    }
  }
  return view;
}

// The kept text for what the user left in an editor: line breaks are CR LF.
QString KeptText(const QString& view) {
  QString kept;
  kept.reserve(view.size() + view.count(u'\n'));
  for (const QChar c : view) {
    if (c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      kept.append(u"\r\n");
    } else {
      kept.append(c);
    }
  }
  return kept;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QWidget(parent) { buildEditor(); }

TextBox::~TextBox() = default;

void TextBox::buildEditor() {
  const QString kept = text();
  delete editor_;
  line_ = nullptr;
  plain_ = nullptr;
  if (multi_line_) {
    plain_ = new QPlainTextEdit(this);
    plain_->setLineWrapMode(QPlainTextEdit::NoWrap);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    plain_->setReadOnly(read_only_);
    connect(plain_, &QPlainTextEdit::textChanged, this, &TextBox::onEditorChanged);
    editor_ = plain_;
  } else {
    line_ = new QLineEdit(this);
    line_->setReadOnly(read_only_);
    line_->setAlignment(alignment_);
    connect(line_, &QLineEdit::textChanged, this, &TextBox::onEditorChanged);
    editor_ = line_;
  }
  editor_->setGeometry(rect());
  editor_->show();
  setFocusProxy(editor_);
  applyLook();
  text_ = kept;
  user_changed_ = false;
  view_reset_ = true;
  view_stale_ = true;
  scheduleSync();
}

QString TextBox::text() const {
  if (user_changed_) {
    text_ = line_ ? line_->text() : KeptText(plain_->toPlainText());
    user_changed_ = false;
    shown_ = text_.size();
  }
  return text_;
}

void TextBox::setText(const QString& text) {
  text_ = text;
  user_changed_ = false;
  view_reset_ = true;
  view_stale_ = true;
  scheduleSync();
}

void TextBox::appendText(const QString& text) {
  if (text.isEmpty()) return;
  this->text();  // take in what the user typed first
  text_.append(text);
  view_stale_ = true;
  scheduleSync();
}

void TextBox::scheduleSync() {
  if (!isVisible()) return;  // showEvent brings the editor up to date
  if (sync_scheduled_) return;
  sync_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    sync_scheduled_ = false;
    syncView();
  });
}

void TextBox::syncView() const {
  if (!view_stale_) return;
  updating_view_ = true;
  if (line_) {
    line_->setText(text_);
    line_->setCursorPosition(0);
  } else {
    // What the program writes is not the user's edit: it goes in without an
    // undo record, which for a long listing also saves a copy of its text.
    QTextDocument* document = plain_->document();
    document->setUndoRedoEnabled(false);
    qsizetype from = shown_;
    if (view_reset_ || shown_ > text_.size()) {
      document->clear();
      from = 0;
    } else if (from > 0 && from < text_.size() && text_[from - 1] == u'\r' && text_[from] == u'\n') {
      // Only appended since the last sync. A CR LF split across the seam was
      // shown as one break already; skip its LF.
      ++from;
    }
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ViewText(QStringView(text_).mid(from)));
    document->setUndoRedoEnabled(true);
  }
  shown_ = text_.size();
  view_reset_ = false;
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
  if (plain_) plain_->setReadOnly(read_only);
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
