// The spreadsheet documents that the levelling and figures windows carry: a
// small workbook model of their own, with no Qt in it.
//
// A workbook holds named sheets in order, one of them selected. A sheet holds
// cells addressed by row and column, both counted from 1 (A1 is row 1,
// column 1). A cell is empty, a number, a text or a formula; a formula cell
// keeps its last computed value. Every edit recomputes the cells that depend
// on the edited one, in dependency order, and nothing else.
//
// Formulas are written as the user types them, "=" first, in A1 references:
// numbers, texts in double quotes, + - * / ^, the comparisons = <> < > <= >=,
// & (text join), and IF, AND, POWER, SQRT, SIN, COS, TAN, ASIN, ACOS, ATAN,
// PI. An empty cell counts as 0 (and as the empty text when joined). Errors
// (#DIV/0!, #NUM!, #VALUE!) pass on to every formula that reads them.
//
// Bounds, as spreadsheets have them: a cell holds at most 32,767 characters;
// a formula is at most 8,192 characters long and nests brackets and
// function calls at most 64 deep. A typed text beyond a bound, a formula the
// sheet cannot read and a number beyond the double range are refused with a
// message for the user; inside a formula, a text result that would be too
// long is #VALUE! and a number literal beyond the double range #NUM!.
//
// What a cell shows follows its number format: "General" (the default) shows
// a number as an 11-character cell does; the other formats are those the two
// documents use ("0.000000_ ", "0.00000_ ", "0.000_);[Red]\(0.000\)", and
// "#0.000" with a quoted "°" appended).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnix::sheet {

inline constexpr std::size_t kMaxCellCharacters = 32767;
inline constexpr std::size_t kMaxFormulaCharacters = 8192;
inline constexpr int kMaxFormulaNesting = 64;

// A typed text the sheet refuses to take; what() is the message the user
// reads, in the program's language.
class EntryError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The characters of a UTF-8 text, as a cell counts them.
std::size_t CharacterCount(std::string_view text);

struct CellRef {
  int row = 1;     // 1 = row 1
  int column = 1;  // 1 = column A
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// A rectangle of cells, corners included.
struct CellRange {
  CellRef first;
  CellRef last;
};

// "B12" -> {12, 2}; "J1:K1" -> {{1, 10}, {1, 11}}. std::invalid_argument for
// anything else.
CellRef ParseRef(std::string_view a1);
// A range may also be a single cell ("K7"); its corners come out ordered.
CellRange ParseRange(std::string_view a1);
std::string RefText(CellRef ref);
// The letters of a column: 1 -> "A", 27 -> "AA".
std::string ColumnText(int column);

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class ErrorValue { DivisionByZero, Number, Value };  // #DIV/0!, #NUM!, #VALUE!
std::string ErrorText(ErrorValue error);

// A cell's value: nothing (empty), a number, a text, a logical value or an
// error.
using Value = std::variant<std::monostate, double, std::string, bool, ErrorValue>;

// Where a piece of a cell's text stands: on the line, raised above it (an
// exponent such as the 2 of a²) or lowered below it (an index such as the 1
// of h₁).
enum class TextPlacement { Plain, Raised, Lowered };
struct TextRun {
  TextPlacement placement = TextPlacement::Plain;
  std::string text;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};
using TextRuns = std::vector<TextRun>;

// What a user's edit changes in a cell: its content (nothing, a number, a
// text or a formula) and the runs a text was set in. Undo puts it back.
struct CellContent {
  enum class Kind { Empty, Number, Text, Formula };
  Kind kind = Kind::Empty;
  double number = 0;
  std::string text;  // the text, or the formula with its "="
  TextRuns runs;     // empty unless the text was put in runs
  friend bool operator==(const CellContent&, const CellContent&) = default;
};

// What became of a user's edit.
struct EditResult {
  bool accepted = false;
  // Why the typed text was refused, as the user reads it; empty when the edit
  // was taken or the cell may not be changed at all.
  std::string refusal;
  explicit operator bool() const { return accepted; }
};

class Sheet {
 public:
  explicit Sheet(std::string name);
  // Copies are independent of each other.
  Sheet(const Sheet& other);
  Sheet& operator=(const Sheet& other);
  Sheet(Sheet&&) noexcept;
  Sheet& operator=(Sheet&&) noexcept;
  ~Sheet();

  const std::string& Name() const;

