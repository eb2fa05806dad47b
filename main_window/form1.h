// The main window: start-up window of the process, with the welcome banner,
// the menu bar that opens every other window, the three route panels that
// share the results box Text8, and the shut-down question.
//
// The route panels' click handlers live in their own classes
// (StraightLinePanel, TransitionCurvePanel, VerticalCurvePanel); the slots
// below forward to them so that every handler keeps its designer name on the
// window, as Form1.Command16_Click and so on.
#pragma once

#include <QMainWindow>
#include <memory>

#include "core/ui/click_toggle.h"

namespace Ui {
class Form1;
}
class QTimer;

namespace tarnix {

class StraightLinePanel;
class TransitionCurvePanel;
class VerticalCurvePanel;
class Form3;
class Form4;
class Form5;
class Form6;
class Form7;
class Form8;
class Form9;
class Form10;
class Form11;

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit Form1(QWidget* parent = nullptr);
  ~Form1() override;

  Ui::Form1& ui() { return *ui_; }
  // The single instance of the polygon-area window, null before first use.
  Form11* form11() const { return form11_.get(); }

 public slots:
  // Start-up and banner.
  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();

  // Menu bar.
  void pqx_Click();
  void sqxjs_Click();
  void zxjs_Click();
  void gpjs_Click();
  void szjs_Click();
  void zbzfs_Click();
  void kw_Click();
  void jhtx_Click();
  void jdzh_Click();
  void jsq_Click();
  void sjb_Click();
  void dz_Click();
  void mj2_Click();

  // Panel commands run by the route menu.
  void Command2_Click();
  void Command6_Click();

  // Straight line.
  void Command16_Click();
  void Command17_Click();

  // Transition curve.
  void Command8_Click();
  void Command5_Click();
  void Command7_Click();
  void Command4_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();

  // Vertical curve.
  void Command14_Click();
  void Command1_Click();
  void Command3_Click();
  void Command13_Click();
  void Label46_Click();

 protected:
  // Form_Unload: the shut-down question.
  void closeEvent(QCloseEvent* event) override;
  // Tab and Shift+Tab pass over the boxes of a panel that another covers.
  bool focusNextPrevChild(bool next) override;

 private:
  std::unique_ptr<Ui::Form1> ui_;
  std::unique_ptr<StraightLinePanel> straight_;
  std::unique_ptr<TransitionCurvePanel> transition_;
  std::unique_ptr<VerticalCurvePanel> vertical_;
  QTimer* timer1_ = nullptr;
  QTimer* timer2_ = nullptr;

  // The banner Label54's Left and Width, in twips of Picture5's client
  // area, single precision (the window keeps them as it keeps any control's
  // position); the label is moved to the nearest pixel.
  float banner_left_ = 1440.0f;
  float banner_width_ = 20610.0f;
  void PlaceBanner();
  // Sets the polygon-area window hidden, creating and loading it when needed.
  void HideForm11();
  // Gives the keyboard to the first box of the panel now in front, or to
  // the window when no panel is shown.
  void FocusShownPanel();
  // The Yes answer at shut-down is closing every window.
  bool closing_ = false;

  ClickToggle command2_toggle_;
  ClickToggle command6_toggle_;
  ClickToggle zxjs_toggle_;
  ClickToggle mj2_toggle_;

  // Single instances of the secondary windows, empty until first use.
  std::unique_ptr<Form3> form3_;
  std::unique_ptr<Form4> form4_;
  std::unique_ptr<Form5> form5_;
  std::unique_ptr<Form6> form6_;
  std::unique_ptr<Form7> form7_;
  std::unique_ptr<Form8> form8_;
  std::unique_ptr<Form9> form9_;
  std::unique_ptr<Form10> form10_;
  std::unique_ptr<Form11> form11_;
};

}  // namespace tarnix
