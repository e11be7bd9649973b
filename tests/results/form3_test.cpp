/*
 * Drives the results window against real files in a temporary directory and compares widgets,
 * message boxes, shared state and raw file bytes. A case puts a time in shared.kiroku, usually
 * writes a file, and loads the window, which reads the list and merges the time into both the list
 * and the run bests in shared.kojin. Leaving the window then stores the typed name with the time
 * and sets kiroku back to 0. Saving runs on through the event loop, so a case must wait for it to
 * finish before it looks at the file or the boxes.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QFrame>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include "designed_label.h"
#include "folder_lock.h"
#include "fonts.h"
#include "form3_harness.h"
#include "merge_cases.h"
#include "name_codec.h"
#include "name_entry.h"
#include "ranking_fixtures.h"
#include "text.h"
#include "trusted_folder.h"
#include "unprivileged.h"
#include "widgets.h"

namespace tavrelo::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

const QColor kGround(128, 255, 128);  // &H0080FF80
// Ten spaces, as wide as the name field: a record is 12 bytes, ten for the name and two for the
// time in seconds.
const QString kBlankName = u"          "_s;
// The place number goes in front where this is used, as in " 1" for the first place.
const QString kAskName = u"番です。名前を入力して下さい。"_s;
// The three failure texts end in a line break because the file's path follows on the next line of
// the box.
const QString kOpenFailed = u"成績一覧のファイルを開けませんでした。\n"_s;
const QString kSaveFailed = u"成績一覧を保存できませんでした。\n"_s;
const QString kCannotWrite = u"成績一覧のファイルに書き込めませんでした。\n"_s;

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
 public:
  // The counter keeps a reference to the caller's variable, so that variable has to be declared
  // first and outlive the counter.
  PaintCounter(QWidget& widget, int& paints) : paints_(paints) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    paints_ += event->type() == QEvent::Paint;
    // Returning false passes the event on to the widget, so counting the paints does not prevent
    // them.
    return false;
  }

 private:
  int& paints_;
};

// Expected times go through the program's own formatter, so cases can be written in seconds: 3600
// becomes "1:00:00".
QString timeQ(int seconds) { return QString::fromStdString(timeText(seconds)); }
// Unwraps the result at once, so it is meant for names that can be encoded. A kanji or kana takes
// two bytes: 山田 is 4 of the ten a record has room for.
QByteArray sjis(const QString& name) { return encodeName(name).value(); }
// A full file of empty entries as the first write leaves it, with one record replaced.
QByteArray emptyListWith(int record, const QByteArray& bytes) {
  // Thirty records, five for each of six categories. The record number counts from 1, so record 1
  // replaces bytes 0 to 11 and record 30 would replace bytes 348 to 359.
  QByteArray image = repeated(recordBytes("", 3600), 30);
  image.replace(12 * (record - 1), 12, bytes);
  return image;
}

TEST_F(Form3Test, DesignedControlsStandAsDesigned) {
  struct Designed {
    const char* name;
    QRect place;      // pixels: 15 twips each, edges rounded
    QString caption;  // after loading with no file and no new time
    double points;    // 0: the window's own 9-point face
    bool centred;
    QColor text;
  };
  // Label6 has its caption even in this state, where no name is asked for. Whether it is visible
  // is a separate matter, checked in APlainLookChangesNothingAndWritesNothing.
  const Designed labels[] = {
      {"Label1", {8, 8, 89, 25}, u"成績一覧"_s, 16.5, false, QColor(255, 0, 0)},
      {"kyub", {112, 8, 41, 25}, u"初級"_s, 13.5, true, Qt::black},
      {"jikuhh", {152, 8, 57, 25}, u"1～8"_s, 13.5, true, Qt::black},
      {"jyun_0", {16, 48, 25, 25}, u" 1"_s, 13.5, true, Qt::black},
      {"namae_0", {64, 48, 113, 25}, kBlankName, 13.5, false, Qt::black},
      {"jikan_0", {184, 48, 73, 25}, u"1:00:00"_s, 13.5, true, Qt::black},
      {"Label3", {8, 224, 121, 25}, u"あなたの記録"_s, 13.5, false, QColor(0, 0, 255)},
      {"jyun1_0", {144, 224, 25, 25}, u"１"_s, 13.5, false, Qt::black},
      {"jikan1_0", {184, 224, 73, 25}, u"1:00:00"_s, 13.5, true, Qt::black},
      {"Label2", {16, 264, 65, 17}, u"今回の記録"_s, 0, false, Qt::black},
      {"jikan9", {32, 280, 73, 25}, u"0:00:00"_s, 13.5, true, Qt::black},
      {"Label6", {8, 312, 257, 25}, u" 1"_s + kAskName, 12, false, QColor(0, 64, 64)},
  };
  const auto window = load();
  EXPECT_EQ(window->windowTitle(), u"結果一覧"_s);
  // Without a parent the window stands at its designed position on the screen.
  EXPECT_EQ(window->geometry(), QRect(98, 83, 272, 369));
  // From a main window: the designed offset from it (1470, 1245 against 915, 1620 twips).
  QWidget main;
  // In pixels the offset is 98 - 61 = 37 across and 83 - 108 = -25 down, so a main window at (100,
  // 150) puts this one at (137, 125).
  main.setGeometry(100, 150, 447, 351);
  EXPECT_EQ(Form3(shared, scripted.platform(), dir.path(), &main).geometry(),
            QRect(137, 125, 272, 369));
  EXPECT_EQ(window->palette().color(QPalette::Window), kGround);
  for (const Designed& d : labels) {
    SCOPED_TRACE(d.name);
    const auto* label = window->findChild<QLabel*>(QLatin1String(d.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->geometry(), d.place);
    EXPECT_EQ(label->text(), d.caption);
    EXPECT_EQ(label->font().family(), gothicFont(9).family());
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), d.points > 0 ? d.points : 9.0);
    // The mask leaves out the vertical flags, so the comparison depends on the horizontal
    // alignment alone.
    EXPECT_EQ(int(label->alignment() & Qt::AlignHorizontal_Mask),
              int(d.centred ? Qt::AlignHCenter : Qt::AlignLeft));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->palette().color(QPalette::Window), kGround);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), d.text);
  }

  const auto* back = window->findChild<QPushButton*>(u"Command1"_s);
  const auto* blank = window->findChild<QPushButton*>(u"Command2"_s);
  const auto* entry = window->findChild<QLineEdit*>(u"Text1"_s);
  ASSERT_TRUE(back && blank && entry);
  EXPECT_EQ(back->text(), u"戻る"_s);
  EXPECT_EQ(back->geometry(), QRect(216, 336, 49, 25));
  EXPECT_DOUBLE_EQ(back->font().pointSizeF(), 10.5);
  EXPECT_EQ(back->palette().color(QPalette::Button), kGround);
  EXPECT_EQ(blank->text(), u"初期化"_s);
  EXPECT_EQ(blank->geometry(), QRect(216, 8, 49, 25));
  EXPECT_EQ(entry->geometry(), QRect(104, 336, 105, 27));
  EXPECT_DOUBLE_EQ(entry->font().pointSizeF(), 13.5);
  EXPECT_EQ(entry->palette().color(QPalette::Base), QColor(128, 128, 255));
  EXPECT_TRUE(entry->text().isEmpty());

  const std::pair<const char*, int> lines[] = {{"Line2", 208}, {"Line1", 216}, {"Line3", 304}};
  for (const auto& [name, y] : lines) {
    const auto* line = window->findChild<QFrame*>(QLatin1String(name));
    ASSERT_NE(line, nullptr) << name;
    EXPECT_EQ(line->frameShape(), QFrame::HLine) << name;
    EXPECT_EQ(line->geometry(), QRect(8, y, 256, 1)) << name;
  }
}

// Element 0 of a row array is the pattern, and element k has to match it in font, alignment and
// ground, shifted down by 30k pixels. For example jyun_4 stands at 48 + 120 = 168.
TEST_F(Form3Test, RowsAreCopiesOfTheirFirstElementThirtyPixelsApart) {
  const auto window = load();
  struct Array {
    const char* name;
    int count;
    int top;
  };
  for (const Array& a : {Array{"jyun", 5, 48}, Array{"namae", 5, 48}, Array{"jikan", 5, 48},
                         Array{"jyun1", 3, 224}, Array{"jikan1", 3, 224}}) {
    const auto* first =
        window->findChild<QLabel*>(QStringLiteral("%1_0").arg(QLatin1String(a.name)));
    ASSERT_NE(first, nullptr) << a.name;
    EXPECT_EQ(first->y(), a.top) << a.name;
    for (int k = 1; k < a.count; ++k) {
      const QString name = QStringLiteral("%1_%2").arg(QLatin1String(a.name)).arg(k);
      const auto* row = window->findChild<QLabel*>(name);
      ASSERT_NE(row, nullptr) << name.toStdString();
      EXPECT_EQ(row->geometry(), first->geometry().translated(0, 30 * k)) << name.toStdString();
      EXPECT_EQ(row->font(), first->font()) << name.toStdString();
      EXPECT_EQ(row->alignment(), first->alignment()) << name.toStdString();
      EXPECT_EQ(row->palette().color(QPalette::Window), kGround) << name.toStdString();
      // The window has not been shown here, so isVisible would be false for all its labels.
      // isVisibleTo asks whether the label would appear once the window does.
      EXPECT_TRUE(row->isVisibleTo(window.get())) << name.toStdString();
    }
  }
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(labelText(*window, QStringLiteral("jyun_%1").arg(k)),
              u" "_s + QString::number(k + 1));
  // The copies count with a space and a half-width digit, unlike jyun1_0, whose designed caption
  // is the full-width １.
  EXPECT_EQ(labelText(*window, u"jyun1_1"_s), u" 2"_s);
  EXPECT_EQ(labelText(*window, u"jyun1_2"_s), u" 3"_s);
}

TEST_F(Form3Test, EachCategoryShowsItsOwnFiveRecords) {
  // Record r of this file is named "r" plus two digits and has the time 100 + r, so a label shows
  // directly which record it came from.
  writeBytes(path(), numberedFile());
  struct Case {
    std::int16_t kyu, jiku;
    QString level, axes;
    int firstRecord;
  };
  // A category owns five consecutive records, the three levels of the 1～8 numbering first and
  // those of the other numbering after them. Level 1 with jiku 5 is category 4, whose records
  // start at 5 * 4 + 1 = 21.
  const Case cases[] = {
      {0, 0, u"初級"_s, u"1～8"_s, 1},   {1, 0, u"中級"_s, u"1～8"_s, 6},
      {2, 0, u"上級"_s, u"1～8"_s, 11},  {0, 5, u"初級"_s, u"-4～3"_s, 16},
      {1, 5, u"中級"_s, u"-4～3"_s, 21}, {2, 5, u"上級"_s, u"-4～3"_s, 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstRecord);
    shared.kyu = c.kyu;
    shared.jiku = c.jiku;
    // The run bests are kept by category as well. Three different values show that the rows take
    // them from the right category and in order.
    shared.kojin[shared.category()] = {7, 8, 9};
    const auto window = load();
    EXPECT_EQ(labelText(*window, u"kyub"_s), c.level);
    EXPECT_EQ(labelText(*window, u"jikuhh"_s), c.axes);
    for (int k = 0; k < 5; ++k) {
      const int r = c.firstRecord + k;
      // Three characters and seven spaces make the ten of the name field: the label shows the
      // stored name with its padding, untrimmed.
      EXPECT_EQ(labelText(*window, QStringLiteral("namae_%1").arg(k)),
                QStringLiteral("r%1       ").arg(r, 2, 10, QChar(u'0')));
      EXPECT_EQ(labelText(*window, QStringLiteral("jikan_%1").arg(k)), timeQ(100 + r));
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(labelText(*window, QStringLiteral("jikan1_%1").arg(k)), timeQ(7 + k));
  }
}

TEST_F(Form3Test, APlainLookChangesNothingAndWritesNothing) {
  const auto window = load();
  EXPECT_EQ(QFileInfo(path()).size(), 0) << "a missing file is created empty";
  EXPECT_EQ(openHandles(path()), 1) << "held open while the window is loaded";
  EXPECT_EQ(labelText(*window, u"jikan9"_s), u"0:00:00"_s);
  EXPECT_FALSE(window->findChild<QLabel*>(u"Label6"_s)->isVisibleTo(window.get()));
  EXPECT_FALSE(nameEntry(*window).isVisibleTo(window.get()));
  // Leaving without a new time must neither show a box nor write the 30 empty records that a save
  // into an empty file would produce.
  window->show();
  press(*window, "Command1");
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(scripted.boxes.empty());
  EXPECT_EQ(QFileInfo(path()).size(), 0);
  // The window object still exists here, so it is the closing that gives the file up and not the
  // destructor.
  EXPECT_EQ(openHandles(path()), 0);
  // A fresh Module1 holds the starting run bests. With kiroku 0 there is no time to merge, so they
  // have to be unchanged.
  EXPECT_EQ(shared.kojin, Module1().kojin);
  EXPECT_EQ(shared.kiroku, 0);
}

TEST_F(Form3Test, JunniPlacesTheNewTimeAboveEqualTimesInBothLists) {
  struct Case {
    MergeCase merge;
    bool file;  // false: no file, five empty entries
  };
  // A file of zeros shows empty entries; every rule is also shown from a file, and
  // those on an empty list also with no file at all.
  std::vector<Case> cases = {{{"a 0 in the file reads as 3600",
                               {0, 0, 0, 0, 0},
                               kNoRunBests,
                               3600,
                               0,
                               kEmptyTimes,
                               kNoRunBests},
                              true}};
  // A rule that starts from an empty list is run twice, since a missing file and a file of empty
  // entries must lead to the same places and times.
  for (const MergeCase& rule : kMergeCases) {
    cases.push_back({rule, true});
    if (rule.times == kEmptyTimes) cases.push_back({rule, false});
  }
  for (const auto& [c, file] : cases) {
    SCOPED_TRACE(std::string(c.what) + (file ? "" : ", no file"));
    QFile::remove(path());
    if (file) {
      QByteArray image;
      // The image ends after the five records of category 0, so these cases also load a file
      // shorter than the full 360 bytes.
      for (int p = 0; p < 5; ++p) image += recordBytes("p" + QByteArray::number(p + 1), c.times[p]);
      writeBytes(path(), image);
    }
    // Loading merges the time into the run bests, so without a reset one case's result would
    // become the next one's starting point.
    shared = Module1();
    shared.kojin[0] = c.best;
    shared.kiroku = c.time;
    const auto window = load();

    // The run bests take the time during loading, before the window is shown or left.
    EXPECT_EQ(shared.kojin[0], c.bestAfter);
    EXPECT_EQ(labelText(*window, u"jikan9"_s), timeQ(c.time));
    int from = 0;  // the old entry shown in each row
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(labelText(*window, QStringLiteral("jikan_%1").arg(k)), timeQ(c.timesAfter[k])) << k;
      const QString old = file ? QStringLiteral("p%1        ").arg(from + 1) : kBlankName;
      EXPECT_EQ(labelText(*window, QStringLiteral("namae_%1").arg(k)),
                k == c.place ? u"ここです！"_s : old)
          << k;
      // The new row uses up no old entry. With the new time in place 1, rows 0 to 4 show p1,
      // ここです！, p2, p3 and p4, and p5 drops out.
      if (k != c.place) ++from;
    }
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(labelText(*window, QStringLiteral("jikan1_%1").arg(k)), timeQ(c.bestAfter[k]));
    // A negative place means the time did not enter the list. The request and the name box then
    // stay hidden.
    const bool asked = c.place >= 0;
    EXPECT_EQ(window->findChild<QLabel*>(u"Label6"_s)->isVisibleTo(window.get()), asked);
    EXPECT_EQ(nameEntry(*window).isVisibleTo(window.get()), asked);
    if (asked) {
      EXPECT_EQ(labelText(*window, u"Label6"_s), QStringLiteral(" %1").arg(c.place + 1) + kAskName);
    }
  }
}

// Category 0 holds the times 101 to 105, so 200 finds no place there, while the run bests, still
// at 3600, take it as their first.
TEST_F(Form3Test, ATimeOutsideTheListWritesTheListBackUnchanged) {
  writeBytes(path(), numberedFile());
  shared.kiroku = 200;
  const auto window = load();
  window->show();
  press(*window, "Command1");
  EXPECT_EQ(readBytes(path()), numberedFile());
  EXPECT_EQ(shared.kojin[0][0], 200);
  EXPECT_EQ(shared.kiroku, 0);
}

TEST_F(Form3Test, TheRowShowsTheNameWhileTypedAndTheFileKeepsTenBytesOfIt) {
  struct Case {
    const char* what;
    std::function<void(QLineEdit&)> type;
    QString row;        // namae_0 before 戻る
    QByteArray stored;  // name bytes of record 1
  };
  // A name can enter by paste, by an input method's commit and by key events. The filtering cases
  // use all three, so a character dropped on one way in but kept on another shows up.
  const Case cases[] = {
      {"Japanese through an input method",
       [](QLineEdit& e) {
         commitText(e, u"山田"_s);
         commitText(e, u"太郎"_s);
       },
       u"山田太郎"_s, sjis(u"山田太郎"_s)},
      {"longer than ten characters",
       [](QLineEdit& e) { QTest::keyClicks(&e, u"abcdefghijklmn"_s); }, u"abcdefghijklmn"_s,
       "abcdefghij"},
      {"control characters pasted, committed and typed",
       [](QLineEdit& e) {
         // Of this text "abcd" must remain. The commit then adds "ef" and "g", and the key event,
         // which carries a control character alone, adds nothing.
         QGuiApplication::clipboard()->setText(u"a\tb\nc\rd"_s);
         e.paste();
         // The literal is split because a hexadecimal escape takes in all hexadecimal digits after
         // it: "\x1b" directly followed by "e" would be read as one character, U+01BE.
         commitText(e,
                    u"\x1b"
                    "e\0f\x01"
                    "g\x7f"_s);
         QKeyEvent unit(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"\x1f"_s);
         QApplication::sendEvent(&e, &unit);
       },
       u"abcdefg"_s, "abcdefg"},
      {"C1 controls, bidirectional and zero-width characters pasted, committed and typed",
       [](QLineEdit& e) {
         QGuiApplication::clipboard()->setText(u"a\u0085b\u009fc\u202ed\u2066"_s);
         e.paste();
         commitText(e, u"\u200be\u200df\ufeff\u00ad"_s);
         // U+E0001 lies beyond the 16-bit range and arrives as two UTF-16 units, so a filter that
         // looked at single units would not recognise it.
         QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"\U000e0001g\u2069"_s);
         QApplication::sendEvent(&e, &typed);
       },
       u"abcdefg"_s, "abcdefg"},
      {"line and paragraph separators and blank-looking fillers pasted, committed and typed",
       [](QLineEdit& e) {
         QGuiApplication::clipboard()->setText(u"a\u2028b\u2029c\u3164d"_s);
         e.paste();
         commitText(e, u"\u115fe\u1160f\uffa0\u034f"_s);
         // U+E0100 is a surrogate pair too, here in one event with plain letters and the invisible
         // U+FE0F and U+180E. The g must survive between them.
         QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                         u"\ufe0fg\U000e0100\u180e"_s);
         QApplication::sendEvent(&e, &typed);
       },
       u"abcdefg"_s, "abcdefg"},
      {"nothing typed", [](QLineEdit&) {}, u"ここです！"_s, ""},
      {"typed and erased",
       [](QLineEdit& e) {
         // Once something has been typed the row follows the box, so erasing leaves it empty and
         // does not bring ここです！ back. The file gets an empty name both here and when nothing was
         // typed.
         QTest::keyClicks(&e, u"ab"_s);
         QTest::keyClick(&e, Qt::Key_Backspace);
         QTest::keyClick(&e, Qt::Key_Backspace);
       },
       QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path());
    // Set anew for each case because leaving resets it to 0. With no file the list is five times
    // of 3600, so 187 takes the first place and the name goes into record 1.
    shared.kiroku = 187;
    const auto window = load();
    window->show();
    EXPECT_EQ(labelText(*window, u"namae_0"_s), u"ここです！"_s);
    c.type(nameEntry(*window));
    // The row shows what was typed at its full length. The cut to ten bytes happens on the way to
    // the file: the 14 letters a to n are stored as a to j.
    EXPECT_EQ(labelText(*window, u"namae_0"_s), c.row);
    press(*window, "Command1");
    // The file did not exist before, so the save has to write all 30 records, not just the one
    // that was named.
    EXPECT_EQ(readBytes(path()).toHex(' '),
              emptyListWith(1, recordBytes(c.stored, 187)).toHex(' '));
    EXPECT_EQ(shared.kiroku, 0);
    EXPECT_EQ(openHandles(path()), 0);
  }
}

// A paste far longer than any name is cut short at once, and what is kept of it still
// shows in the row and reaches the file.
// A name too wide for its label is clipped at the edge; its letters are never drawn
// closer, as a designed caption's are, where they would overlap.
TEST_F(Form3Test, ATypedNameKeepsItsLetterSpacing) {
  // On an empty list this time takes the first place, so namae_0 is the row that follows the typed
  // name.
  shared.kiroku = 200;
  const auto w = load();
  auto* label = qobject_cast<DesignedLabel*>(w->findChild<QLabel*>(u"namae_0"_s));
  ASSERT_NE(label, nullptr);
  // The shortest run of full-width letters that a caption's fitting would draw closer.
  QString name = u"\uFF21"_s;  // Ａ
  // Grows the name letter by letter, Ａ, then ＡＢ, then ＡＢＣ, until the caption fitting answers with
  // a letter spacing other than 0. The length depends on the font, so it is searched for instead
  // of fixed.
  while (name.size() < 12 &&
         fittedFont(label->font(), name, label->contentsRect().width()).letterSpacing() == 0)
    name += QChar(static_cast<char16_t>(u'\uFF21' + name.size()));
  // Without a name that the fitting would tighten, the checks below would pass without showing
  // anything.
  ASSERT_LT(name.size(), 12) << "no name the fitting would draw closer";
  commitText(nameEntry(*w), name);
  ASSERT_EQ(label->text(), name);
  EXPECT_EQ(label->placedText().font.letterSpacing(), 0);
  // Typing reaches the new place's row alone, so the other name rows get the same text directly.
  for (int k = 1; k < kPlacesPerCategory; ++k) {
    auto* row = qobject_cast<DesignedLabel*>(w->findChild<QLabel*>(u"namae_%1"_s.arg(k)));
    ASSERT_NE(row, nullptr);
    row->setText(name);
    EXPECT_EQ(row->placedText().font.letterSpacing(), 0) << k;
  }
}

TEST_F(Form3Test, AHugePasteIsCutShortWithoutHoldingUpTheWindow) {
  shared.kiroku = 187;
  const auto window = load();
  window->show();
  // The tab and the line break have to be dropped even though the text is also cut, so the kept
  // part starts with 山田.
  QString huge = u"\t山田\n"_s;
  huge += QString(1024 * 1024, u'x');
  QGuiApplication::clipboard()->setText(huge);
  QElapsedTimer pasting;
  pasting.start();
  // The time limit below covers filtering, cutting and updating the row, which all happen inside
  // this call. Work that grew badly with the length of the mebibyte pasted would exceed it.
  nameEntry(*window).paste();
  EXPECT_LT(pasting.elapsed(), 2000);
  const QString typed = nameEntry(*window).text();
  // These are the first ten bytes of the name, 4 for 山田 and 6 for the letters. The box may hold
  // more than that, up to kNameEntryLength.
  EXPECT_TRUE(typed.startsWith(u"山田xxxxxx"_s)) << typed.left(40).toStdString();
  EXPECT_LE(typed.size(), kNameEntryLength);
  EXPECT_EQ(labelText(*window, u"namae_0"_s), typed);
  press(*window, "Command1");
  EXPECT_EQ(readBytes(path()).left(12).toHex(' '),
            recordBytes(sjis(u"山田xxxxxx"_s), 187).toHex(' '));
}

// The program ends with the window open, as when the session ends or the platform asks
// it to quit; a limit fails the case instead of hanging.
void endTheProgram() {
  // The limit is started before exec because exec returns only when the loop ends. An ordinary
  // quit makes it return 0, the limit makes it return 99.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  limit.start(5000);
  // Posted to run inside the loop, since a quit requested before exec has started would have no
  // effect.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
  EXPECT_EQ(QCoreApplication::exec(), 0);
}

// Every way the window is left that stores the typed name, the focus in the name entry.
const std::pair<const char*, std::function<void(Form3&)>> kWaysOfLeaving[] = {
    {"戻る", [](Form3& w) { press(w, "Command1"); }},
    {"Return", [](Form3& w) { QTest::keyClick(&nameEntry(w), Qt::Key_Return); }},
    {"keypad Enter", [](Form3& w) { QTest::keyClick(&nameEntry(w), Qt::Key_Enter); }},
    {"close box", [](Form3& w) { w.close(); }},
    // alt+F4 and the frame's close box as the window manager sends them
    {"window manager's close", [](Form3& w) { w.windowHandle()->close(); }},
    {"Escape", [](Form3& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    {"the program's end", [](Form3&) { endTheProgram(); }},
};

TEST_F(Form3Test, EnterCloseBoxAndEscapeEachDoWhatBackDoesOnce) {
  for (const auto& [what, leave] : kWaysOfLeaving) {
    SCOPED_TRACE(what);
    writeBytes(path(), numberedFile());
    // A time of 50 is better than the stored 101 to 105, so the new record is record 1 and the old
    // r01 becomes record 2, within the 24 bytes compared below.
    shared.kiroku = 50;
    const auto window = load();
    QSignalSpy finished(window.get(), &QDialog::finished);
    window->show();
    QTest::keyClicks(&nameEntry(*window), u"abc"_s);
    leave(*window);
    // Some ways of leaving merely start the save. Waiting here covers them all, and costs nothing
    // when the save is already done.
    finishSaving(*window);
    // One signal means the save and the closing did not run twice, as could happen if a key also
    // triggered a button.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readBytes(path()).left(24), recordBytes("abc", 50) + recordBytes("r01", 101));
    EXPECT_EQ(shared.kiroku, 0);
    EXPECT_EQ(openHandles(path()), 0) << "the next loading finds the file closed";
  }
}

TEST_F(Form3Test, TextStillBeingComposedIsStoredHoweverTheWindowIsLeft) {
  struct Case {
    const char* what;
    std::function<void(QLineEdit&)> type;
    QByteArray stored;  // name bytes of record 1
  };
  // Composed text is not part of QLineEdit::text(), so a window that stored just that would lose
  // it. In the last case 4 bytes of 山田 and 10 of たろうです are cut to ten, which leaves 山田たろう.
  const Case cases[] = {
      {"composed, then committed",
       [](QLineEdit& e) {
         composeText(e, u"やまだ"_s);
         commitText(e, u"山田"_s);
       },
       sjis(u"山田"_s)},
      {"still composed", [](QLineEdit& e) { composeText(e, u"たなか"_s); }, sjis(u"たなか"_s)},
      {"committed, then more composed past ten bytes",
       [](QLineEdit& e) {
         commitText(e, u"山田"_s);
         composeText(e, u"たろうです"_s);
       },
       sjis(u"山田たろう"_s)},
  };
  for (const auto& [way, leave] : kWaysOfLeaving)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way) + ", " + c.what);
      QFile::remove(path());
      shared.kiroku = 187;
      const auto window = load();
      window->show();
      // The name box has to hold the focus, as it does for a player in the middle of composing.
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
      c.type(nameEntry(*window));
      leave(*window);
      finishSaving(*window);
      EXPECT_FALSE(window->isVisible());
      const QByteArray saved = readBytes(path());
      EXPECT_EQ(saved.left(12).toHex(' ').toStdString(),
                recordBytes(c.stored, 187).toHex(' ').toStdString());
      EXPECT_EQ(saved.mid(12), repeated(recordBytes("", 3600), 29)) << "the other records";
    }
}

TEST_F(Form3Test, FocusStartsInTheNameEntryWhenItIsShownAndOnlyThreeControlsTakeIt) {
  // With a new time the name box is shown and gets the focus. With 0 it is hidden, and the focus
  // starts on 戻る instead.
  for (const std::int16_t kiroku : {std::int16_t{187}, std::int16_t{0}}) {
    SCOPED_TRACE(kiroku);
    QFile::remove(path());
    shared.kiroku = kiroku;
    const auto window = load();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString first = kiroku ? u"Text1"_s : u"Command1"_s;
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), first);

    QStringList chain;
    // The focus chain is a ring through all child widgets, so the walk ends when it is back at the
    // window. It goes by focus policy and not by visibility, which is why Text1 is found in both
    // rounds.
    for (QWidget* w = window->nextInFocusChain(); w != window.get(); w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) chain << w->objectName();
    EXPECT_EQ(chain, (QStringList{u"Text1"_s, u"Command1"_s, u"Command2"_s}));
    window->reject();
  }
}

TEST_F(Form3Test, BlankingConfirmedClearsAllSixCategoriesButNotTheRunBests) {
  writeBytes(path(), numberedFile());
  shared.kiroku = 50;
  const auto window = load();
  window->show();
  QTest::keyClicks(&nameEntry(*window), u"abc"_s);
  // No answer is scripted, and the platform then confirms the box. The name already typed is
  // discarded with the list: the file has to equal blankFile.
  press(*window, "Command2");
  ASSERT_EQ(scripted.boxes.size(), 1u);
  EXPECT_EQ(scripted.boxes[0].text, u"成績一覧の名前と時間を消去しますか？"_s);
  EXPECT_EQ(scripted.boxes[0].style, 289);
  EXPECT_EQ(scripted.boxes[0].title, u"確認"_s);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(readBytes(path()), blankFile());
  // The time entered the run bests at loading, and blanking the file leaves it there.
  EXPECT_EQ(shared.kojin[0], (std::array<std::int16_t, 3>{50, 3600, 3600}));
  EXPECT_EQ(shared.kiroku, 0);
  EXPECT_EQ(openHandles(path()), 0);
}

TEST_F(Form3Test, BlankingCancelledKeepsTheWindowSoTheNewTimeCanStillBeStored) {
  writeBytes(path(), numberedFile());
  shared.kiroku = 50;
  // Cancelling must leave the file, the pending time and the row as they were, because the player
  // can still type a name and store the time afterwards.
  scripted.answers = {kAnswerCancel};
  const auto window = load();
  QSignalSpy finished(window.get(), &QDialog::finished);
  window->show();
  press(*window, "Command2");
  EXPECT_EQ(scripted.boxes.size(), 1u);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(readBytes(path()), numberedFile());
  EXPECT_EQ(shared.kiroku, 50);
  EXPECT_EQ(labelText(*window, u"namae_0"_s), u"ここです！"_s);

  QTest::keyClicks(&nameEntry(*window), u"abc"_s);
  press(*window, "Command1");
  QByteArray expected = numberedFile();
  // The new record and the first 48 bytes, r01 to r04, make up the 60 bytes of category 0. Record
  // r05 drops out, and the other five categories keep their bytes.
  expected.replace(0, 60, recordBytes("abc", 50) + numberedFile().left(48));
  EXPECT_EQ(readBytes(path()), expected);
  EXPECT_EQ(shared.kiroku, 0);
}

TEST_F(Form3Test, AFileThatCannotBeOpenedIsReportedOnceAndShowsEmptyEntries) {
  struct Case {
    const char* what;
    bool directory;  // else a file nobody may read or write
    std::int16_t kiroku;
  };
  const Case cases[] = {
      {"a directory, a plain look", true, 0},
      {"a directory, a new time", true, 50},
      {"a file without permissions, a new time", false, 50},
  };
  const QByteArray stored = numberedFile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case may have left a directory or a plain file under this name, so both kinds
    // are removed.
    QDir(path()).removeRecursively();
    QFile::remove(path());
    if (c.directory) {
      ASSERT_TRUE(QDir(dir.path()).mkdir(u"zevko.rnk"_s));
    } else {
      writeBytes(path(), stored);
      ASSERT_TRUE(QFile::setPermissions(path(), {}));
      // So that the player may look inside.
      ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                        QFile::ExeOwner | QFile::ReadOther |
                                                        QFile::ExeOther));
    }
    shared = Module1();
    shared.kiroku = c.kiroku;
    shared.kojin[0] = {70, 80, 90};
    scripted.boxes.clear();
    {
      // Gives up the right to override file permissions until the end of this block. The block
      // ends before the checks below, which have to change the permissions back and read the file.
      const Unprivileged nobody;
      // If the rights could not be given up, the file would open after all and the case would test
      // nothing.
      if (!nobody.holdsBack()) GTEST_SKIP() << "root could not take another user's rights";
      const auto window = load();
      // The box appears during loading, before the window is shown.
      ASSERT_EQ(scripted.boxes.size(), 1u);
      const ShownBox box = scripted.boxes[0];
      EXPECT_EQ(box.style, 48);
      EXPECT_EQ(box.title, u"成績一覧"_s);
      const QStringList lines = box.text.split(u'\n');
      // Four lines: what failed, the path, the system's reason and what this means for the player.
      ASSERT_EQ(lines.size(), 4) << box.text.toStdString();
      EXPECT_EQ(lines[0] + u'\n', kOpenFailed);
      EXPECT_EQ(lines[1], path());
      EXPECT_FALSE(lines[2].isEmpty()) << "the reason";
      EXPECT_EQ(lines[3], u"今回は記録の保存も初期化もできません。"_s);
      for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(labelText(*window, QStringLiteral("namae_%1").arg(k)), kBlankName);
        EXPECT_EQ(labelText(*window, QStringLiteral("jikan_%1").arg(k)), u"1:00:00"_s);
      }
      // Nothing can be stored, so no name is asked for; the run bests still take the time.
      EXPECT_FALSE(nameEntry(*window).isVisibleTo(window.get()));
      EXPECT_FALSE(window->findChild<QLabel*>(u"Label6"_s)->isVisibleTo(window.get()));
      EXPECT_EQ(labelText(*window, u"jikan9"_s), timeQ(c.kiroku));
      // A new time of 50 goes ahead of 70 and pushes it to the second row. Without a new time 70
      // and 80 stay where they were.
      EXPECT_EQ(labelText(*window, u"jikan1_0"_s), timeQ(c.kiroku ? c.kiroku : 70));
      EXPECT_EQ(labelText(*window, u"jikan1_1"_s), timeQ(c.kiroku ? 70 : 80));
      window->show();
      press(*window, "Command1");
      EXPECT_EQ(scripted.boxes.size(), 1u) << "the box at loading said all there is";
      EXPECT_FALSE(window->isVisible());
    }
    EXPECT_EQ(shared.kiroku, 0);
    if (c.directory) {
      EXPECT_TRUE(QDir(path()).isEmpty());
    } else {
      QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
      EXPECT_EQ(readBytes(path()), stored);
    }
  }
}

TEST_F(Form3Test, ANewTimeThatCannotBeStoredIsReportedInOneBox) {
  // Both kinds of file exist but cannot take a saved list: each write to /dev/full fails for lack
  // of space, and a FIFO is not a file of records.
  const std::pair<const char*, std::function<void()>> files[] = {
      {"device without records", [this] { QFile::link(u"/dev/full"_s, path()); }},
      // Never read (that would wait for a writer) and never replaced by a regular file.
      {"FIFO", [this] { ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0644), 0); }},
  };
  if (!QFileInfo::exists(u"/dev/full"_s)) GTEST_SKIP() << "no /dev/full";
  for (const auto& [what, make] : files) {
    SCOPED_TRACE(what);
    QFile::remove(path());
    make();
    scripted.boxes.clear();
    shared.kiroku = 187;
    const auto window = load();
    // Loading such a file may show a box of its own, so the save's box is counted from here.
    const std::size_t atLoading = scripted.boxes.size();
    window->show();
    QTest::keyClicks(&nameEntry(*window), u"abc"_s);
    press(*window, "Command1");
    ASSERT_EQ(scripted.boxes.size(), atLoading + 1);
    const ShownBox box = scripted.boxes.back();
    EXPECT_EQ(box.style, 48);
    EXPECT_EQ(box.title, u"成績一覧"_s);
    EXPECT_TRUE(box.text.startsWith(kSaveFailed + path() + u'\n')) << box.text.toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(shared.kiroku, 0);
    // The failed save does not take the time back out of the run bests.
    EXPECT_EQ(shared.kojin[0][0], 187);
    // isFile follows links, so the link is excluded by name. A regular file standing here would
    // mean that the save had replaced the device link or the FIFO.
    EXPECT_FALSE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink())
        << "still what it was";
  }
}

// Another copy of the game saves while this window is open; 戻る stores this copy's
// time into the file as it is then, and says so when no place is left for it.
TEST_F(Form3Test, WhatAnotherCopySavedWhileTheWindowWasOpenStays) {
  // The other copy's 50 beats this copy's 187. One such record leaves second place free, while
  // five of them fill the category, and then 187 is pushed out and a box has to say so.
  const QByteArray better = recordBytes("other", 50);
  const QByteArray five = repeated(better, 5);
  const struct {
    const char* what;
    QByteArray meanwhile;  // category 0 as the other copy left it
    QByteArray stored;     // category 0 after 戻る
    bool told;
  } cases[] = {
      {"a better time", better + repeated(recordBytes("", 0), 4),
       better + recordBytes("me", 187) + repeated(recordBytes("", 3600), 3), false},
      {"five better times", five, five, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(path());
    scripted.boxes.clear();
    shared.kiroku = 187;
    const auto window = load();
    window->show();
    QTest::keyClicks(&nameEntry(*window), u"me"_s);
    EXPECT_EQ(labelText(*window, u"namae_0"_s), u"me"_s) << "the list as it was read";
    // Written behind the window's back, after it has read the list. A save built from the list in
    // memory would overwrite these records.
    writeBytes(path(), c.meanwhile + numberedFile().mid(60));
    press(*window, "Command1");
    // The zero times the other copy left come back as 3600, the form in which a save writes empty
    // entries. The other categories are unchanged.
    EXPECT_EQ(readBytes(path()).toHex(' '), (c.stored + numberedFile().mid(60)).toHex(' '));
    ASSERT_EQ(scripted.boxes.size(), std::size_t(c.told));
    if (c.told) {
      EXPECT_EQ(scripted.boxes[0].text,
                u"ほかに起動しているゲームで先に保存された記録が５位までを占めたため、"
                "今回の記録は成績一覧に入りませんでした。"_s);
      EXPECT_EQ(scripted.boxes[0].style, 48);
      EXPECT_EQ(scripted.boxes[0].title, u"成績一覧"_s);
    }
    EXPECT_FALSE(window->isVisible());
  }
}

// Another copy holds the folder's lock, for a while or for good. Meanwhile the window
// keeps running its events and painting, takes no second 戻る, shows no box and tells a
// screen reader that the save waits; it closes, or shows its one box, once the save is
// done or has waited its three seconds.
TEST_F(Form3Test, ASaveWaitingForTheLockKeepsTheWindowAliveAndEndsOnlyOnce) {
  const struct {
    const char* what;
    int heldMs;  // -1: never let go
  } cases[] = {{"let go after a while", 1500}, {"never let go", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(path(), numberedFile());
    scripted.boxes.clear();
    shared.kiroku = 50;
    const auto window = load();
    QSignalSpy finished(window.get(), &QDialog::finished);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const OpenFolder folder = openTrustedFolder(dir.path());
    // The lock is taken without waiting, and the check below makes sure of it. Otherwise the save
    // would run straight through.
    auto other = std::make_unique<FolderLock>(folder.fd, std::chrono::milliseconds(0));
    ASSERT_TRUE(other->held());
    // Released from within the event loop, so the lock is let go only if the waiting window keeps
    // that loop running.
    if (c.heldMs >= 0) QTimer::singleShot(c.heldMs, [&other] { other.reset(); });

    int ticks = 0, paints = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
      ++ticks;
      // Asks for a repaint with each tick, so the number of paints shows whether the window could
      // still draw.
      window->update();
    });
    tick.start(10);
    PaintCounter counted(*window, paints);
    QElapsedTimer waited;
    waited.start();
    QTest::mouseClick(window->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    const QString note = u"ほかに起動しているゲームの保存が終わるのを待っています。"_s;
    // The limit of 1200 ms ends before the lock is released at 1500 ms, so the description must
    // appear while the save is still waiting.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return QApplication::focusWidget() &&
                 QApplication::focusWidget()->accessibleDescription() == note;
        },
        1200))
        << "a screen reader is told";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(scripted.boxes.empty());
    // A second click, Escape and the close box all arrive during the wait. They must neither close
    // the window nor start another save, which the single finished signal confirms below.
    QTest::mouseClick(window->findChild<QPushButton*>(u"Command1"_s), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "nothing closes it before the save is done";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->saving(); }, 10000));
    const qint64 ms = waited.elapsed();
    tick.stop();

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(shared.kiroku, 0);
    // The loop ran all along: a 10 ms timer fired and the window painted.
    EXPECT_GT(ticks, ms / 10 / 3) << ms << " ms";
    EXPECT_GT(paints, ms / 10 / 3) << ms << " ms";
    if (c.heldMs < 0) {
      // Just under three seconds, to allow for timer inaccuracy. The upper bound catches a save
      // that goes on waiting.
      EXPECT_GE(ms, 2900);
      EXPECT_LT(ms, 10000);
      ASSERT_EQ(scripted.boxes.size(), 1u);
      EXPECT_EQ(scripted.boxes[0].text,
                kSaveFailed + path() + u"\nほかに起動しているゲームが保存を終えません。"_s);
      EXPECT_EQ(readBytes(path()), numberedFile());
    } else {
      EXPECT_GE(ms, c.heldMs - 20);
      // Ending before 2900 ms shows that the release of the lock let the save through and not the
      // end of the waiting time.
      EXPECT_LT(ms, 2900);
      EXPECT_TRUE(scripted.boxes.empty());
      // No name was typed, so the new first record has an empty name.
      EXPECT_EQ(readBytes(path()).left(24), recordBytes("", 50) + recordBytes("r01", 101));
    }
  }
}

TEST_F(Form3Test, BlankingAFileThatCannotBeWrittenIsReported) {
  if (!QFileInfo::exists(u"/dev/full"_s)) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(QFile::link(u"/dev/full"_s, path()));
  const auto window = load();
  window->show();
  press(*window, "Command2");
  // The first box is the question, which is confirmed, and the second reports the failed write.
  // Loading shows none in this case.
  ASSERT_EQ(scripted.boxes.size(), 2u);
  EXPECT_TRUE(scripted.boxes[1].text.startsWith(kSaveFailed))
      << scripted.boxes[1].text.toStdString();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(Form3Test, ANewTimeInAnotherCategoryGoesToItsOwnRecords) {
  writeBytes(path(), numberedFile());
  shared.kyu = 1;
  shared.jiku = 5;
  shared.kiroku = 122;  // category 4 holds 121..125: place 2, tied with record 22
  const auto window = load();
  // Times 121 to 125 are stored here. The new 122 comes after 121 and before the equal 122, which
  // gives place 2.
  EXPECT_EQ(labelText(*window, u"Label6"_s), u" 2"_s + kAskName);
  window->show();
  commitText(nameEntry(*window), u"ｶﾅ"_s);
  EXPECT_EQ(labelText(*window, u"namae_1"_s), u"ｶﾅ"_s);
  press(*window, "Command1");
  QByteArray expected = numberedFile();
  // Offset 12 * 21 = 252 is where record 22 starts. The new record goes there, records 22 to 24
  // move down one place, and record 25 drops out, so 48 bytes change.
  expected.replace(12 * 21, 48, recordBytes(sjis(u"ｶﾅ"_s), 122) + numberedFile().mid(12 * 21, 36));
  EXPECT_EQ(readBytes(path()).toHex(' '), expected.toHex(' '));
  EXPECT_EQ(shared.kojin[4][0], 122);
}

TEST_F(Form3Test, AFileThatCanOnlyBeReadShowsItsListAndStoresNothing) {
  struct Case {
    const char* what;
    std::int16_t kiroku;
    const char* button;
    QStringList boxes;  // the start of each box's text, in order
  };
  // A box appears at loading only if a time would be lost from the list. A time of 3000 has no
  // place there anyway, so nothing is reported, and blanking asks its question before the write
  // fails.
  const Case cases[] = {
      {"a new time that would enter the list", 50, "Command1", {kCannotWrite}},
      {"a time outside the list", 3000, "Command1", {}},
      {"blanking", 0, "Command2", {u"成績一覧の名前と時間を消去しますか？"_s, kSaveFailed}},
  };
  writeBytes(path(), numberedFile());
  QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  // The directory must stay readable and searchable for others, or the user whose rights are taken
  // below could not reach the file at all.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                        QFile::ExeGroup);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shared = Module1();
    shared.kiroku = c.kiroku;
    scripted.boxes.clear();
    // Declared before the window, so it is destroyed after it: the whole life of the window passes
    // without the extra rights.
    const Unprivileged nobody;
    if (!nobody.holdsBack()) GTEST_SKIP() << "root could not take another user's rights";
    const auto window = load();
    window->show();
    EXPECT_EQ(labelText(*window, u"namae_0"_s), u"r01       "_s);
    EXPECT_EQ(labelText(*window, u"jikan_0"_s), timeQ(101));
    // The list can be shown but not stored, so no name is asked for even when the time of 50 would
    // be first.
    EXPECT_FALSE(nameEntry(*window).isVisibleTo(window.get()));
    EXPECT_FALSE(window->findChild<QLabel*>(u"Label6"_s)->isVisibleTo(window.get()));
    press(*window, c.button);
    EXPECT_FALSE(window->isVisible());

    ASSERT_EQ(scripted.boxes.size(), std::size_t(c.boxes.size()));
    for (std::size_t b = 0; b < scripted.boxes.size(); ++b)
      EXPECT_TRUE(scripted.boxes[b].text.startsWith(c.boxes[int(b)]))
          << scripted.boxes[b].text.toStdString();
    if (!c.boxes.isEmpty() && c.boxes[0] == kCannotWrite) {
      const ShownBox& box = scripted.boxes[0];
      EXPECT_EQ(box.style, 48);
      EXPECT_EQ(box.title, u"成績一覧"_s);
      const QStringList lines = box.text.split(u'\n');
      ASSERT_EQ(lines.size(), 4) << box.text.toStdString();
      EXPECT_EQ(lines[1], path());
      EXPECT_FALSE(lines[2].isEmpty()) << "the reason";
      EXPECT_EQ(lines[3], u"今回の記録は保存できません。"_s);
    }
    EXPECT_EQ(readBytes(path()), numberedFile());
    EXPECT_EQ(shared.kiroku, 0);
    // With kiroku 0 there was nothing to merge, and the run best keeps its starting value of 3600.
    EXPECT_EQ(shared.kojin[0][0], c.kiroku ? c.kiroku : 3600)
        << "the run bests still take the time";
    EXPECT_EQ(openHandles(path()), 0);
  }
}

TEST_F(Form3Test, NamesNobodyTouchedKeepTheirBytesWhereverTheyMove) {
  // Bytes that decode to "?", control bytes, a zero-filled name, and the NEC-selected
  // codes ED40 and EEA0, whose text code page 932 writes as FA5C and FBBC.
  const QByteArray odd[] = {
      QByteArray("\x81 lone\x82", 7),
      QByteArray("\xED\x40\xEE\xA0", 4),
      QByteArray("\x1A\x7F\x80\xA0", 4),
      QByteArray("\xFD\xFE\xFF"
                 "ab",
                 5),
      QByteArray(10, '\0'),
      QByteArray("x\x00y\x00", 4),
  };
  QByteArray image;
  // Six names spread over 30 records give each category five of them, starting at a different one
  // each time. The largest time, 100 * 30 = 3000, fits the 16-bit field.
  for (int r = 1; r <= 30; ++r)
    image += recordBytes(odd[r % std::size(odd)], static_cast<std::int16_t>(100 * r));
  writeBytes(path(), image);
  shared.kiroku = 150;  // place 2 of category 0
  const auto window = load();
  window->show();
  QTest::keyClicks(&nameEntry(*window), u"abc"_s);
  press(*window, "Command1");
  const QByteArray saved = readBytes(path());
  // Raw bytes are compared because decoding a name and encoding it again would change some of
  // these. Records that move or stay have to be copied as they are.
  EXPECT_EQ(saved.left(12), image.left(12));
  EXPECT_EQ(saved.mid(12, 12), recordBytes("abc", 150));
  // The old records 2 to 4 now fill places 3 to 5, and the old record 5 has dropped out of the
  // category.
  EXPECT_EQ(saved.mid(24, 36).toHex(' '), image.mid(12, 36).toHex(' '))
      << "records 2 to 4 moved down";
  EXPECT_EQ(saved.mid(60).toHex(' '), image.mid(60).toHex(' ')) << "records 6 to 30";
}

}  // namespace
}  // namespace tavrelo::testing
