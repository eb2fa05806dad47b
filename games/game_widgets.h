// Drawn controls of the two game windows: the hand pictures of
// rock-paper-scissors, and the playfield and ball of the ball-and-paddle
// game. Everything is painted at run time; no image files.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace tarnix {

// A picture box showing one hand as a pink hand-shaped badge on a white
// ground: 1 a fist (rock), 2 two outstretched fingers (scissors), 3 an open
// hand (paper).
class HandPicture : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int hand READ hand WRITE setHand)

 public:
  explicit HandPicture(QWidget* parent = nullptr);
  int hand() const { return hand_; }
  void setHand(int hand);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int hand_ = 1;
};

// The playfield picture box: takes the keyboard focus and reports each key
// press (auto-repeats included) by its key code, 37 for the left arrow and
// 39 for the right arrow as the game reads them.
class Playfield : public QWidget {
  Q_OBJECT

 public:
  explicit Playfield(QWidget* parent = nullptr);

  // The game's key code for a Qt key: the arrows 37 to 40, a letter or digit
  // its upper-case character code, anything else 0.
  static int KeyCode(int qt_key);

 signals:
  void keyDown(int key_code);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A filled red circle filling the control's square.
class BallShape : public QWidget {
  Q_OBJECT

 public:
  explicit BallShape(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The look of the ball game's pause indicator: two white upright bars on a
// transparent ground, to sit on the indicator's coloured face.
QPixmap PauseBars(QSize size);

}  // namespace tarnix
