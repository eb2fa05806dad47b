/*
 * Implements the sheet and workbook model: A1 references parsed and written, a per-sheet cell map
 * keyed by packed row and column, and a dependency graph that keeps formula values current. Every
 * content change goes through Impl::SetContent or Sheet::Restore into Impl::Install, which relinks
 * the cell's precedents in `readers` and then runs Recalculate over everything that reads it. The
 * reading methods look cells up with Find and never create them, while the fill, format, note and
 * lock setters create cells on demand. Workbook wraps Sheet::Edit and Restore with before and
 * after snapshots to keep its undo and redo stacks, and JumpTarget walks a sheet for Ctrl-arrow
 * moves.
 */
#include "tools/sheet/workbook.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "core/numbers.h"
#include "tools/sheet/formula.h"
#include "tools/sheet/number_format.h"

namespace tarnix::sheet {
namespace {

constexpr const char* kNumberTooLargeMessage = "溢出：输入的数值太大，单元格无法存放";

// Largest row and column a reference may name; ParseRef and Sheet::Edit reject anything beyond
// them.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

using Key = std::uint64_t;
// Packs a reference into one map key, with the row above the low 16 bits and the column in them,
// which holds every column up to kMaxColumn; B12 {12, 2} becomes 12 << 16 | 2 = 786434, and RefOf
// reverses it.
Key KeyOf(CellRef ref) { return (static_cast<Key>(ref.row) << 16) | static_cast<Key>(ref.column); }
CellRef RefOf(Key key) { return {static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF)}; }

// Visits the range row by row, left to right, and assumes `first` is the top-left corner, as
// ParseRange returns it.
template <class F>
void ForEachCell(const CellRange& range, F f) {
  for (int r = range.first.row; r <= range.last.row; ++r) {
    for (int c = range.first.column; c <= range.last.column; ++c) f(CellRef{r, c});
  }
}

}  // namespace

// Counts UTF-8 code points, so a three-byte Chinese character counts as one character.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // every byte but a continuation byte
  }));
}

CellRef ParseRef(std::string_view a1) {
  std::size_t i = 0;
  int column = 0;
  // Reads at most three letters, case-insensitively, as a base-26 number with no zero digit: "AB"
  // gives 1 * 26 + 2 = 28.
  while (i < a1.size() && std::isalpha(static_cast<unsigned char>(a1[i])) && i < 3) {
    column = column * 26 + (std::toupper(static_cast<unsigned char>(a1[i])) - 'A' + 1);
    ++i;
  }
  const std::size_t letters = i;
  long long row = 0;
  // Stops taking digits once the row passes kMaxRow, so the long long cannot overflow; any
  // leftover digits then fail the end-of-text check below.
  while (i < a1.size() && std::isdigit(static_cast<unsigned char>(a1[i])) && row <= kMaxRow) {
    row = row * 10 + (a1[i] - '0');
    ++i;
  }
  // Rejects missing letters or digits, trailing characters, a leading zero in the row ("A01"), row
  // 0, rows past kMaxRow and columns past kMaxColumn ("XFE1" is column 16385).
  if (letters == 0 || i == letters || i != a1.size() || a1[letters] == '0' || row < 1 || row > kMaxRow ||
      column > kMaxColumn) {
    throw std::invalid_argument("not a cell reference: " + std::string(a1));
  }
  return {static_cast<int>(row), column};
}

CellRange ParseRange(std::string_view a1) {
  const std::size_t colon = a1.find(':');
  const CellRef first = ParseRef(a1.substr(0, colon));
  // Without a colon both corners are the same cell; with one, each side must be a full reference,
  // and the corners are reordered, so "B3:A1" gives A1:B3.
  const CellRef last = colon == std::string_view::npos ? first : ParseRef(a1.substr(colon + 1));
  return {{std::min(first.row, last.row), std::min(first.column, last.column)},
          {std::max(first.row, last.row), std::max(first.column, last.column)}};
}

std::string ColumnText(int column) {
  std::string letters;
  // Builds the letters from the right, subtracting one at each digit because there is no zero
  // letter: 28 gives (27 % 26) = 'B', then 27 / 26 = 1 gives 'A', so "AB"; a column of 0 or less
  // gives the empty text.
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters;
}

std::string RefText(CellRef ref) { return ColumnText(ref.column) + std::to_string(ref.row); }

