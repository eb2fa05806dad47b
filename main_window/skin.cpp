#include "main_window/skin.h"

#include <QApplication>
#include <QFont>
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

}  // namespace

int SkinH_Attach() {
  try {
    static bool attached = false;
    if (attached) return 0;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return 1;
    int result = 0;
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
      QApplication::setStyle(style);
    } else {
      result = 2;
    }
    QApplication::setPalette(SkinPalette());
    // The captions are Chinese: prefer the classic Song face and fall back
    // to whichever CJK face the system has.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Droid Sans Fallback"),
                      font.family()});
    font.setPointSize(9);
    QApplication::setFont(font);
    attached = true;
    return result;
  } catch (...) {
    return 3;
  }
}

}  // namespace tarnix
