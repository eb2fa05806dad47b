#include "main_window/form9.h"

namespace tarnix {
namespace {

// The About text, lines ended by CR LF as the window keeps them.
const char* const kAboutText =
    "版本：Tarnix1.1\r\n"
    "\r\n"
    "  本程序在运行时杀毒软件可能会提示报毒，请放行使用，绝对无毒\r\n"
    "  这是因为本程序是自己编写的小工具，没有数字签名，\r\n"
    "杀毒软件对这类程序比较敏感，容易误报。\r\n"
    "本程序只做计算，不联网，不改动系统，请放心使用。\r\n"
    "\r\n"
    "不要随便删除里面的文件\r\n"
    "  \r\n"
    " 如果一个人只是度过一天算一天，什么希望也没有，他的生命实际上也就停止了\r\n"
    "\r\n"
    "望君一生平安！";

}  // namespace

void Form9::ControlsCreated(FormWindow& window) {
  ui()->Label1->setText(QString::fromUtf8(kAboutText));
  // Fixed dialog frame: not resizable, no minimise or maximise button, a
  // close button.
  window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(window.size());
}

}  // namespace tarnix
