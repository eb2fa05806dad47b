/*
 * Handlers of the transition-curve panel; each reads its thirteen input boxes afresh through
 * ReadInput. Full-line listings compute the curve elements, write them to the results boxes and
 * append records to Text8. Point handlers place one chainage on the first transition, the circular
 * curve or the second transition, and write its coordinates to Text24. Command4 chooses the point
 * handler from results boxes written by an earlier run, and Command11 and Command12 read the
 * tangent length and HZ chainage from those same boxes.
 */
#include "main_window/transition_curve_panel.h"

#include "core/counting_loop.h"
#include "alignment/transition_elements.h"
#include "alignment/transition_listing.h"
#include "alignment/transition_point.h"
#include "core/ui/click_guard.h"
#include "core/ui/services.h"
#include "ui_form1.h"

namespace tarnix {

TransitionCurvePanel::TransitionCurvePanel(Ui::Form1& ui, QWidget& /*window*/) : ui_(ui) {}

TransitionCurveInput TransitionCurvePanel::ReadInput() const {
  TransitionCurveInput in;
  in.zh_chainage = BoxText(ui_.Text16);
  in.tangent_azimuth = BoxText(ui_.Text15);
  in.deflection = BoxText(ui_.Text32);
  in.zh_x = BoxText(ui_.Text13);
  in.zh_y = BoxText(ui_.Text14);
  in.transition_length = BoxText(ui_.Text17);
  in.radius = BoxText(ui_.Text18);
  in.offset_angle = BoxText(ui_.Text19);
  in.first_offset = BoxText(ui_.Text34);
  in.circular_offset = BoxText(ui_.Text30);
  in.second_offset = BoxText(ui_.Text35);
  in.spacing = BoxText(ui_.Text21);
  in.query_chainage = BoxText(ui_.Text22);
  return in;
}

// Writes the six element texts into the results boxes that Command4, Command11 and Command12 later
// read back (Text1, Text5 and Text6).
void TransitionCurvePanel::WriteElements(const TransitionCurveElementTexts& el) {
  SetBoxText(ui_.Text1, el.tangent_length);
  SetBoxText(ui_.Text2, el.curve_length);
  SetBoxText(ui_.Text7, el.external_distance);
  SetBoxText(ui_.Text4, el.hy_chainage);
  SetBoxText(ui_.Text5, el.yh_chainage);
  SetBoxText(ui_.Text6, el.hz_chainage);
}

void TransitionCurvePanel::Command8_Click() {
  // Left is checked first, so the left-turn listing runs if both options read as checked. With
  // neither checked, a message is shown and nothing is listed.
  const bool left = ui_.Option1->isChecked();
  const bool right = ui_.Option2->isChecked();
  if (!left && !right) {
    MessageBox(QString::fromUtf8(kChooseTurnMessage));
    return;
  }
  if (left) {
    Command7_Click();
  } else {
    Command5_Click();
  }
}

void TransitionCurvePanel::Command5_Click() { ListFullLine(Turn::Right, command5_toggle_); }

void TransitionCurvePanel::Command7_Click() { ListFullLine(Turn::Left, command7_toggle_); }

void TransitionCurvePanel::ListFullLine(Turn turn, ClickToggle& toggle) {
  GuardedClick([&] {
    const TransitionCurveInput in = ReadInput();
    // When the guard refuses, the click empties Text8, sets this listing's own toggle and warns,
    // computing nothing.
    if (!TransitionInputGuard(toggle.IsSet(), in)) {
      ui_.Text8->setText(QString());
      toggle.Set();
      MessageBox(QString::fromUtf8(kIncompleteDataMessage));
      return;
    }
    const TransitionCurveElementTexts el =
        ComputeTransitionCurveElements(
            in, turn == Turn::Right ? ElementsCaller::FullLineRight : ElementsCaller::FullLineLeft)
            .texts;
    // A spacing that would never end the listing, or one too large to count
    // in, is refused before anything is written.
    if (!TransitionListingSpacingAccepted(in, el)) {
      // A spacing that is too large gets its own error; any other refused spacing gets the loop
      // error.
      if (TransitionListingSpacingTooLarge(in)) throw SpacingTooLargeError();
      throw LoopRefusedError();
    }
    WriteElements(el);

    TransitionListing listing;
    // What the run made before a failing step is written all the same.
    auto write = [&] {
      if (!listing.records.empty()) {
        AppendBoxText(ui_.Text8, listing.records);
      }
      // Centre and HZ coordinates are written only when the run got far enough to produce them;
      // otherwise those boxes keep their earlier values.
      if (listing.circle_centre) SetBoxText(ui_.Text28, *listing.circle_centre);
      if (listing.hz_x) SetBoxText(ui_.Text20, *listing.hz_x);
      if (listing.hz_y) SetBoxText(ui_.Text23, *listing.hz_y);
    };
    WriteWhatWasMade([&] { ListTransitionCurve(turn, in, el, listing); }, write);
    toggle.Clear();
  });
}

void TransitionCurvePanel::Command4_Click() {
  GuardedClick([this] {
    // The dispatch judges the query chainage (Text22) against ZH (Text16), against the YH and HZ
    // chainages (Text5 and Text6) written by the last elements run, and by the chosen turn; None
    // does nothing.
    const PointHandler handler =
        DispatchTransitionPoint(ui_.Option1->isChecked(), ui_.Option2->isChecked(), BoxText(ui_.Text16),
                                BoxText(ui_.Text22), BoxText(ui_.Text5), BoxText(ui_.Text6));
    switch (handler) {
      case PointHandler::None:
        break;
      case PointHandler::RangeMessage:
        MessageBox(QString::fromUtf8(kTransitionRangeMessage));
        break;
      case PointHandler::LeftZhToYh:
        Command9_Click();
        break;
      case PointHandler::RightZhToYh:
        Command10_Click();
        break;
      case PointHandler::LeftYhToHz:
        Command11_Click();
        break;
      case PointHandler::RightYhToHz:
        Command12_Click();
        break;
    }
  });
}

void TransitionCurvePanel::Command9_Click() { PointOnFirstSection(Turn::Left, command9_toggle_); }

void TransitionCurvePanel::Command10_Click() { PointOnFirstSection(Turn::Right, command10_toggle_); }

void TransitionCurvePanel::PointOnFirstSection(Turn turn, ClickToggle& toggle) {
  GuardedClick([&] {
    const TransitionCurveInput in = ReadInput();
    // Unlike the listing, a refused input leaves Text8 alone: it only sets the toggle and shows
    // the continue message.
    if (!TransitionInputGuard(toggle.IsSet(), in)) {
      toggle.Set();
      MessageBox(QString::fromUtf8(kContinueMessage));
      return;
    }
    const TransitionCurveElementTexts el =
        ComputeTransitionCurveElements(
            in, turn == Turn::Right ? ElementsCaller::PointRight : ElementsCaller::PointLeft)
            .texts;
    // The elements are written before the place is judged, so the boxes match the table used below
    // even when the point falls beyond HZ.
    WriteElements(el);
    switch (PlaceOnFirstSection(in, el)) {
      case FirstSectionPlace::FirstTransition:
        SetBoxText(ui_.Text24, FirstTransitionPointText(turn, in));
        break;
      case FirstSectionPlace::CircularCurve: {
        // The circle centre is found first, written to Text28 and then passed on to place the
        // point on the curve.
        const CircleCentreResult centre = CircleCentreForPoint(turn, in, el);
        SetBoxText(ui_.Text28, centre.text);
        SetBoxText(ui_.Text24, CircularCurvePointText(turn, in, el, centre.centre));
        break;
      }
      case FirstSectionPlace::SecondTransition:
        // The chainage lies beyond YH of the elements just written (the
        // dispatch judged it by an earlier table): its point is on the
        // second transition.
        PointOnSecondTransition(turn, in, el.tangent_length, el.hz_chainage);
        break;
      case FirstSectionPlace::BeyondHz:
        MessageBox(QString::fromUtf8(kTransitionRangeMessage));
        break;
    }
    toggle.Clear();
  });
}

void TransitionCurvePanel::Command11_Click() {
  GuardedClick([this] {
    // Reads the tangent length and HZ chainage from Text1 and Text6 as they were last written,
    // without recomputing the elements; no toggle guards this handler.
    PointOnSecondTransition(Turn::Left, ReadInput(), BoxText(ui_.Text1), BoxText(ui_.Text6));
  });
}

void TransitionCurvePanel::Command12_Click() {
  GuardedClick([this] {
    PointOnSecondTransition(Turn::Right, ReadInput(), BoxText(ui_.Text1), BoxText(ui_.Text6));
  });
}

void TransitionCurvePanel::PointOnSecondTransition(Turn turn, const TransitionCurveInput& in,
                                                   const std::string& tangent_length_text,
                                                   const std::string& hz_chainage_text) {
  // The HZ point is computed first and written to Text20 and Text23, then used as the base for the
  // point on the second transition.
  const HzPointTexts hz = HzPointForPoint(turn, in, tangent_length_text);
  SetBoxText(ui_.Text20, hz.x);
  SetBoxText(ui_.Text23, hz.y);
  SetBoxText(ui_.Text24, SecondTransitionPointText(turn, in, hz_chainage_text, hz));
}

}  // namespace tarnix
