/*
 * Paints the game controls: HandPicture draws a hand outline built in a unit square and scaled
 * into its widget, Playfield turns Qt key presses into the game's key codes and emits them,
 * BallShape paints a red circle on a transparent ground, and PauseBars paints the pause
 * indicator's face into a pixmap.
 */
#include "games/game_widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

namespace tarnix {
namespace {

const QColor kBadgePink(244, 143, 177);
const QColor kBadgeEdge(216, 27, 96);

// A finger as a rounded bar standing on the palm: its foot's centre at
// (x, y), `length` long, leaning `degrees` from upright (positive to the
// right), in a unit square's coordinates.
QPainterPath Finger(qreal x, qreal y, qreal width, qreal length, qreal degrees) {
  QPainterPath bar;
  // The bar runs from length above the foot to width / 2 below it, so its rounded lower end sinks
  // into the palm.
  bar.addRoundedRect(QRectF(-width / 2, -length, width, length + width / 2), width / 2, width / 2);
  QTransform turn;
  turn.translate(x, y);
  // The bar is turned about its foot first, then moved to (x, y).
  turn.rotate(degrees);
  return turn.map(bar);
}

// The hand's outline in a unit square (0..1 both ways, y down).
QPainterPath HandOutline(int hand) {
  QPainterPath path;
  // Winding fill keeps overlaps filled; simplified() at the end merges the united parts into one
  // outline, so no seams are drawn inside the hand.
  path.setFillRule(Qt::WindingFill);
  QPainterPath palm;
  switch (hand) {
    case 1:  // fist: a round palm, four knuckles on top, the thumb across
      palm.addRoundedRect(QRectF(0.22, 0.36, 0.56, 0.44), 0.14, 0.14);
      path = palm;
      for (int k = 0; k < 4; ++k) {
        QPainterPath knuckle;
        knuckle.addEllipse(QRectF(0.22 + 0.14 * k, 0.28, 0.15, 0.17));
        path = path.united(knuckle);
      }
      {
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(0.16, 0.52, 0.42, 0.13), 0.065, 0.065);
        path = path.united(thumb);
      }
      break;
    case 2:  // scissors: two fingers spread in a V, the others folded
      palm.addRoundedRect(QRectF(0.28, 0.52, 0.46, 0.36), 0.12, 0.12);
      path = palm;
      path = path.united(Finger(0.40, 0.56, 0.12, 0.44, -18));
      path = path.united(Finger(0.56, 0.56, 0.12, 0.44, 18));
      {
        QPainterPath folded;
        folded.addEllipse(QRectF(0.56, 0.46, 0.18, 0.14));
        path = path.united(folded);
      }
      break;
    // Any hand other than 1 or 2 is drawn as paper.
    default:  // paper: an open hand, five fingers fanned
      palm.addRoundedRect(QRectF(0.27, 0.46, 0.46, 0.40), 0.14, 0.14);
      path = palm;
      path = path.united(Finger(0.32, 0.52, 0.10, 0.30, -24));
      path = path.united(Finger(0.42, 0.50, 0.10, 0.38, -8));
      path = path.united(Finger(0.52, 0.50, 0.10, 0.40, 2));
      path = path.united(Finger(0.62, 0.50, 0.10, 0.34, 12));
      path = path.united(Finger(0.70, 0.66, 0.10, 0.26, 58));
      break;
  }
  return path.simplified();
}

}  // namespace

HandPicture::HandPicture(QWidget* parent) : QWidget(parent) {}

void HandPicture::setHand(int hand) {
  hand_ = hand;
  update();
}

void HandPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  // The hand takes 90% of the shorter side and is centred: a 100 x 80 widget gives side 72 and an
  // offset of (14, 4).
  const qreal side = std::min(width(), height()) * 0.9;
  painter.translate((width() - side) / 2, (height() - side) / 2);
  painter.scale(side, side);
  QPen edge(kBadgeEdge);
  // The pen width is divided by the scale, so the edge comes out 2.5 pixels wide.
  edge.setWidthF(2.5 / side);
  painter.setPen(edge);
  painter.setBrush(kBadgePink);
  painter.drawPath(HandOutline(hand_));
}

Playfield::Playfield(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

int Playfield::KeyCode(int qt_key) {
  switch (qt_key) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
  }
  // Qt's digit and letter key values equal their upper-case character codes, so these pass through
  // unchanged; BallGame ignores any code but 37 and 39.
  if ((qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) || (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)) {
    return qt_key;
  }
  return 0;
}

// Every press, auto-repeats included, is emitted and not passed on to QWidget.
void Playfield::keyPressEvent(QKeyEvent* event) { emit keyDown(KeyCode(event->key())); }

BallShape::BallShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
}

void BallShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::red, 1));
  painter.setBrush(Qt::red);
  // The half-pixel inset keeps the 1-pixel pen inside the widget, so the circle's edge is not
  // clipped.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

QPixmap PauseBars(QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  const qreal bar = size.width() * 0.2;
  const qreal height = size.height() * 0.5;
  const qreal top = (size.height() - height) / 2;
  // Each bar is a fifth of the width, at 25% and 55%, leaving a tenth between them; a 40 x 30
  // pixmap gets bars 8 wide and 15 high at x 10 and 22, from y 7.5.
  painter.drawRoundedRect(QRectF(size.width() * 0.25, top, bar, height), 2, 2);
  painter.drawRoundedRect(QRectF(size.width() * 0.55, top, bar, height), 2, 2);
  return pixmap;
}

}  // namespace tarnix