std::string ErrorText(ErrorValue error) {
  switch (error) {
    case ErrorValue::DivisionByZero: return "#DIV/0!";
    case ErrorValue::Number: return "#NUM!";
    case ErrorValue::Value: return "#VALUE!";
  }
  return "#VALUE!";
}

// ---- Sheet ----

struct Sheet::Impl {
  // The content kind records what was typed, kept apart from the value, so a formula whose value
  // is a number is still edited as a formula.
  enum class Content { Empty, Number, Text, Formula };
  struct Cell {
    Content content = Content::Empty;
    std::string typed;  // the text, or the formula with its "="
    Formula formula;
    Value value;        // the number, the text, or the formula's last value
    std::string format;
    std::optional<Rgb> fill;
    std::string note;
    bool locked = true;
    TextRuns runs;  // empty unless the text was put in runs
  };

  std::string name;
  // Holds only the cells that were written or styled; a missing key reads as an empty, locked cell
  // with no format.
  std::unordered_map<Key, Cell> cells;
  // For each cell, the formula cells that read it.
  std::unordered_map<Key, std::vector<Key>> readers;
  std::vector<CellRange> merges;
  // Maps every cell inside a merged range to that range's position in `merges`, so MergedRangeOf
  // is a single lookup.
  std::unordered_map<Key, std::size_t> merge_index;
  bool is_protected = false;
  std::function<void(CellRef)> compute_observer;
  // Cache for ComputeExtent; mutable so the const row and column counts can fill it, and dropped
  // by every change that can move the last used row or column.
  mutable bool extent_known = false;
  mutable int row_count = 0;
  mutable int column_count = 0;

  const Cell* Find(CellRef ref) const {
    const auto it = cells.find(KeyOf(ref));
    return it == cells.end() ? nullptr : &it->second;
  }

  Value Read(CellRef ref) const {
    const Cell* cell = Find(ref);
    return cell ? cell->value : Value();
  }

  void Compute(Key key, Cell& cell) {
    if (compute_observer) compute_observer(RefOf(key));
    // Formula references read the stored values of other cells, so their precedents must already
    // be computed; Recalculate's ordering ensures this.
    cell.value = Evaluate(cell.formula, [this](CellRef ref) { return Read(ref); });
  }

  // Puts typed content into a cell; throws EntryError before changing
  // anything when the sheet refuses the text.
  void SetContent(CellRef ref, std::string_view typed, bool as_text) {
    // Every check that can refuse the text runs before Install, so a refusal leaves the cell and
    // its dependents as they were.
    if (CharacterCount(typed) > kMaxCellCharacters) {
      throw EntryError("文本太长：一个单元格最多存放" + std::to_string(kMaxCellCharacters) + "个字符");
    }
    Cell fresh;
    if (typed.empty()) {
      fresh.content = Content::Empty;
    } else if (!as_text && typed.front() == '=') {
      // Parsed without the leading "="; the typed text keeps it for Typed and ContentAt.
      fresh.formula = ParseFormula(typed.substr(1));
      fresh.content = Content::Formula;
      fresh.typed = std::string(typed);
    } else {
      fresh.content = Content::Text;
      fresh.typed = std::string(typed);
      fresh.value = fresh.typed;
      // The cell stays a Text unless StrictParse reads the whole entry as a number; a Number drops
      // its typed text, because Typed rebuilds it from the value.
      if (!as_text) {
        try {
          fresh.value = StrictParse(typed);
          fresh.content = Content::Number;
          fresh.typed.clear();
        } catch (const ConversionError&) {
          // not a number: the cell holds the text
        } catch (const NumberError&) {
          throw EntryError(kNumberTooLargeMessage);  // a number beyond the double range
        }
      }
    }
    Install(ref, std::move(fresh));
  }

  // Puts the content, typed text, formula, value and runs of `fresh` into
  // the cell, keeping its format, fill, note and lock, and recomputes.
  void Install(CellRef ref, Cell fresh) {
    const Key key = KeyOf(ref);
    // operator[] creates an absent cell with the Cell defaults for format, fill, note and lock,
    // which the assignments below leave alone.
    Cell& cell = cells[key];
    // The old formula's links are removed from its precedents' reader lists first, so cells this
    // one no longer reads stop triggering its recomputation.
    if (cell.content == Content::Formula) {
      for (CellRef p : cell.formula.precedents) {
        auto& list = readers[KeyOf(p)];
        list.erase(std::remove(list.begin(), list.end(), key), list.end());
      }
    }
    cell.content = fresh.content;
    cell.typed = std::move(fresh.typed);
    cell.formula = std::move(fresh.formula);
    cell.value = std::move(fresh.value);
    cell.runs = std::move(fresh.runs);
    if (cell.content == Content::Formula) {
      for (CellRef p : cell.formula.precedents) readers[KeyOf(p)].push_back(key);
    }
    // Any content change can move the used extent, so the cache is dropped.
    extent_known = false;
    Recalculate(key);
  }

