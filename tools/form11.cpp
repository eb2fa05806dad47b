/*
 * Wires the polygon area window's two buttons. Computing first checks the vertex count, then
 * collects every vertex as text through input boxes. Next it plots the polygon on Picture1, and
 * finally it shows either the area in Text2 or a fault message.
 */
#include "tools/form11.h"

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/ui/focus_order.h"
#include "core/ui/services.h"
#include "tools/polygon_area.h"

namespace tarnix {

void Form11::ControlsCreated(FormWindow&) {
  Ui::Form11& ui = *this->ui();
  SetFocusOrder({ui.Text1, ui.Text2, ui.Command1, ui.Command2, ui.Picture1});
  QObject::connect(ui.Command1, &QPushButton::clicked, ui.Command1, [this] { Command1_Click(); });
  QObject::connect(ui.Command2, &QPushButton::clicked, ui.Command2, [this] { Command2_Click(); });
}

void Form11::Command1_Click() {
  // The foreground colour is set to white before this plot is drawn.
  ui()->Picture1->setForeColor(Qt::white);

  int count = 0;
  // Too few or too many vertices return before any prompt, so Text2 and the drawing stay as they
  // were.
  switch (ReadVertexCount(BoxText(ui()->Text1), count)) {
    case VertexCountCheck::TooFew:
      MessageBox(QString::fromUtf8(kTooFewVerticesMessage));
      return;
    case VertexCountCheck::TooMany:
      MessageBox(QString::fromUtf8(kTooManyVerticesMessage));
      return;
    case VertexCountCheck::Accepted:
      break;
  }

  // Every answer is in before anything is drawn.
  const QString title = QStringLiteral("shuru");
  const QString x_default = QStringLiteral("235");
  const QString y_default = QStringLiteral("667");
  // Each vertex keeps the text exactly as typed. Reading the numbers is left to PlotPolygon.
  std::vector<PolygonVertex> vertices(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The prompt numbers vertices from 1.
    const QString number = QString::fromStdString(WholeNumberText(i + 1));
    auto& vertex = vertices[static_cast<std::size_t>(i)];
    vertex.x = InputBox(QStringLiteral("请输入第") + number + QStringLiteral("个坐标X"), title, x_default).toStdString();
    vertex.y = InputBox(QStringLiteral("请输入第") + number + QStringLiteral("个坐标y"), title, y_default).toStdString();
  }
  // The window cannot close while an input box is up; be sure all the same.
  if (!ui()) return;

  // The earlier drawings stay, because only Command2 clears them.
  const PolygonAreaResult result = PlotPolygon(vertices, *ui()->Picture1);
  if (result.fault == PolygonFault::None) {
    SetBoxText(ui()->Text2, result.area_text);
  } else {
    // No area rather than the area of the edges that happened to read.
    SetBoxText(ui()->Text2, "");
    MessageBox(QString::fromStdString(PolygonFaultMessage(result)));
  }
}

// This clears only the drawing. The area in Text2 stays.
void Form11::Command2_Click() { ui()->Picture1->Clear(); }

}  // namespace tarnix
