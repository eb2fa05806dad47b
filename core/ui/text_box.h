// The program's text box. It keeps its whole text exactly as written, CR LF
// included, for single-line and multi-line boxes alike, and exposes it as the
// property `text`. Qt's editors turn line ends into their own; this box keeps
// the exact text itself and shows it through an editor, so that what a
// listing wrote is what the user copies and what the next handler reads.
//
// A multi-line box edits its kept text in a text store of its editor (see
// MultiLineEditor and TextStore), so that a listing of millions of records
// costs no more than its text, and a pasted list is never copied. A
// single-line box shows the kept text in a QLineEdit, which catches up when
// the event loop runs (or when the box is shown). A line break the user
// types or pastes becomes CR LF; Tab never types, it moves the focus.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

class QLineEdit;

namespace tarnix {

class MultiLineEditor;

class TextBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText USER true)
  Q_PROPERTY(bool multiLine READ multiLine WRITE setMultiLine)
  Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
  Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
  Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

 public:
  explicit TextBox(QWidget* parent = nullptr);
  ~TextBox() override;

  QString text() const;
  void setText(const QString& text);
  // Adds text at the end, as one edit.
  void appendText(const QString& text);

  bool multiLine() const { return multi_line_; }
  // A multi-line box has both scroll bars and does not wrap its lines.
  void setMultiLine(bool multi_line);
  bool readOnly() const { return read_only_; }
  void setReadOnly(bool read_only);
  QColor backColor() const { return back_color_; }
  void setBackColor(const QColor& color);
  QColor foreColor() const { return fore_color_; }
  void setForeColor(const QColor& color);
  Qt::Alignment alignment() const { return alignment_; }
  void setAlignment(Qt::Alignment alignment);

  // The editor that shows the text (a QLineEdit or a MultiLineEditor).
  QWidget* editor() const { return editor_; }
  // Brings a single-line box's editor up to date with the kept text now (a
  // multi-line box's editor always is).
  void syncView() const;

 signals:
  // The user changed the text by typing or pasting.
  void textEdited();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildEditor();
  void applyLook();
  void scheduleSync();
  void onEditorChanged();

  mutable QString text_;          // the exact text of a single-line box
  mutable bool user_changed_ = false;  // the line edit holds newer text than text_
  mutable bool view_stale_ = false;
  mutable bool updating_view_ = false;
  bool sync_scheduled_ = false;
  bool multi_line_ = false;
  bool read_only_ = false;
  QColor back_color_;
  QColor fore_color_;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
  QWidget* editor_ = nullptr;
  QLineEdit* line_ = nullptr;
  MultiLineEditor* multi_ = nullptr;
};

// The box's text in UTF-8, the form in which the computations read and write
// box texts.
std::string BoxText(const TextBox* box);
void SetBoxText(TextBox* box, std::string_view text);
void AppendBoxText(TextBox* box, std::string_view text);

}  // namespace tarnix