  // Recomputes the changed cell (when it is a formula) and every formula
  // that depends on it, directly or not, each once and after everything it
  // reads. Cells caught in a circle of references get 0.
  void Recalculate(Key changed) {
    // A breadth-first walk over `readers` gathers the changed cell and every formula that reads
    // it, directly or through others; `seen` keeps each cell once even where paths meet.
    std::vector<Key> affected{changed};
    std::unordered_set<Key> seen{changed};
    for (std::size_t i = 0; i < affected.size(); ++i) {
      const auto it = readers.find(affected[i]);
      if (it == readers.end()) continue;
      for (Key reader : it->second) {
        if (seen.insert(reader).second) affected.push_back(reader);
      }
    }
    // Kahn's ordering: a cell waits only for the precedents that are themselves in `affected`,
    // since the others keep their values; with B1 = A1 and C1 = A1 + B1, changing A1 gives A1 0,
    // B1 1 and C1 2.
    std::unordered_map<Key, int> waiting;  // unfinished precedents within `affected`
    for (Key key : affected) {
      const Cell& cell = cells[key];
      int count = 0;
      if (cell.content == Content::Formula) {
        for (CellRef p : cell.formula.precedents) count += seen.count(KeyOf(p)) ? 1 : 0;
      }
      waiting[key] = count;
    }
    std::vector<Key> ready;
    for (Key key : affected) {
      if (waiting[key] == 0) ready.push_back(key);
    }
    std::size_t done = 0;
    // Each finished cell releases its readers, and a reader becomes ready at zero; in the example
    // A1 frees B1, and B1 then frees C1.
    while (!ready.empty()) {
      const Key key = ready.back();
      ready.pop_back();
      ++done;
      Cell& cell = cells[key];
      // A changed number or text cell is not computed; it only releases its readers.
      if (cell.content == Content::Formula) Compute(key, cell);
      const auto it = readers.find(key);
      if (it == readers.end()) continue;
      for (Key reader : it->second) {
        if (--waiting[reader] == 0) ready.push_back(reader);
      }
    }
    // Cells on a circle of references, and the cells that read them, never reach zero and are set
    // to 0 without being computed.
    if (done == affected.size()) return;
    for (Key key : affected) {
      if (waiting[key] > 0) cells[key].value = 0.0;
    }
  }

  // Recounts only after the cache was dropped; a cell counts when it has content, a fill or a
  // note, and each merged range counts by its bottom-right corner.
  void ComputeExtent() const {
    if (extent_known) return;
    row_count = column_count = 0;
    for (const auto& [key, cell] : cells) {
      if (cell.content == Content::Empty && !cell.fill && cell.note.empty()) continue;
      const CellRef ref = RefOf(key);
      row_count = std::max(row_count, ref.row);
      column_count = std::max(column_count, ref.column);
    }
    for (const CellRange& range : merges) {
      row_count = std::max(row_count, range.last.row);
      column_count = std::max(column_count, range.last.column);
    }
    extent_known = true;
  }
};

Sheet::Sheet(std::string name) : impl_(std::make_shared<Impl>()) { impl_->name = std::move(name); }
// Copies the Impl rather than the pointer, so edits on a copy never reach the original; the
// compute observer is copied along.
Sheet::Sheet(const Sheet& other) : impl_(std::make_shared<Impl>(*other.impl_)) {}
Sheet& Sheet::operator=(const Sheet& other) {
  if (this != &other) impl_ = std::make_shared<Impl>(*other.impl_);
  return *this;
}
Sheet::Sheet(Sheet&&) noexcept = default;
Sheet& Sheet::operator=(Sheet&&) noexcept = default;
Sheet::~Sheet() = default;

const std::string& Sheet::Name() const { return impl_->name; }

void Sheet::Put(std::string_view a1, std::string_view typed) { impl_->SetContent(ParseRef(a1), typed, false); }
void Sheet::PutText(std::string_view a1, std::string_view text) { impl_->SetContent(ParseRef(a1), text, true); }

