#include "core/ui/line_index.h"

#include <algorithm>
#include <iterator>

namespace tarnix {
namespace {

// Starts per block when blocks are made, and the most a block holds before
// it is split: an edit rewrites at most this many starts, and a text of
// 10^7 lines has a few thousand blocks to move.
constexpr std::size_t kBlockStarts = 2048;
constexpr std::size_t kMostBlockStarts = 2 * kBlockStarts;

}  // namespace

void ScanLineStarts(QStringView text, qsizetype from, qsizetype to, std::vector<qsizetype>& out) {
  const char16_t* const data = text.utf16();
  const qsizetype size = text.size();
  for (qsizetype i = from - 1; i < to; ++i) {  // i is the character before s
    const char16_t c = data[i];
    if (c > u'\r') continue;
    if (c == u'\n' || (c == u'\r' && (i + 1 == size || data[i + 1] != u'\n'))) out.push_back(i + 1);
  }
}

void LineStarts::Reset(QStringView text) {
  std::vector<qsizetype> starts;
  ScanLineStarts(text, 1, text.size(), starts);
  index_.reset(starts);
}

void LineStarts::Replace(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted) {
  std::vector<qsizetype> fresh;
  ScanLineStarts(text, std::max<qsizetype>(pos, 1), pos + inserted, fresh);
  index_.replace(pos, removed, inserted, fresh);
}

LineIndex::LineIndex() { clear(); }

void LineIndex::clear() {
  blocks_.assign(1, Block{});
  blocks_.front().starts.push_back(0);
  first_line_ = {0, 1};
}

void LineIndex::append(qsizetype start) {
  if (blocks_.back().starts.size() >= kBlockStarts) {
    blocks_.emplace_back();
    blocks_.back().starts.reserve(kBlockStarts);
    first_line_.push_back(first_line_.back());
  }
  blocks_.back().starts.push_back(start - blocks_.back().offset);
  blocks_.back().longest = -1;
  ++first_line_.back();
}

void LineIndex::reset(const std::vector<qsizetype>& starts) {
  clear();
  for (const qsizetype start : starts) append(start);
}

void LineIndex::recount() {
  first_line_.resize(blocks_.size() + 1);
  qsizetype line = 0;
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    first_line_[b] = line;
    line += static_cast<qsizetype>(blocks_[b].starts.size());
  }
  first_line_.back() = line;
}

std::pair<std::size_t, std::size_t> LineIndex::find(qsizetype line) const {
  std::size_t b = hint_;
  if (b >= blocks_.size() || line < first_line_[b] || line >= first_line_[b + 1]) {
    b = static_cast<std::size_t>(std::upper_bound(first_line_.begin(), first_line_.end() - 1, line) - 1 -
                                 first_line_.begin());
    hint_ = b;
  }
  return {b, static_cast<std::size_t>(line - first_line_[b])};
}

qsizetype LineIndex::start(qsizetype line) const {
  const auto [b, i] = find(line);
  return blocks_[b].starts[i] + blocks_[b].offset;
}

qsizetype LineIndex::lineAt(qsizetype pos) const {
  auto block = blocks_.begin() + static_cast<std::ptrdiff_t>(std::min(hint_, blocks_.size() - 1));
  if (block->first() > pos || (block + 1 != blocks_.end() && (block + 1)->first() <= pos)) {
    block = std::partition_point(blocks_.begin(), blocks_.end(), [pos](const Block& b) { return b.first() <= pos; }) - 1;
    hint_ = static_cast<std::size_t>(block - blocks_.begin());
  }
  const auto& starts = block->starts;
  const qsizetype in = std::upper_bound(starts.begin(), starts.end(), pos - block->offset) - starts.begin() - 1;
  return first_line_[static_cast<std::size_t>(block - blocks_.begin())] + in;
}

void LineIndex::replace(qsizetype pos, qsizetype removed, qsizetype inserted, const std::vector<qsizetype>& fresh) {
  const qsizetype lo = std::max<qsizetype>(pos, 1);
  const qsizetype hi = pos + removed;
  const qsizetype delta = inserted - removed;
  // The lines [gone, kept) start in [lo, hi]: they go.
  const qsizetype gone = lineAt(lo - 1) + 1;
  const qsizetype kept = hi >= lo ? lineAt(hi) + 1 : gone;
  // Later lines move: those in the edit's block one by one, later blocks by
  // their offsets.
  if (delta != 0 && kept < count()) {
    const auto [b, i] = find(kept);
    auto& starts = blocks_[b].starts;
    for (std::size_t j = i; j < starts.size(); ++j) starts[j] += delta;
    for (std::size_t k = b + 1; k < blocks_.size(); ++k) blocks_[k].offset += delta;
  }
  if (kept > gone) {
    auto [b, i] = find(gone);
    qsizetype left = kept - gone;
    while (left > 0) {
      auto& starts = blocks_[b].starts;
      const qsizetype n = std::min<qsizetype>(left, static_cast<qsizetype>(starts.size() - i));
      starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(i), starts.begin() + static_cast<std::ptrdiff_t>(i + n));
      left -= n;
      ++b;
      i = 0;
    }
    blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [](const Block& b) { return b.starts.empty(); }),
                  blocks_.end());
    recount();
  }
  if (!fresh.empty()) insert(gone, fresh);
  // The lines whose characters may have changed, from the one before the
  // edit to the first one that only moved, stand in blocks whose longest
  // line is found again when next asked for.
  const std::size_t from_block = find(gone - 1).first;
  const std::size_t to_block = find(std::min<qsizetype>(gone + static_cast<qsizetype>(fresh.size()), count() - 1)).first;
  for (std::size_t b = from_block; b <= to_block; ++b) blocks_[b].longest = -1;
}

void LineIndex::insert(qsizetype gone, const std::vector<qsizetype>& fresh) {
  // The new starts go after the line before them, in its block; a block
  // grown too big is split.
  const auto [b, i] = find(gone - 1);
  Block& block = blocks_[b];
  std::vector<qsizetype> starts;
  starts.reserve(block.starts.size() + fresh.size());
  starts.insert(starts.end(), block.starts.begin(), block.starts.begin() + static_cast<std::ptrdiff_t>(i + 1));
  for (const qsizetype s : fresh) starts.push_back(s - block.offset);
  starts.insert(starts.end(), block.starts.begin() + static_cast<std::ptrdiff_t>(i + 1), block.starts.end());
  if (starts.size() <= kMostBlockStarts) {
    block.starts = std::move(starts);
  } else {
    std::vector<Block> parts;
    for (std::size_t from = 0; from < starts.size(); from += kBlockStarts) {
      Block part;
      part.offset = block.offset;
      part.starts.assign(starts.begin() + static_cast<std::ptrdiff_t>(from),
                         starts.begin() + static_cast<std::ptrdiff_t>(std::min(from + kBlockStarts, starts.size())));
      parts.push_back(std::move(part));
    }
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b), std::make_move_iterator(parts.begin()),
                   std::make_move_iterator(parts.end()));
  }
  recount();
}

}  // namespace tarnix