  // ---- Building the stored document (no protection applies) ----
  // Puts what a user would type: "=..." is a formula, a text that reads as a
  // number is that number (its digits, signs, point and exponent letter may
  // also be the full-width forms a Chinese input method types, "－１．５"), the
  // empty text empties the cell, anything else is a text as typed. Recomputes what depends on the cell. A text the sheet refuses (a
  // formula it cannot read, a number beyond the double range, a text beyond
  // the bounds) throws EntryError and changes nothing.
  void Put(std::string_view a1, std::string_view typed);
  // A text as it stands, even when it looks like a number or a formula.
  void PutText(std::string_view a1, std::string_view text);
  // A text set in runs: the cell holds the runs' characters in order, as
  // PutText would, and remembers which of them are raised or lowered. Any
  // later content put or typed into the cell drops the runs.
  void PutRuns(std::string_view a1, const TextRuns& runs);
  void Merge(std::string_view range);
  void SetFill(std::string_view range, Rgb colour);
  void SetFormat(std::string_view range, std::string_view format);
  void SetNote(std::string_view a1, std::string_view note);
  // Every cell starts locked; the documents unlock their input cells.
  void SetLocked(std::string_view range, bool locked);
  void SetProtected(bool is_protected);

  // ---- Reading ----
  int RowCount() const;     // last row that holds anything (content, fill, merge)
  int ColumnCount() const;  // last column likewise
  Value ValueAt(CellRef cell) const;
  // The shown text, by the cell's format; a merged range shows its text in
  // its top-left cell only.
  std::string Shown(CellRef cell) const;
  // The shown text in runs: the runs the text was put with, else the shown
  // text as one plain run (no run for an empty cell).
  TextRuns Runs(CellRef cell) const;
  // The formula ("=...") or the typed text or number, as the user would edit it.
  std::string Typed(CellRef cell) const;
  bool ShownRed(CellRef cell) const;
  std::optional<Rgb> Fill(CellRef cell) const;
  std::string Note(CellRef cell) const;
  bool Locked(CellRef cell) const;
  bool Protected() const;
  // The merged range that holds the cell, if any.
  std::optional<CellRange> MergedRangeOf(CellRef cell) const;
  const std::vector<CellRange>& MergedRanges() const;

  // ---- Editing by the user ----
  // Whether the user may change the cell: not locked, or the sheet not protected.
  bool Editable(CellRef cell) const;
  // As Put, for a user's edit: not accepted, and nothing changes, when the
  // cell is not editable or the sheet refuses the typed text (then with the
  // reason).
  EditResult Edit(CellRef cell, std::string_view typed);
  // What the cell holds, as Restore takes it.
  CellContent ContentAt(CellRef cell) const;
  // Puts back what ContentAt gave, whether or not the cell is editable, and
  // recomputes what depends on the cell.
  void Restore(CellRef cell, const CellContent& content);

  // Called with each formula cell as it is computed, for tests that bound
  // the work a recalculation does; an empty function stops the calls.
  void SetComputeObserver(std::function<void(CellRef)> observer);

 private:
  struct Impl;
  // Private members are the implementation's own; a copy of a sheet (and of a
  // workbook) must be independent of the original.
  std::shared_ptr<Impl> impl_;
};

// Where Ctrl and a moving key take the current cell, as spreadsheets move
// it. A sheet shown with `extent` as its last row and column; a merged range
// counts as one cell, filled when its top-left cell holds anything, and the
// cell reached is the top-left one of its range.
//   Up, Down, Left, Right: from a filled cell whose neighbour is filled, to
//     the last filled cell before an empty one; else to the next filled
//     cell; else to the edge of the sheet.
//   Home: A1. End: the last used cell, in the last row and column.
enum class Jump { Up, Down, Left, Right, Home, End };
CellRef JumpTarget(const Sheet& sheet, CellRef from, Jump jump, CellRef extent);

// One step of the user's edits: the sheet it was made on and the cells it
// acted on, the current cell first.
struct EditStep {
  int sheet = 0;
  std::vector<CellRef> cells;
};

class Workbook {
 public:
  // The new sheet; references to earlier sheets stay valid.
  Sheet& AddSheet(std::string name);
  int SheetCount() const;
  Sheet& SheetAt(int index);
  const Sheet& SheetAt(int index) const;
  int Selected() const;
  void Select(int index);

  // ---- Editing by the user, with undo and redo ----
  // As Sheet::Edit on the sheet at `index`; an accepted edit is one step of
  // the history.
  EditResult Edit(int index, CellRef cell, std::string_view typed);
  // Empties those of `cells` that the user may change, as one step (Delete
  // on a selection). False, and no step, when none of them may be changed.
  bool Empty(int index, const std::vector<CellRef>& cells);
  // Takes back the last step still in force: its cells hold again what they
  // held before it, texts with their runs, and what depends on them is
  // recomputed. Nothing when no step is left to take back.
  std::optional<EditStep> Undo();
  // Makes again the step last taken back. A new step drops the steps taken
  // back, as spreadsheets do.
  std::optional<EditStep> Redo();

 private:
  struct Change {
    CellRef cell;
    CellContent before, after;
  };
  struct Step {
    EditStep where;
    std::vector<Change> changes;
  };
  void Record(Step step);

  std::deque<Sheet> sheets_;
  int selected_ = 0;
  std::vector<Step> done_;      // the steps in force, the last made last
  std::vector<Step> undone_;    // the steps taken back, the last taken back last
};

}  // namespace tarnix::sheet