void Sheet::PutRuns(std::string_view a1, const TextRuns& runs) {
  std::string text;
  for (const TextRun& run : runs) text += run.text;
  const CellRef ref = ParseRef(a1);
  impl_->SetContent(ref, text, true);
  // Runs are attached after SetContent because Install took the fresh cell's empty runs; an empty
  // joined text leaves the cell empty and without runs.
  if (!text.empty()) impl_->cells[KeyOf(ref)].runs = runs;
}

void Sheet::Merge(std::string_view range) {
  const CellRange merged = ParseRange(range);
  // Every cell is checked for an earlier merge before anything changes, so an overlapping merge
  // throws with `merges` and `merge_index` untouched.
  ForEachCell(merged, [&](CellRef ref) {
    if (impl_->merge_index.count(KeyOf(ref))) throw std::invalid_argument("overlapping merge: " + std::string(range));
  });
  const std::size_t index = impl_->merges.size();
  impl_->merges.push_back(merged);
  ForEachCell(merged, [&](CellRef ref) { impl_->merge_index[KeyOf(ref)] = index; });
  impl_->extent_known = false;
}

void Sheet::SetFill(std::string_view range, Rgb colour) {
  // A fill can widen the extent; SetFormat and SetLocked do not drop the cache because
  // ComputeExtent ignores format and lock.
  ForEachCell(ParseRange(range), [&](CellRef ref) { impl_->cells[KeyOf(ref)].fill = colour; });
  impl_->extent_known = false;
}

void Sheet::SetFormat(std::string_view range, std::string_view format) {
  ForEachCell(ParseRange(range), [&](CellRef ref) { impl_->cells[KeyOf(ref)].format = std::string(format); });
}

void Sheet::SetNote(std::string_view a1, std::string_view note) {
  impl_->cells[KeyOf(ParseRef(a1))].note = std::string(note);
  impl_->extent_known = false;
}

void Sheet::SetLocked(std::string_view range, bool locked) {
  ForEachCell(ParseRange(range), [&](CellRef ref) { impl_->cells[KeyOf(ref)].locked = locked; });
}

void Sheet::SetProtected(bool is_protected) { impl_->is_protected = is_protected; }

int Sheet::RowCount() const {
  impl_->ComputeExtent();
  return impl_->row_count;
}

int Sheet::ColumnCount() const {
  impl_->ComputeExtent();
  return impl_->column_count;
}

Value Sheet::ValueAt(CellRef cell) const { return impl_->Read(cell); }

std::string Sheet::Shown(CellRef cell) const {
  // Cells covered by a merge, other than its top-left one, show nothing.
  if (const auto merged = MergedRangeOf(cell); merged && !(merged->first == cell)) return {};
  const Impl::Cell* data = impl_->Find(cell);
  if (!data) return {};
  const Value& v = data->value;
  if (const auto* d = std::get_if<double>(&v)) return FormatNumber(*d, data->format).text;
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
  if (const auto* e = std::get_if<ErrorValue>(&v)) return ErrorText(*e);
  return {};
}

TextRuns Sheet::Runs(CellRef cell) const {
  // Starts from Shown, so covered merge cells and empty cells give no runs even when runs are
  // stored.
  std::string shown = Shown(cell);
  if (shown.empty()) return {};
  const Impl::Cell* data = impl_->Find(cell);
  if (data && !data->runs.empty()) return data->runs;
  return {TextRun{TextPlacement::Plain, std::move(shown)}};
}

std::string Sheet::Typed(CellRef cell) const {
  const Impl::Cell* data = impl_->Find(cell);
  if (!data) return {};
  switch (data->content) {
    // Number cells keep no typed text, so the editable form is rebuilt from the value.
    case Impl::Content::Number: return PlainNumberText(std::get<double>(data->value));
    case Impl::Content::Text:
    case Impl::Content::Formula: return data->typed;
    case Impl::Content::Empty: break;
  }
  return {};
}

bool Sheet::ShownRed(CellRef cell) const {
  const Impl::Cell* data = impl_->Find(cell);
  if (!data) return false;
  const auto* d = std::get_if<double>(&data->value);
  return d && FormatNumber(*d, data->format).red;
}

std::optional<Rgb> Sheet::Fill(CellRef cell) const {
  const Impl::Cell* data = impl_->Find(cell);
  return data ? data->fill : std::nullopt;
}

std::string Sheet::Note(CellRef cell) const {
  const Impl::Cell* data = impl_->Find(cell);
  return data ? data->note : std::string();
}

