// Formulas of the sheet: reading the typed text into a tree once, and
// evaluating the tree against the current values of the cells it reads.
//
// Precedence, loosest first: comparisons (= <> < > <= >=), & (join),
// + and -, * and /, ^ (left to right, as spreadsheets do), then a sign in
// front (-2^2 is 4). Function and column names are read in any case.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "tools/sheet/workbook.h"

namespace tarnix::sheet {

struct FormulaNode;

struct Formula {
  std::shared_ptr<const FormulaNode> root;
  // Every cell the formula reads, each once.
  std::vector<CellRef> precedents;
};

// Reads a formula without its leading "="; EntryError, with the message the
// user reads, when the text is not a formula of this sheet (syntax, unknown
// name or function, wrong number of arguments, too long, nested too deep).
Formula ParseFormula(std::string_view text);

// The formula's value. A formula never yields "empty": a reference to an
// empty cell as the whole result gives 0.
Value Evaluate(const Formula& formula, const std::function<Value(CellRef)>& read_cell);

// The text & makes of a number: 15 significant digits, as General text.
std::string JoinText(double number);

}  // namespace tarnix::sheet
