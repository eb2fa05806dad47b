/*
 * Handlers of the vertical-curve panel. ReadInput gathers the grades, start point, radius,
 * spacing, query chainage and curve sense. Command1 gives the elevation at a chainage and Command3
 * lists the curve into Text8; each alternates between a click that empties its output box and sets
 * its toggle, and a click that computes. Command13 and Label46_Click judge the two grades to
 * caption the panel, and Command13 also shows one of the four sketches.
 */
#include "main_window/vertical_curve_panel.h"

#include <optional>
#include <string>

#include "alignment/vertical_curve.h"
#include "core/ui/click_guard.h"
#include "core/ui/services.h"
#include "ui_form1.h"

namespace tarnix {
namespace {

// An absent text means its step was not reached, so the box keeps its old value.
void Write(TextBox* box, const std::optional<std::string>& text) {
  if (text) SetBoxText(box, *text);
}

VerticalCurveInput ReadInput(const Ui::Form1& ui) {
  VerticalCurveInput input;
  input.grade_in = BoxText(ui.Text3);
  input.grade_out = BoxText(ui.Text25);
  input.start_chainage = BoxText(ui.Text26);
  input.start_elevation = BoxText(ui.Text27);
  input.radius = BoxText(ui.Text37);
  input.spacing = BoxText(ui.Text38);
  input.query_chainage = BoxText(ui.Text31);
  // Option3 wins if both options are checked; with neither checked the sense is CurveSense::None.
  input.sense = ui.Option3->isChecked()   ? CurveSense::Convex
                : ui.Option4->isChecked() ? CurveSense::Concave
                                          : CurveSense::None;
  return input;
}

// Writes the element boxes that their steps reached, in their order.
void WriteElements(const Ui::Form1& ui, const VerticalCurveElementTexts& elements) {
  Write(ui.Text39, elements.curve_length);
  Write(ui.Text40, elements.tangent_length);
  Write(ui.Text41, elements.external_distance);
  Write(ui.Text29, elements.end_chainage);
  Write(ui.Text44, elements.pvi_chainage);
}

void WriteListing(const Ui::Form1& ui, const VerticalCurveListingTexts& listing) {
  WriteElements(ui, listing.elements);
  Write(ui.Text42, listing.pvi_grade_elevation);
  Write(ui.Text43, listing.pvi_curve_elevation);
  Write(ui.Text36, listing.end_elevation);
  if (!listing.records.empty()) AppendBoxText(ui.Text8, listing.records);
}

}  // namespace

VerticalCurvePanel::VerticalCurvePanel(Ui::Form1& ui, QWidget& /*window*/) : ui_(ui) {}

void VerticalCurvePanel::Command14_Click() {
  // Text29 holds the end chainage from the last computation. A chainage out of range only brings
  // up the warning, and the caller carries on.
  if (!VerticalChainageInRange(ReadInput(ui_), BoxText(ui_.Text29))) {
    MessageBox(QString::fromUtf8(kVerticalChainageOutOfRangeMessage));
  }
}

void VerticalCurvePanel::Command1_Click() {
  // The range check warns on every click, including the one that only empties Text33.
  Command14_Click();
  if (!command1_toggle_.IsSet()) {
    ui_.Text33->setText(QString());
    command1_toggle_.Set();
    return;
  }
  GuardedClick([this] {
    const VerticalCurveInput input = ReadInput(ui_);
    VerticalCurveElementTexts elements;
    WriteWhatWasMade([&] { ComputeVerticalCurveElements(input, elements); },
                     [&] { WriteElements(ui_, elements); });
    // The end elevation comes from Text36, as written by the last listing, not from the elements
    // just computed.
    Write(ui_.Text33, ElevationAtChainage(input, *elements.end_chainage, *elements.pvi_chainage,
                                          BoxText(ui_.Text36)));
    command1_toggle_.Clear();
  });
}

void VerticalCurvePanel::Command3_Click() {
  if (!command3_toggle_.IsSet()) {
    ui_.Text8->setText(QString());
    command3_toggle_.Set();
    return;
  }
  GuardedClick([this] {
    VerticalCurveListingTexts listing;
    WriteWhatWasMade([&] { ListVerticalCurve(ReadInput(ui_), listing); },
                     [&] { WriteListing(ui_, listing); });
    command3_toggle_.Clear();
  });
}

void VerticalCurvePanel::Command13_Click() {
  const auto judgement = JudgeGrades(BoxText(ui_.Text3), BoxText(ui_.Text25));
  if (!judgement) return;
  ui_.Label46->setText(QString::fromUtf8(judgement->caption));
  GradeSketch* const sketches[] = {ui_.Picture1, ui_.Picture2, ui_.Picture3, ui_.Picture4};
  // judgement->sketch counts from 1: the chosen sketch is shown and the other three are hidden.
  // When there is no judgement, the caption and the sketches stay unchanged.
  sketches[judgement->sketch - 1]->setVisible(true);
  for (int i = 0; i < 4; ++i) {
    if (i != judgement->sketch - 1) sketches[i]->setVisible(false);
  }
}

void VerticalCurvePanel::Label46_Click() {
  const auto judgement = JudgeGrades(BoxText(ui_.Text3), BoxText(ui_.Text25));
  // Only the caption is refreshed; whichever sketch is shown stays.
  if (judgement) ui_.Label46->setText(QString::fromUtf8(judgement->caption));
}

}  // namespace tarnix