bool Sheet::Locked(CellRef cell) const {
  const Impl::Cell* data = impl_->Find(cell);
  // A cell with no entry reports locked, as the Cell default does, so protection also covers cells
  // never touched.
  return data ? data->locked : true;
}

bool Sheet::Protected() const { return impl_->is_protected; }

std::optional<CellRange> Sheet::MergedRangeOf(CellRef cell) const {
  const auto it = impl_->merge_index.find(KeyOf(cell));
  if (it == impl_->merge_index.end()) return std::nullopt;
  return impl_->merges[it->second];
}

const std::vector<CellRange>& Sheet::MergedRanges() const { return impl_->merges; }

bool Sheet::Editable(CellRef cell) const { return !impl_->is_protected || !Locked(cell); }

EditResult Sheet::Edit(CellRef cell, std::string_view typed) {
  // The CellRef did not pass through ParseRef, so bounds are checked here; an out-of-range or
  // non-editable cell gives the default result, not accepted and with no refusal text.
  if (cell.row < 1 || cell.row > kMaxRow || cell.column < 1 || cell.column > kMaxColumn) return {};
  if (!Editable(cell)) return {};
  try {
    impl_->SetContent(cell, typed, false);
  } catch (const EntryError& refused) {
    return {false, refused.what()};
  }
  return {true, {}};
}

CellContent Sheet::ContentAt(CellRef cell) const {
  CellContent content;
  const Impl::Cell* data = impl_->Find(cell);
  if (!data) return content;
  switch (data->content) {
    case Impl::Content::Empty: break;
    case Impl::Content::Number:
      content.kind = CellContent::Kind::Number;
      content.number = std::get<double>(data->value);
      break;
    case Impl::Content::Text:
      content.kind = CellContent::Kind::Text;
      content.text = data->typed;
      content.runs = data->runs;
      break;
    case Impl::Content::Formula:
      content.kind = CellContent::Kind::Formula;
      content.text = data->typed;
      break;
  }
  return content;
}

void Sheet::Restore(CellRef cell, const CellContent& content) {
  // Takes the content as recorded, without SetContent's length check or number parsing; a formula
  // is parsed again from its stored text minus the "=".
  Impl::Cell fresh;
  switch (content.kind) {
    case CellContent::Kind::Empty: break;
    case CellContent::Kind::Number:
      fresh.content = Impl::Content::Number;
      fresh.value = content.number;
      break;
    case CellContent::Kind::Text:
      fresh.content = Impl::Content::Text;
      fresh.typed = content.text;
      fresh.value = content.text;
      fresh.runs = content.runs;
      break;
    case CellContent::Kind::Formula:
      // The formula was read once already, so it reads again.
      fresh.content = Impl::Content::Formula;
      fresh.typed = content.text;
      fresh.formula = ParseFormula(std::string_view(content.text).substr(1));
      break;
  }
  // As for a typed edit, Install keeps format, fill, note and lock and recomputes the cells that
  // depend on this one.
  impl_->Install(cell, std::move(fresh));
}

void Sheet::SetComputeObserver(std::function<void(CellRef)> observer) {
  impl_->compute_observer = std::move(observer);
}

// ---- Moves ----

