#include "main_window/skin.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tarnix {
namespace {

// Soft grey-blue window faces with teal selections.
QPalette SkinPalette() {
  QPalette palette;
  const QColor face(0xEC, 0xEE, 0xF2);
  const QColor button(0xE2, 0xE6, 0xEC);
  const QColor text(0x1A, 0x1A, 0x1A);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xF4, 0xF6, 0xF8));
  palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, button);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::red);
  palette.setColor(QPalette::Highlight, QColor(0x00, 0x80, 0x80));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, QColor(0xF2, 0xF4, 0xF7));
  palette.setColor(QPalette::Mid, QColor(0xB0, 0xB6, 0xC0));
  palette.setColor(QPalette::Dark, QColor(0x80, 0x88, 0x94));
  palette.setColor(QPalette::Shadow, QColor(0x40, 0x44, 0x4C));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x90, 0x90, 0x90));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x90, 0x90));
  return palette;
}

// Maps the Song face that the layouts name, "宋体" (SimSun), to Debian's Song
// face with the same metrics: a blank and every ASCII character half an em
// wide, a Chinese character one em. Captions place their words over the boxes
// below them with runs of blanks, which only line up in these metrics. The
// faces after it stand in for characters it lacks, and for the whole face
// where it is not installed.
void MapSongFace() {
  const QStringList faces = {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei"),
                             QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback")};
  QFont::insertSubstitutions(QStringLiteral("宋体"), faces);
  QFont::insertSubstitutions(QStringLiteral("SimSun"), faces);
}

bool LayoutHolds(const QLayout& layout, const QWidget* widget) {
  for (int i = 0; i < layout.count(); ++i) {
    QLayoutItem* item = layout.itemAt(i);
    if (item->widget() == widget) return true;
    if (item->layout() && LayoutHolds(*item->layout(), widget)) return true;
  }
  return false;
}

// A label placed at a fixed position and size in its window wraps its
// caption inside its width, breaking between words and between Chinese
// characters, instead of cutting it off at the right edge. Labels that a
// layout sizes (those of the standard dialogs) keep their own setting.
void WrapFixedLabel(QLabel& label) {
  if (label.wordWrap() || label.isWindow()) return;
  const QWidget* parent = label.parentWidget();
  if (parent && parent->layout() && LayoutHolds(*parent->layout(), &label)) return;
  label.setWordWrap(true);
}

// Gives every label the wrapping rule as it is polished, before it first
// shows.
class FixedLabelWrapping : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* label = qobject_cast<QLabel*>(watched)) WrapFixedLabel(*label);
    }
    return false;
  }
};

}  // namespace

void ApplyWindowSystemDefaults() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  static QApplication* applied_to = nullptr;
  if (app == nullptr || applied_to == app) return;
  applied_to = app;
  MapSongFace();
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(9);
  QApplication::setFont(font);
  app->installEventFilter(new FixedLabelWrapping(app));
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* label = qobject_cast<QLabel*>(widget)) WrapFixedLabel(*label);
  }
}

int SkinH_Attach() {
  try {
    static bool attached = false;
    if (attached) return 0;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 1;
    int result = 0;
    // Where the window system's own style is Fusion already, a fresh copy
    // of it would change nothing but lay every control out again.
    const bool fusion =
        QApplication::style()->name().compare(QStringLiteral("Fusion"), Qt::CaseInsensitive) == 0;
    if (!fusion) {
      if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
      } else {
        result = 2;
      }
    }
    QApplication::setPalette(SkinPalette());
    attached = true;
    return result;
  } catch (...) {
    return 3;
  }
}

}  // namespace tarnix
