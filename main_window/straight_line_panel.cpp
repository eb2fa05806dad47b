/*
 * Handlers of the straight-line panel. ReadInput takes the seven boxes for start chainage,
 * coordinates, azimuth, length, spacing and query chainage. Command16 appends a full listing to
 * Text8, and Command17 writes the point at the query chainage into Text48.
 */
#include "main_window/straight_line_panel.h"

#include <string>

#include "alignment/straight_line.h"
#include "core/ui/click_guard.h"
#include "core/ui/services.h"
#include "ui_form1.h"

namespace tarnix {
namespace {

StraightLineInput ReadInput(const Ui::Form1& ui) {
  StraightLineInput input;
  input.start_chainage = BoxText(ui.Text9);
  input.start_x = BoxText(ui.Text10);
  input.start_y = BoxText(ui.Text11);
  input.start_azimuth = BoxText(ui.Text12);
  input.line_length = BoxText(ui.Text46);
  input.spacing = BoxText(ui.Text45);
  input.query_chainage = BoxText(ui.Text47);
  return input;
}

}  // namespace

StraightLinePanel::StraightLinePanel(Ui::Form1& ui, QWidget& /*window*/) : ui_(ui) {}

void StraightLinePanel::Command16_Click() {
  // The toggle is set only after a listing has appended records. This click then just empties
  // Text8 and clears the toggle, so listings and clearings alternate.
  if (command16_toggle_.IsSet()) {
    ui_.Text8->setText(QString());
    command16_toggle_.Clear();
    return;
  }
  GuardedClick([this] {
    std::string records;
    // The records made before a failing one are appended all the same.
    auto append = [&] {
      if (records.empty()) return;
      AppendBoxText(ui_.Text8, records);
      command16_toggle_.Set();
    };
    WriteWhatWasMade([&] { AppendStraightLineListing(ReadInput(ui_), records); }, append);
  });
}

void StraightLinePanel::Command17_Click() {
  GuardedClick([this] {
    const StraightLineInput input = ReadInput(ui_);
    // An out-of-range chainage shows the message and leaves Text48 as it was.
    if (!StraightChainageInRange(input)) {
      MessageBox(QString::fromUtf8(kStraightChainageOutOfRangeMessage));
      return;
    }
    SetBoxText(ui_.Text48, StraightPointAtChainage(input));
  });
}

}  // namespace tarnix
