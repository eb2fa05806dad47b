// The multi-line box's text store, its line index and its undo history,
// without a window: edits against the text they must give, line starts
// after edits that make, split or take apart CR LF, undo and redo steps, and
// big texts that stay shared with the caller.
#include <QTest>
#include <algorithm>
#include <random>
#include <vector>

#include "gui_test_main.h"
#include "core/ui/line_index.h"
#include "core/ui/text_store.h"
#include "core/ui/undo_history.h"

using tarnix::TextSpans;
using tarnix::TextStore;
using tarnix::UndoHistory;

namespace {

using Starts = QList<qsizetype>;

Starts LineStartsOf(const TextStore& store) {
  Starts starts;
  for (qsizetype line = 0; line < store.lineCount(); ++line) starts.append(store.lineStart(line));
  return starts;
}

// The line starts of a string, found by hand: after an LF, or a CR not
// followed by LF.
Starts StartsOf(const QString& text) {
  Starts starts{0};
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))) starts.append(i + 1);
  }
  return starts;
}

// Everything the store tells of its text agrees with `text`: its
// characters one by one and in ranges, and each line's start, end and the
// line of each position.
void CheckAgrees(const TextStore& store, const QString& text) {
  QCOMPARE(store.size(), text.size());
  QCOMPARE(store.text(), text);
  for (qsizetype i = 0; i < text.size(); ++i) QCOMPARE(store.at(i), text[i]);
  QString scratch;
  for (qsizetype from = 0; from <= text.size(); from += 3) {
    const qsizetype n = std::min<qsizetype>(7, text.size() - from);
    QCOMPARE(store.view(from, n, scratch).toString(), text.mid(from, n));
    QCOMPARE(store.mid(from, n), text.mid(from, n));
  }
  // The line of each position asked in order with no other lookup between,
  // as a walk down the text asks: each answer from the block of the line
  // index found last, until the position has passed into the next block.
  const Starts starts = StartsOf(text);
  for (qsizetype pos = 0, line = 0; pos <= text.size(); ++pos) {
    while (line + 1 < starts.size() && starts[line + 1] <= pos) ++line;
    QCOMPARE(store.lineAt(pos), line);
  }
  qsizetype longest = 0;
  for (qsizetype line = 0; line < store.lineCount(); ++line) {
    const qsizetype start = store.lineStart(line);
    const qsizetype end = store.lineEnd(line);
    for (qsizetype pos = start; pos <= end; ++pos) QCOMPARE(store.lineAt(pos), line);
    if (end - start > store.lineEnd(longest) - store.lineStart(longest)) longest = line;
  }
  // The longest line, and the first line of each length, as the walks over
  // the line starts find them.
  const qsizetype last = store.lineCount() - 1;
  QCOMPARE(store.longestLine(0, last), std::make_pair(longest, store.lineEnd(longest) - store.lineStart(longest)));
  for (qsizetype line = 0; line <= last; line += 1 + last / 50) {
    const qsizetype chars = store.lineEnd(line) - store.lineStart(line);
    const qsizetype found = store.lineOfLength(line / 2, last, chars);
    QVERIFY(found >= line / 2 && found <= line);
    QCOMPARE(store.lineEnd(found) - store.lineStart(found), chars);
    for (qsizetype before = line / 2; before < found; ++before) {
      QVERIFY(store.lineEnd(before) - store.lineStart(before) != chars);
    }
  }
  QCOMPARE(store.lineOfLength(0, last, store.size() + 1), -1);
}

// A string's lines, kept by hand alongside the string as it is edited:
// where each line starts (as StartsOf finds them) and its characters
// without its line break. An edit reads again only the characters it put
// in and the one before them: every start before those stays, every start
// after them moves by the edit's change in size.
struct Lines {
  std::vector<qsizetype> starts{0};
  std::vector<qsizetype> chars{0};

  Lines() = default;
  explicit Lines(QStringView text) { replace(text, 0, 0, text.size()); }
  bool operator==(const Lines&) const = default;