CellRef JumpTarget(const Sheet& sheet, CellRef from, Jump jump, CellRef extent) {
  // A cell outside any merge acts as a one-cell range, so the walk treats merged and plain cells
  // alike.
  auto range_of = [&sheet](CellRef cell) { return sheet.MergedRangeOf(cell).value_or(CellRange{cell, cell}); };
  auto top_left = [&](CellRef cell) { return range_of(cell).first; };
  switch (jump) {
    case Jump::Home: return top_left({1, 1});
    case Jump::End: return top_left(extent);
    default: break;
  }
  // Filled means the top-left cell of the range has editable text, so a formula whose value is the
  // empty text still counts as filled.
  auto filled = [&](CellRef cell) { return !sheet.Typed(top_left(cell)).empty(); };
  // Each step passes at least one cell of the line, so no walk along it
  // takes more steps than the line has cells; counting them makes every
  // walk end, whatever the merged ranges on the way.
  int steps_left = jump == Jump::Up || jump == Jump::Down ? extent.row : extent.column;
  // The cell past the range that holds `cell`, on the line of `from`; none
  // past the sheet's edge.
  auto next = [&](CellRef cell) -> std::optional<CellRef> {
    if (steps_left-- <= 0) return std::nullopt;
    const CellRange range = range_of(cell);
    CellRef step = cell;
    switch (jump) {
      case Jump::Up: step.row = range.first.row - 1; break;
      case Jump::Down: step.row = range.last.row + 1; break;
      case Jump::Left: step.column = range.first.column - 1; break;
      default: step.column = range.last.column + 1; break;
    }
    // The edge is `extent`, not kMaxRow or kMaxColumn, so a walk never leaves the sheet as shown.
    if (step.row < 1 || step.column < 1 || step.row > extent.row || step.column > extent.column) return std::nullopt;
    return step;
  };
  CellRef at = from;
  std::optional<CellRef> ahead = next(at);
  // Already at the edge in this direction: stay, on the top-left cell of the range.
  if (!ahead) return top_left(at);
  // Down with A1 to A3 and A7 filled and extent row 10: from A1, A1 and A2 are filled, so the run
  // is followed to A3; from A3, A4 is empty, so the walk below passes A4 to A6 and stops at A7.
  if (filled(at) && filled(*ahead)) {
    // Along the run of filled cells to its last one.
    while (ahead && filled(*ahead)) {
      at = *ahead;
      ahead = next(at);
    }
    return top_left(at);
  }
  // Over the empty cells to the next filled one, or to the edge.
  at = *ahead;
  // Takes at least one step, then continues while the current cell is empty and a next cell
  // exists; with nothing filled ahead it ends on the edge cell.
  for (ahead = next(at); !filled(at) && ahead; ahead = next(at)) at = *ahead;
  return top_left(at);
}

// ---- Workbook ----

Sheet& Workbook::AddSheet(std::string name) { return sheets_.emplace_back(std::move(name)); }
int Workbook::SheetCount() const { return static_cast<int>(sheets_.size()); }
Sheet& Workbook::SheetAt(int index) { return sheets_.at(static_cast<std::size_t>(index)); }
const Sheet& Workbook::SheetAt(int index) const { return sheets_.at(static_cast<std::size_t>(index)); }
int Workbook::Selected() const { return selected_; }
void Workbook::Select(int index) {
  if (index < 0 || index >= SheetCount()) throw std::out_of_range("no such sheet");
  selected_ = index;
}

EditResult Workbook::Edit(int index, CellRef cell, std::string_view typed) {
  Sheet& sheet = SheetAt(index);
  // Only an accepted edit is recorded; the after content is read back from the sheet, so redo
  // restores the stored number or formula exactly.
  const CellContent before = sheet.ContentAt(cell);
  EditResult result = sheet.Edit(cell, typed);
  if (result) Record({{index, {cell}}, {{cell, before, sheet.ContentAt(cell)}}});
  return result;
}

bool Workbook::Empty(int index, const std::vector<CellRef>& cells) {
  Sheet& sheet = SheetAt(index);
  Step step{{index, cells}, {}};
  for (const CellRef cell : cells) {
    // Cells the user may not change are skipped rather than refused; the step's cell list keeps
    // every requested cell, while its changes list only the emptied ones.
    if (!sheet.Editable(cell)) continue;
    const CellContent before = sheet.ContentAt(cell);
    // The default CellContent stands for an empty cell as the after content.
    if (sheet.Edit(cell, {})) step.changes.push_back({cell, before, {}});
  }
  if (step.changes.empty()) return false;
  Record(std::move(step));
  return true;
}

void Workbook::Record(Step step) {
  done_.push_back(std::move(step));
  undone_.clear();
}

std::optional<EditStep> Workbook::Undo() {
  if (done_.empty()) return std::nullopt;
  Step step = std::move(done_.back());
  done_.pop_back();
  Sheet& sheet = SheetAt(step.where.sheet);
  // Last change first, so that a cell changed twice in a step ends as it began.
  for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
    sheet.Restore(change->cell, change->before);
  }
  // The step moves to undone_ intact, so Redo replays the same changes.
  undone_.push_back(std::move(step));
  return undone_.back().where;
}

std::optional<EditStep> Workbook::Redo() {
  if (undone_.empty()) return std::nullopt;
  Step step = std::move(undone_.back());
  undone_.pop_back();
  Sheet& sheet = SheetAt(step.where.sheet);
  // Redo applies the changes in their recorded order, the reverse of Undo, so each cell ends at
  // its after content.
  for (const Change& change : step.changes) sheet.Restore(change.cell, change.after);
  done_.push_back(std::move(step));
  return done_.back().where;
}

}  // namespace tarnix::sheet