  // After [pos, pos + removed) of the string was replaced by `inserted`
  // characters, giving `text`.
  void replace(QStringView text, qsizetype pos, qsizetype removed, qsizetype inserted) {
    const qsizetype from = std::max<qsizetype>(pos, 1);
    const qsizetype first = std::lower_bound(starts.begin() + 1, starts.end(), from) - starts.begin();
    const qsizetype after = std::upper_bound(starts.begin() + first, starts.end(), pos + removed) - starts.begin();
    std::vector<qsizetype> fresh;
    for (qsizetype p = from - 1; p < pos + inserted; ++p) {
      if (text[p] == u'\n' || (text[p] == u'\r' && (p + 1 == text.size() || text[p + 1] != u'\n'))) {
        fresh.push_back(p + 1);
      }
    }
    qsizetype* const later = starts.data();
    for (qsizetype line = after, count = starts.size(); line < count; ++line) later[line] += inserted - removed;
    starts.erase(starts.begin() + first, starts.begin() + after);
    starts.insert(starts.begin() + first, fresh.begin(), fresh.end());
    chars.erase(chars.begin() + first, chars.begin() + after);
    chars.insert(chars.begin() + first, fresh.size(), qsizetype{0});
    // The line before the fresh starts ends elsewhere now; the lines after
    // them end where they did.
    const qsizetype last = std::min<qsizetype>(first + fresh.size(), starts.size() - 1);
    for (qsizetype line = first - 1; line <= last; ++line) {
      qsizetype end = text.size();
      if (line + 1 < static_cast<qsizetype>(starts.size())) {
        end = starts[line + 1] - 1;
        if (text[end] == u'\n' && end > starts[line] && text[end - 1] == u'\r') --end;
      }
      chars[line] = end - starts[line];
    }
  }
};

UndoHistory::Replace Through(TextStore& store) {
  return [&store](qsizetype pos, qsizetype removed, const TextSpans& inserted) {
    return store.replace(pos, removed, inserted);
  };
}

}  // namespace

class TextStoreTest : public QObject {
  Q_OBJECT

 private slots:
  // Edits, each "pos,removed,inserted" on the text before it, and the text
  // and line starts they give.
  void editsGiveTextAndLineStarts_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Starts>("starts");
    QTest::newRow("typed into an empty store") << "" << QStringList{"0,0,7019", "4,0,,1,2"} << "7019,1,2" << Starts{0};
    QTest::newRow("typed in the middle, one at a time")
        << "7019,1,2\r\n7020,3,4" << QStringList{"5,0,9", "6,0,8", "7,0,7"} << "7019,9871,2\r\n7020,3,4"
        << Starts{0, 13};
    QTest::newRow("a line break put in") << "ab" << QStringList{"1,0,\r\n"} << "a\r\nb" << Starts{0, 3};
    QTest::newRow("LF after a lone CR makes CR LF") << "a\rb" << QStringList{"2,0,\n"} << "a\r\nb" << Starts{0, 3};
    QTest::newRow("CR before a lone LF makes CR LF") << "a\nb" << QStringList{"1,0,\r"} << "a\r\nb" << Starts{0, 3};
    QTest::newRow("a character between CR and LF splits them")
        << "a\r\nb" << QStringList{"2,0,x"} << "a\rx\nb" << Starts{0, 2, 4};
    QTest::newRow("the LF of a CR LF taken leaves a lone CR")
        << "a\r\nb\r\nc" << QStringList{"2,1,"} << "a\rb\r\nc" << Starts{0, 2, 5};
    QTest::newRow("the CR of a CR LF taken leaves a lone LF")
        << "a\r\nb" << QStringList{"1,1,"} << "a\nb" << Starts{0, 2};
    QTest::newRow("the text between a CR and an LF taken joins them")
        << "a\rxy\nb" << QStringList{"2,2,"} << "a\r\nb" << Starts{0, 3};
    QTest::newRow("lines taken across runs")
        << "1\r\n2\r\n3\r\n4" << QStringList{"1,0,a", "5,0,b", "2,6,"} << "1a3\r\n4" << Starts{0, 5};
    QTest::newRow("a lone CR at the end, then an LF after it")
        << "a" << QStringList{"1,0,\r", "2,0,\n", "3,0,b"} << "a\r\nb" << Starts{0, 3};
    QTest::newRow("everything taken") << "a\r\nb\rc\nd" << QStringList{"0,8,"} << "" << Starts{0};
    QTest::newRow("everything replaced") << "a\r\nb" << QStringList{"0,4,x\ny\rz"} << "x\ny\rz" << Starts{0, 2, 4};
    // Design listings longer than a block of the line index (2,048 lines;
    // lines counted from 0 here, as the store counts them).
    const auto records = [](int count) {
      QString text;
      for (int i = 0; i < count; ++i) text += QStringLiteral("%1,277455.152,497344.4701\r\n").arg(i);
      return text;
    };
    // Line 2048 is the first of the second block, which the letter typed in
    // the first line moves by its offset.
    const QString crossing = records(2100);
    QTest::newRow("a listing across a block's end, typed on in its first line")
        << crossing << QStringList{"0,0,K"} << "K" + crossing << StartsOf("K" + crossing);
    // Line 4095, the last of the second block, typed on until it is the
    // longest of the 27-character records: the block's longest line, known
    // from before the typing, is found again.
    const QString listing = records(5000);
    const qsizetype end = records(4096).size() - 2;
    const QString lengthened = QString(listing).insert(end, QStringLiteral(",1.5"));
    QTest::newRow("the last line of a block typed on until it is the longest")
        << listing
        << QStringList{QStringLiteral("%1,0,,").arg(end), QStringLiteral("%1,0,1").arg(end + 1),
                       QStringLiteral("%1,0,.").arg(end + 2), QStringLiteral("%1,0,5").arg(end + 3)}
        << lengthened << StartsOf(lengthened);
  }
  void editsGiveTextAndLineStarts() {
    QFETCH(QString, initial);
    QFETCH(QStringList, edits);
    QFETCH(QString, expected);
    QFETCH(Starts, starts);
    TextStore store;
    store.setText(initial);
    for (const QString& edit : edits) {
      // The longest line asked for before each edit, as the box does when a
      // text is put in: the blocks of the line index then keep their longest
      // lines, and each edit must forget those of the blocks it changes.
      store.longestLine(0, store.lineCount() - 1);
      const QStringList parts = edit.split(u',');
      const QString inserted = parts.mid(2).join(u',');
      store.replace(parts[0].toLongLong(), parts[1].toLongLong(), store.put(inserted));
    }
    CheckAgrees(store, expected);
    QCOMPARE(LineStartsOf(store), starts);
  }

  // Random edits of line breaks and letters in a text of many thousands of
  // lines, so that the line index splits and empties its blocks, against
  // the same edits of a string. After each edit every line's start, the
  // longest line and a line of a given length are asked of the store and
  // compared with the string's lines, kept alongside it; now and then the
  // store is compared with the string in full, and the lines kept with the
  // string's lines read anew.
  void randomEditsAgreeWithAString() {
    const char16_t alphabet[] = {u'a', u'\r', u'\n', u'中'};
    std::mt19937 random(30);
    QString text;
    for (int i = 0; i < 6000; ++i) text += QStringLiteral("%1,1.5,2\r\n").arg(7000 + i);
    TextStore store;
    store.setText(text);
    Lines lines(text);
    for (int round = 0; round < 2000; ++round) {
      const qsizetype pos = std::uniform_int_distribution<qsizetype>(0, text.size())(random);
      // Now and then a big cut or a big paste, many lines at a time.
      const bool big = round % 50 == 0;
      const qsizetype most = std::min<qsizetype>(big ? 60'000 : 4, text.size() - pos);
      const qsizetype removed = std::uniform_int_distribution<qsizetype>(0, most)(random);
      QString inserted;
      if (big && round % 100 == 0) {
        inserted = text.mid(std::uniform_int_distribution<qsizetype>(0, text.size())(random), 50'000);
      } else {
        for (int i = std::uniform_int_distribution<int>(0, 3)(random); i > 0; --i) {
          inserted += QChar(alphabet[std::uniform_int_distribution<int>(0, 3)(random)]);
        }
      }
      text.replace(pos, removed, inserted);
      lines.replace(text, pos, removed, inserted.size());
      store.replace(pos, removed, store.put(inserted));
      QCOMPARE(store.size(), text.size());
      const qsizetype count = lines.starts.size();
      QCOMPARE(store.lineCount(), count);
      const qsizetype* const starts = lines.starts.data();
      for (qsizetype line = 0; line < count; ++line) {
        if (store.lineStart(line) != starts[line]) {
          QCOMPARE(std::make_pair(line, store.lineStart(line)), std::make_pair(line, starts[line]));
        }
      }
      // The longest line and a line of a given length, found by the blocks'
      // longest lines kept between edits, against the lines of the string.
      const qsizetype* const chars = lines.chars.data();
      qsizetype longest = 0;
      for (qsizetype line = 1; line < count; ++line) {
        if (chars[line] > chars[longest]) longest = line;
      }
      QCOMPARE(store.longestLine(0, count - 1), std::make_pair(longest, chars[longest]));
      const qsizetype some = std::uniform_int_distribution<qsizetype>(0, count - 1)(random);
      qsizetype first_alike = 0;
      while (chars[first_alike] != chars[some]) ++first_alike;
      QCOMPARE(store.lineOfLength(0, count - 1, chars[some]), first_alike);
      if (round % 200 == 0) {
        CheckAgrees(store, text);
        QVERIFY(lines == Lines(text));
      }
    }
    CheckAgrees(store, text);
    QVERIFY(lines == Lines(text));
  }

  // A big text put in or pasted is the caller's string: the store copies it
  // neither when it is put in nor when edited or read, and hands out that
  // string itself again once the edits are undone.
  void bigTextStaysShared() {
    QString big;
    for (int i = 0; i < 20'000; ++i) big += QStringLiteral("%1,23.5,43.25,54\r\n").arg(i);
    const QString before = big;
    TextStore store;
    store.setText(QStringLiteral("1,23,43,54\r\n"));
    UndoHistory history;
    // Pasted over the whole text.
    TextSpans removed = store.replace(0, store.size(), store.put(big));
    history.recordEdit(0, std::move(removed), big.size(), false, false);
    QVERIFY(store.text().isSharedWith(big));
    QCOMPARE(store.lineCount(), 20'001);
    // Typed at the start, one character at a time, and in the middle: the
    // caller's string is as it was, and the typing stays a few runs.
    for (int i = 0; i < 5; ++i) {
      history.recordEdit(i, store.replace(i, 0, store.put(QString::number(i + 1))), 1, true, true);
    }
    const qsizetype middle = store.lineStart(10'000);
    history.recordEdit(middle, store.replace(middle, 0, store.put(QStringLiteral("\r\n"))), 2, false, false);
    QCOMPARE(big, before);
    QVERIFY(store.runs() <= 4);
    QCOMPARE(store.text(), QStringLiteral("12345") + big.left(middle - 5) + QStringLiteral("\r\n") + big.mid(middle - 5));
    QCOMPARE(store.lineStart(10'001), middle + 2);
    // Undone, the text is the caller's string again; undone once more, the
    // text before the paste; redone, the caller's string.
    QCOMPARE(history.undo(Through(store)), middle);
    QCOMPARE(history.undo(Through(store)), 0);
    QVERIFY(store.text().isSharedWith(big));
    history.undo(Through(store));
    QCOMPARE(store.text(), QStringLiteral("1,23,43,54\r\n"));
    history.redo(Through(store));
    QVERIFY(store.text().isSharedWith(big));
    QCOMPARE(store.lineCount(), 20'001);
  }

  // Steps of the user's edits, then one undo: the text and caret, and undo
  // all and redo all giving back the text before and after. Steps: "T pos
  // text" typed, "P from to text" put in place of [from, to), "D from to"
  // one character taken by Backspace or Delete, "M from to pos" a selection
  // moved, "U" undo, "R" redo ("~" in a text is a CR LF).
  void undoSteps_data() {
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("undone");
    QTest::addColumn<qsizetype>("caret");
    QTest::newRow("typing in a row is one step")
        << "ab" << QStringList{"T 2 c", "T 3 d", "T 4 e"} << "abcde" << "ab" << qsizetype{2};
    QTest::newRow("typing elsewhere is a new step")
        << "ab" << QStringList{"T 2 c", "T 0 d"} << "dabc" << "abc" << qsizetype{0};
    QTest::newRow("a line break ends the typing step")
        << "" << QStringList{"T 0 a", "P 1 1 ~", "T 3 b"} << "a~b" << "a~" << qsizetype{3};
    QTest::newRow("typing joins a paste")
        << "x" << QStringList{"P 0 1 7019,1", "T 6 ,", "T 7 2"} << "7019,1,2" << "x" << qsizetype{1};
    QTest::newRow("Backspaces in a row are one step")
        << "abcd" << QStringList{"D 3 4", "D 2 3", "D 1 2"} << "a" << "abcd" << qsizetype{4};
    QTest::newRow("Deletes in a row are one step")
        << "abcd" << QStringList{"D 1 2", "D 1 2"} << "ad" << "abcd" << qsizetype{3};
    QTest::newRow("a line break taken is a step of its own")
        << "a~b" << QStringList{"D 3 4", "D 1 3", "D 0 1"} << "" << "a" << qsizetype{1};
    QTest::newRow("a selection put in place of")
        << "7019,1,2" << QStringList{"P 5 8 9,9"} << "7019,9,9" << "7019,1,2" << qsizetype{8};
    QTest::newRow("a selection moved forward")
        << "abc def ghi" << QStringList{"M 4 7 10"} << "abc  ghdefi" << "abc def ghi" << qsizetype{10};
    QTest::newRow("a selection moved back")
        << "abc def ghi" << QStringList{"M 8 11 0"} << "ghiabc def " << "abc def ghi" << qsizetype{0};
    QTest::newRow("a selection dropped at its own start")
        << "abc def" << QStringList{"M 4 7 4"} << "abc def" << "abc def" << qsizetype{7};
    QTest::newRow("undo then redo") << "ab" << QStringList{"T 2 c", "P 3 3 ~", "U", "R"} << "abc~" << "abc"
                                    << qsizetype{3};
    QTest::newRow("an edit after an undo drops the redo")
        << "ab" << QStringList{"P 0 2 x", "U", "T 2 y", "R"} << "aby" << "ab" << qsizetype{2};
  }
  void undoSteps() {
    QFETCH(QString, initial);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(QString, undone);
    QFETCH(qsizetype, caret);
    const auto crlf = [](QString text) { return text.replace(u'~', QStringLiteral("\r\n")); };
    TextStore store;
    store.setText(crlf(initial));
    UndoHistory history;
    for (const QString& step : steps) {
      const QStringList p = step.split(u' ');
      if (p[0] == u'T') {
        const QString typed = crlf(p[2]);
        history.recordEdit(p[1].toLongLong(), store.replace(p[1].toLongLong(), 0, store.put(typed)), typed.size(), true,
                           true);
      } else if (p[0] == u'P') {
        const qsizetype from = p[1].toLongLong();
        const QString put = crlf(p[3]);
        history.recordEdit(from, store.replace(from, p[2].toLongLong() - from, store.put(put)), put.size(), false,
                           !put.endsWith(u'\n'));
      } else if (p[0] == u'D') {
        const qsizetype from = p[1].toLongLong();
        const bool line_break = store.at(from) == u'\r';
        history.recordDelete(from, store.replace(from, p[2].toLongLong() - from, {}), line_break);
      } else if (p[0] == u'M') {
        const qsizetype from = p[1].toLongLong();
        const qsizetype to = p[2].toLongLong();
        history.move(from, to, p[3].toLongLong(), store.spans(from, to - from), Through(store));
      } else if (p[0] == u'U') {
        history.undo(Through(store));
      } else {
        history.redo(Through(store));
      }
    }
    QCOMPARE(store.text(), crlf(after));
    QCOMPARE(history.undo(Through(store)), caret);
    QCOMPARE(store.text(), crlf(undone));
    QVERIFY(history.canRedo());
    while (history.canUndo()) history.undo(Through(store));
    QCOMPARE(store.text(), crlf(initial));
    while (history.canRedo()) history.redo(Through(store));
    QCOMPARE(store.text(), crlf(after));
    CheckAgrees(store, crlf(after));
  }
};

TARNIX_GUI_TEST_MAIN(TextStoreTest)
#include "tst_text_store.moc"
