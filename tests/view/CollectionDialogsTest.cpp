// The dialogs of game collections: going to an entry, the game information, the conversion name.
#include "tests/support/TestPorts.h"
#include "view/CConvertDialog.h"
#include "view/CGameInfoDialog.h"
#include "view/CGoToGameDialog.h"
#include "view/CollectionCursor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quendric::test {
namespace {

// Runs answer with the next modal widget of type Widget once it is open, as the user does.
template <class Widget>
std::shared_ptr<bool> WhenModalOpens(std::function<void(Widget&)> answer) {
    // Shared between the caller and the timer's function, which goes on living after this function
    // has returned. Call this before the dialog opens: exec() blocks the test, and the timer then
    // fires inside the dialog's own event loop.
    auto done = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, done, answer] {
        auto* widget = qobject_cast<Widget*>(QApplication::activeModalWidget());
        // With no modal widget, or one of another type, the timer keeps polling; the flag stays
        // false until the right one is found.
        if (widget == nullptr) return;
        // Stopped before the answer runs, since the answer may start an event loop of its own, in
        // which a further tick would answer a second time. The timer is inside its own signal
        // here, so it is deleted later and not at once.
        poll->stop();
        poll->deleteLater();
        *done = true;
        answer(*widget);
    });
    poll->start();
    return done;
}

// Keyboard focus belongs to the active window only, so tests that check focus or type into a
// visible dialog go through here. A failed ASSERT leaves just this helper; the calling test
// carries on with its failure recorded.
void ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// ---- the index of Go to PGN game

TEST(CollectionCursor, OpensOnAValidEntryAndStopsAtBothEnds) {
    struct Case {
        int count;
        int start;
        const char* steps;  // F first, L last, N next, P previous
        int expected;
    };
    // A start outside the range goes to the nearest end: -1 to 0, 7 to 4. Steps beyond an end are
    // not remembered, so NNP from 4 gives 3 and PPN from 0 gives 1. With no entries, or a negative
    // count, the index is -1 whatever is pressed.
    const Case cases[] = {
        {5, -1, "", 0},   {5, 7, "", 4},    {5, 2, "", 2},    {5, 4, "N", 4},   {5, 4, "NNP", 3},
        {5, 0, "P", 0},   {5, 0, "PPN", 1}, {5, 2, "L", 4},   {5, 2, "F", 0},   {5, 2, "LNF", 0},
        {1, 0, "NPLF", 0}, {0, 3, "", -1},  {0, 0, "FLNP", -1}, {-2, 0, "N", -1},
    };
    for (const Case& c : cases) {
        CollectionCursor cursor(c.count, c.start);
        for (const char* step = c.steps; *step != '\0'; ++step) {
            if (*step == 'F') cursor.First();
            if (*step == 'L') cursor.Last();
            if (*step == 'N') cursor.Next();
            if (*step == 'P') cursor.Prev();
        }
        EXPECT_EQ(cursor.Index(), c.expected) << c.count << " entries from " << c.start << " by " << c.steps;
    }
}

TEST(CollectionCursor, NumbersOutsideOneToCountChangeNothing) {
    CollectionCursor cursor(3, 1);
    // All cases use the one cursor, so their order matters: 3 moves it to index 2, the four
    // refused numbers must leave it there, and 1 and 2 then move it to 0 and 1. Numbers count from
    // one, indexes from zero. The largest one does not fit in 32 bits.
    const std::pair<long long, int> cases[] = {{3, 2}, {0, 2}, {4, 2}, {-1, 2}, {1LL << 40, 2}, {1, 0}, {2, 1}};
    for (const auto& [number, expected] : cases) {
        EXPECT_EQ(cursor.GoToNumber(number), number >= 1 && number <= 3) << number;
        EXPECT_EQ(cursor.Index(), expected) << number;
    }
}

// ---- Go to PGN game

// A dialog over three entries that records which entries it asked for.
struct GoToFixture {
    // The dialog's source function holds a pointer to this fixture, so a fixture must not be
    // copied or moved.
    explicit GoToFixture(int current, int count = 3)
        : dialog([this](int i) { return Entry(i); }, count, current) {
        dialog.SetPrompts(prompts);
    }
    std::string Entry(int i) {
        // Noted before the lookup, which throws for an index outside the entries, so a wrong
        // request is on record as well.
        asked.push_back(i);
        return entries.at(static_cast<std::size_t>(i));
    }
    std::string Shown() const { return dialog.EntryView()->toPlainText().toStdString(); }
    std::string Number() const { return dialog.NumberEdit()->text().toStdString(); }

    // One plain game, one with markup in a tag, and a bare FEN line; the line ends are those of a
    // file, CR LF.
    std::vector<std::string> entries{"[Event \"One\"]\r\n1. e4 e5 1-0\r\n", "[Event \"<b>Two</b>\"]\r\n1. d4 0-1\r\n",
                                     "8/8/8/8/8/8/8/K6k w - - 0 1\r\n"};
    std::vector<int> asked;
    ScriptedPrompts prompts;
    // Declared last, so that the entries, the record and the prompts already exist when the dialog
    // first asks for an entry, and still exist while it is destroyed.
    CGoToGameDialog dialog;
};

TEST(GoToGameDialog, ShowsItsTextsAndOpensOnTheCurrentEntryWithinRange) {
    // The current index and the one shown: -1 opens on the first entry, 3 and 99 on the last of
    // three.
    for (const auto& [current, expected] : {std::pair{1, 1}, {-1, 0}, {3, 2}, {99, 2}}) {
        GoToFixture f(current);
        EXPECT_EQ(f.dialog.ShownIndex(), expected) << current;
        EXPECT_EQ(f.Number(), std::to_string(expected + 1)) << current;
        // The text widget gives its lines back with a bare LF, so the CR LF of the entry has to be
        // converted before comparing.
        EXPECT_EQ(f.dialog.EntryView()->toPlainText(),
                  QString::fromStdString(f.entries[static_cast<std::size_t>(expected)]).replace("\r\n", "\n"))
            << current;
    }
    GoToFixture f(1);
    EXPECT_EQ(f.dialog.windowTitle(), "Go to PGN game");
    EXPECT_TRUE(f.dialog.EntryView()->isReadOnly());
    EXPECT_EQ(f.Shown(), "[Event \"<b>Two</b>\"]\n1. d4 0-1\n") << "markup in a file is shown as it is";
    EXPECT_EQ(f.dialog.CountLabel()->text(), "of 3");
    const std::vector<QString> buttons = {f.dialog.FirstButton()->text(), f.dialog.PrevButton()->text(),
                                          f.dialog.NextButton()->text(),  f.dialog.LastButton()->text(),
                                          f.dialog.GoButton()->text(),    f.dialog.OkButton()->text(),
                                          f.dialog.CancelButton()->text()};
    EXPECT_EQ(buttons, (std::vector<QString>{"<<", "<", ">", ">>", "Go", "OK", "Cancel"}));
    // Stays false when there is no label Game at all, so a missing label fails as well as an
    // untied one.
    bool tied = false;
    for (QLabel* label : f.dialog.findChildren<QLabel*>()) {
        if (label->text() == "Game") tied = label->buddy() == f.dialog.NumberEdit();
    }
    EXPECT_TRUE(tied) << "the label Game names the number field";
}

// Today's files are UTF-8, older ones Latin-1: each entry is shown as its file meant it.
TEST(GoToGameDialog, ShowsUtf8AndLatin1TextAsWritten) {
    // The second entry's E9 is followed by a plain r, which is not valid UTF-8, so it can only be
    // read as Latin-1. The third entry's C3 A1 is valid UTF-8 for one letter; read as Latin-1 it
    // would show two. One dialog shows all three, so the choice has to be made for each entry, not
    // once for the collection.
    const std::vector<std::pair<std::string, QString>> entries = {
        {"[Event \"\xE2\x96\xB6\xE2\x96\xB7 INTRODUCTION\"]\r\n*\r\n", QString::fromUtf8("[Event \"\u25B6\u25B7 INTRODUCTION\"]\n*\n")},
        {"[White \"J\xE9r\xF4me\"]\r\n*\r\n", QString::fromUtf8("[White \"J\u00E9r\u00F4me\"]\n*\n")},
        {"[White \"Polg\xC3\xA1r\"]\r\n*\r\n", QString::fromUtf8("[White \"Polg\u00E1r\"]\n*\n")},
    };
    CGoToGameDialog dialog([&](int i) { return entries.at(static_cast<std::size_t>(i)).first; }, 3, 0);
    for (const auto& [bytes, shown] : entries) {
        EXPECT_EQ(dialog.EntryView()->toPlainText(), shown) << bytes;
        // The last click is made on the last entry, where it changes nothing.
        dialog.NextButton()->click();
    }
}

TEST(GoToGameDialog, ButtonsStepThroughTheEntriesAndStopAtBothEnds) {
    GoToFixture f(1);
    struct Step {
        QPushButton* button;
        int expected;
    };
    // One dialog goes through all the steps, each starting where the one before it ended: from 1
    // to 2, held at 2 twice, to 0, held there, then 1, 2 and 1.
    const Step steps[] = {
        {f.dialog.NextButton(), 2}, {f.dialog.NextButton(), 2}, {f.dialog.LastButton(), 2}, {f.dialog.FirstButton(), 0},
        {f.dialog.PrevButton(), 0}, {f.dialog.NextButton(), 1}, {f.dialog.LastButton(), 2}, {f.dialog.PrevButton(), 1},
    };
    for (const Step& step : steps) {
        step.button->click();
        EXPECT_EQ(f.dialog.ShownIndex(), step.expected) << step.button->text().toStdString();
        EXPECT_EQ(f.Number(), std::to_string(step.expected + 1));
        EXPECT_EQ(f.Shown(), QString::fromStdString(f.entries[static_cast<std::size_t>(step.expected)])
                                 .replace("\r\n", "\n")
                                 .toStdString());
    }
    // Stopping at an end must also mean that the source is never asked for entry -1 or 3.
    for (int i : f.asked) EXPECT_TRUE(i >= 0 && i < 3) << "asked for entry " << i;
}

TEST(GoToGameDialog, KeysStepFromTheTextAndTheButtonsButEditInTheNumberField) {
    GoToFixture f(1);
    ShowActive(f.dialog);
    EXPECT_TRUE(f.dialog.EntryView()->hasFocus()) << "the keys work as soon as the dialog opens";
    struct Case {
        QWidget* focus;
        Qt::Key key;
        int expected;
    };
    // Again a chain on one dialog, from index 1. The last four cases press the keys on buttons,
    // where Qt itself would use the arrow keys to move the focus. The chain ends on index 1, which
    // the check after the number field relies on.
    const Case cases[] = {
        {f.dialog.EntryView(), Qt::Key_Right, 2},  {f.dialog.EntryView(), Qt::Key_Right, 2},
        {f.dialog.EntryView(), Qt::Key_Home, 0},   {f.dialog.EntryView(), Qt::Key_Left, 0},
        {f.dialog.EntryView(), Qt::Key_End, 2},    {f.dialog.EntryView(), Qt::Key_Left, 1},
        {f.dialog.NextButton(), Qt::Key_Left, 0},  {f.dialog.OkButton(), Qt::Key_End, 2},
        {f.dialog.GoButton(), Qt::Key_Home, 0},    {f.dialog.CancelButton(), Qt::Key_Right, 1},
    };
    for (const Case& c : cases) {
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key);
        EXPECT_EQ(f.dialog.ShownIndex(), c.expected) << c.focus->metaObject()->className() << " key " << c.key;
        EXPECT_EQ(f.Number(), std::to_string(c.expected + 1));
    }

    QLineEdit* number = f.dialog.NumberEdit();
    number->setFocus();
    // Two digits, so that each key has a cursor position to change: 2, then 1 by Left, 0 by Home,
    // 2 by End, where Right has nowhere left to go.
    number->setText("23");
    number->setCursorPosition(2);
    QTest::keyClick(number, Qt::Key_Left);
    EXPECT_EQ(number->cursorPosition(), 1);
    QTest::keyClick(number, Qt::Key_Home);
    EXPECT_EQ(number->cursorPosition(), 0);
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClick(number, Qt::Key_Right);
    EXPECT_EQ(number->cursorPosition(), 2);
    // Had the dialog taken these keys too, End and Right would have left it on index 2.
    EXPECT_EQ(f.dialog.ShownIndex(), 1) << "keys in the number field edit it only";
}

TEST(GoToGameDialog, GoShowsANumberFromOneToTheCountAndRefusesText) {
    struct Case {
        const char* typed;
        int expected;  // from entry 2 (index 1)
        bool message;
    };
    // An integer outside 1 to 3 is passed over without a message; only what cannot be read as an
    // integer brings one. Spaces around the number do no harm. The twenty nines are too large even
    // for 64 bits and so count as text.
    const Case cases[] = {
        {"3", 2, false},   {"1", 0, false},   {" 3 ", 2, false}, {"0", 1, false},  {"4", 1, false},
        {"-1", 1, false},  {"x", 1, true},    {"", 1, true},     {"2.5", 1, true}, {"99999999999999999999", 1, true},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so that an ignored number can be told by the index still
        // being 1.
        GoToFixture f(1);
        f.dialog.NumberEdit()->setText(c.typed);
        f.dialog.GoButton()->click();
        EXPECT_EQ(f.dialog.ShownIndex(), c.expected) << '"' << c.typed << '"';
        EXPECT_EQ(f.prompts.messages, c.message ? std::vector<std::string>{"Please enter an integer."}
                                                : std::vector<std::string>{})
            << '"' << c.typed << '"';
    }
}

TEST(GoToGameDialog, EnterInTheNumberFieldGoesWithoutClosing) {
    GoToFixture f(0);
    ShowActive(f.dialog);
    QLineEdit* number = f.dialog.NumberEdit();
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, "3");
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(f.dialog.ShownIndex(), 2);
    // Return in a line edit normally reaches a dialog's default button as well; here it must not
    // close the dialog, and nothing counts as chosen before OK.
    EXPECT_TRUE(f.dialog.isVisible());
    EXPECT_EQ(f.dialog.ChosenIndex(), -1);
}

TEST(GoToGameDialog, OkConfirmsTheEntryShownNotANumberTypedWithoutGo) {
    struct Case {
        const char* name;
        // Run by the timer while exec() is waiting, and it has to close the dialog, or exec()
        // would never return.
        std::function<void(CGoToGameDialog&)> user;
        int result;
        int chosen;
    };
    // In the first case 3 is typed but Go is not pressed, so entry 0 is confirmed. In the third, >
    // shows index 1, 9 is refused, and OK confirms index 1. Both ways of rejecting give -1, even
    // after >> has shown another entry.
    const Case cases[] = {
        {"typed, OK", [](CGoToGameDialog& d) { QTest::keyClicks(d.NumberEdit(), "3"); d.OkButton()->click(); },
         QDialog::Accepted, 0},
        {"typed, Go, OK",
         [](CGoToGameDialog& d) {
             d.NumberEdit()->setText("3");
             d.GoButton()->click();
             d.OkButton()->click();
         },
         QDialog::Accepted, 2},
        {">, Go with 9, OK",
         [](CGoToGameDialog& d) {
             d.NextButton()->click();
             d.NumberEdit()->setText("9");
             d.GoButton()->click();
             d.OkButton()->click();
         },
         QDialog::Accepted, 1},
        {">>, Cancel", [](CGoToGameDialog& d) { d.LastButton()->click(); d.CancelButton()->click(); }, QDialog::Rejected,
         -1},
        {"Escape", [](CGoToGameDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected, -1},
    };
    for (const Case& c : cases) {
        GoToFixture f(0);
        // Makes the typed 3 replace the 1 already in the field instead of joining it to a
        // two-digit number.
        f.dialog.NumberEdit()->selectAll();
        const auto done = WhenModalOpens<CGoToGameDialog>(c.user);
        EXPECT_EQ(f.dialog.exec(), c.result) << c.name;
        EXPECT_TRUE(*done) << c.name;
        EXPECT_EQ(f.dialog.ChosenIndex(), c.chosen) << c.name;
    }
}

TEST(GoToGameDialog, WithoutPromptsTheMessageIsAMessageBoxOverTheDialog) {
    // SetPrompts is not called here, which is what makes the dialog put up a message box of its
    // own.
    CGoToGameDialog dialog([](int) { return std::string("1. e4 *\r\n"); }, 2, 0);
    ShowActive(dialog);
    QString text;
    // Has to be set up before the click on Go, which does not return until the box is closed.
    const auto dismissed = WhenModalOpens<QMessageBox>([&text](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    dialog.NumberEdit()->setText("two");
    dialog.GoButton()->click();
    EXPECT_TRUE(*dismissed);
    EXPECT_EQ(text, "Please enter an integer.");
    EXPECT_EQ(dialog.ShownIndex(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(GoToGameDialog, AnEmptyCollectionAsksForNoEntryAndCannotBeConfirmed) {
    // A count of 0, although the fixture still holds three entries: a stray request would be
    // answered without an error, and only the record in asked gives it away.
    GoToFixture f(0, 0);
    f.dialog.LastButton()->click();
    f.dialog.NextButton()->click();
    f.dialog.NumberEdit()->setText("1");
    f.dialog.GoButton()->click();
    EXPECT_TRUE(f.asked.empty());
    EXPECT_EQ(f.dialog.ShownIndex(), -1);
    EXPECT_EQ(f.dialog.CountLabel()->text(), "of 0");
    EXPECT_FALSE(f.dialog.OkButton()->isEnabled());
}

// ---- Game Information

GameTags SampleTags() {
    // Filled by position in the order of GameTags::At, which need not be the order of the form.
    // The values include quotes, commas and a Latin-1 byte, FC in the Site, to show that nothing
    // is altered on the way through the fields.
    GameTags tags;
    const char* values[kGameTagCount] = {"Open \"A\"", "Z\xFCrich", "2024.05.01", "3", "Anders, Kim", "Berg, Lea",
                                         "1-0",        "8/8/8/8/8/8/8/K6k w - - 0 1", "B12", "57", "2310", "2405",
                                         "2024.04.29"};
    for (std::size_t i = 0; i < kGameTagCount; ++i) tags[GameTags::At(i)] = values[i];
    return tags;
}

TEST(GameInfoDialog, ThirteenLabelledFieldsInTheFormOrderShowTheTags) {
    const GameTags tags = SampleTags();
    CGameInfoDialog dialog(tags);
    EXPECT_EQ(dialog.windowTitle(), "Game Information");
    const std::pair<const char*, GameTag> order[] = {
        {"Event", GameTag::Event}, {"Site", GameTag::Site},         {"Date", GameTag::Date},
        {"Round", GameTag::Round}, {"White", GameTag::White},       {"Black", GameTag::Black},
        {"Result", GameTag::Result}, {"FEN", GameTag::Fen},         {"WhiteElo", GameTag::WhiteElo},
        {"BlackElo", GameTag::BlackElo}, {"ECO", GameTag::Eco},     {"PlyCount", GameTag::PlyCount},
        {"EventDate", GameTag::EventDate},
    };
    // Shown first, because the layout gives the fields their places only then, and the heights are
    // compared below.
    dialog.show();
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // Asserted, since the loop takes a label by index for each of the thirteen names.
    ASSERT_EQ(labels.size(), 13);
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const auto& [name, tag] = order[i];
        QLabel* label = labels[static_cast<qsizetype>(i)];
        EXPECT_EQ(label->text(), name);
        EXPECT_EQ(label->buddy(), dialog.Field(tag)) << name;
        // The tags hold Latin-1 bytes, so the field's text is turned back to Latin-1: as UTF-8 the
        // FC of the Site would come out as two bytes.
        EXPECT_EQ(dialog.Field(tag)->text().toLatin1().toStdString(), tags[tag]) << name;
        // The form shows them top to bottom in this order.
        if (i > 0) { EXPECT_GT(dialog.Field(tag)->y(), dialog.Field(order[i - 1].second)->y()) << name; }
    }
    EXPECT_EQ(dialog.OkButton()->text(), "OK");
    EXPECT_EQ(dialog.CancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog.Tags(), tags) << "unchanged fields give the tags back exactly";
}

TEST(GameInfoDialog, OkGivesTheEditedValuesCancelRejects) {
    // Tags the form does not show come back as they were, in their order.
    GameTags sample = SampleTags();
    // Neither of these two tags has a field, so the dialog has to carry them along itself.
    sample.Set("TimeControl", "180+2");
    sample.Set("Termination", "Normal");
    GameTags expected = sample;
    expected[GameTag::White] = "Anders, Kim J\xE9r\xF4me";
    expected[GameTag::Eco] = "";
    expected[GameTag::Result] = "1/2-1/2";
    // The same edits are made both times; after Cancel only the result of exec() is checked, not
    // the tags.
    for (const bool ok : {true, false}) {
        CGameInfoDialog dialog(sample);
        const auto done = WhenModalOpens<CGameInfoDialog>([ok](CGameInfoDialog& d) {
            d.Field(GameTag::White)->setFocus();
            // Puts the cursor at the end without selecting, so that the typed letters are added to
            // the name and do not replace it.
            d.Field(GameTag::White)->end(false);
            QTest::keyClicks(d.Field(GameTag::White), " J");
            d.Field(GameTag::White)->insert(QString::fromLatin1("\xE9r\xF4me"));  // beyond what QTest can type
            d.Field(GameTag::Eco)->clear();
            d.Field(GameTag::Result)->setText("1/2-1/2");
            (ok ? d.OkButton() : d.CancelButton())->click();
        });
        EXPECT_EQ(dialog.exec(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_TRUE(*done);
        if (ok) {
            EXPECT_EQ(dialog.Tags(), expected);
            // The order in which the tags were read is compared separately from their values.
            EXPECT_EQ(dialog.Tags().ReadOrder(), expected.ReadOrder());
        }
    }
    GameTags empty;
    // Thirteen empty fields must not turn into tags that were not there.
    EXPECT_EQ(CGameInfoDialog(empty).Tags(), empty);
}

// ---- Convert PGN, FEN and EPD

struct ConvertFixture {
    ConvertFixture()
        : dialog([this](std::string& path) {
              ++browsed;
              // An empty list is the user's Cancel, and path is then left alone. An empty string
              // in the list is something else: a choice of an empty path. Each click on Browse
              // uses up one choice from the front.
              if (chosen.empty()) return false;
              path = chosen.front();
              chosen.pop_front();
              return true;
          }) {
        dialog.SetPrompts(prompts);
    }
    std::string Field() const { return dialog.NameEdit()->text().toStdString(); }

    std::deque<std::string> chosen;  // Cancel when empty
    int browsed = 0;
    ScriptedPrompts prompts;
    CConvertDialog dialog;
};

TEST(ConvertDialog, ShowsItsTextsAndTiesTheLabelToAFieldOf255Characters) {
    ConvertFixture f;
    EXPECT_EQ(f.dialog.windowTitle(), "Convert PGN, FEN and EPD");
    std::vector<QString> labels;
    for (QLabel* label : f.dialog.findChildren<QLabel*>()) {
        labels.push_back(label->text());
        if (label->text() == "File name") {
            EXPECT_EQ(label->buddy(), f.dialog.NameEdit());
        }
    }
    // Compared letter by letter, so the spelling on the form and the one here have to change
    // together.
    EXPECT_EQ(labels, (std::vector<QString>{"File name", "Note: Enter PGN/EPD/FEN as file extention"}));
    EXPECT_EQ(f.dialog.BrowseButton()->text(), "Browse");
    EXPECT_EQ(f.dialog.ConvertButton()->text(), "Convert");
    EXPECT_EQ(f.dialog.CancelButton()->text(), "Cancel");

    ShowActive(f.dialog);
    f.dialog.NameEdit()->setFocus();
    QTest::keyClicks(f.dialog.NameEdit(), QString(300, 'a'));
    EXPECT_EQ(f.dialog.NameEdit()->text(), QString(255, 'a')) << "typing stops at 255 characters";
}

TEST(ConvertDialog, BrowsePutsOnlyTheSixExtensionsIntoTheField) {
    struct Case {
        std::string chosen;
        bool taken;
    };
    // Each extension counts all in lower or all in upper case, so Pgn is refused. It has to be the
    // very end of the path, after a dot: pgn.bak, a bare pgn and a folder named d.pgn do not
    // count.
    const Case cases[] = {
        {"/tmp/games.pgn", true}, {"/tmp/games.PGN", true}, {"/tmp/pos.fen", true},   {"/tmp/pos.FEN", true},
        {"/tmp/pos.epd", true},   {"/tmp/pos.EPD", true},   {"/tmp/games.Pgn", false}, {"/tmp/games.txt", false},
        {"/tmp/gamespgn", false}, {"/tmp/g.pgn.bak", false}, {"/tmp/games.pgnx", false}, {"pgn", false},
        {"/tmp/d.pgn/x", false},  {"", false},
    };
    for (const Case& c : cases) {
        ConvertFixture f;
        // A valid name stands in the field beforehand, to show that a refused choice leaves it as
        // it was.
        f.dialog.NameEdit()->setText("/tmp/before.fen");
        f.chosen = {c.chosen};
        f.dialog.BrowseButton()->click();
        EXPECT_EQ(f.Field(), c.taken ? c.chosen : "/tmp/before.fen") << c.chosen;
        EXPECT_EQ(f.prompts.messages, c.taken ? std::vector<std::string>{} : std::vector<std::string>{"Enter proper extention"})
            << c.chosen;
    }
    // Cancel in the file dialog changes nothing and brings no message, whereas the empty path in
    // the last case above does bring one.
    ConvertFixture cancelled;
    cancelled.dialog.NameEdit()->setText("kept.pgn");
    cancelled.dialog.BrowseButton()->click();
    EXPECT_EQ(cancelled.browsed, 1);
    EXPECT_EQ(cancelled.Field(), "kept.pgn");
    EXPECT_TRUE(cancelled.prompts.messages.empty());
}

TEST(ConvertDialog, BrowseTakesA255CharacterPathButRefusesALongerOne) {
    // 5 + 244 + 1 characters. With a.pgn the path has 255 and just fits; with ab.pgn it has 256.
    const std::string dir = "/tmp/" + std::string(244, 'd') + "/";  // 250 characters
    ConvertFixture f;
    ASSERT_EQ((dir + "a.pgn").size(), 255u);
    f.chosen = {dir + "ab.pgn", dir + "a.pgn"};
    f.dialog.BrowseButton()->click();
    // Cut to the field's 255 characters, the path would have ended in ab.pg.
    EXPECT_EQ(f.Field(), "") << "a cut path would name another file";
    EXPECT_EQ(f.prompts.messages, std::vector<std::string>{"Please enter no more than 255 characters."});
    f.dialog.BrowseButton()->click();
    EXPECT_EQ(f.Field(), dir + "a.pgn");
    f.dialog.ConvertButton()->click();
    // The dialog was never run by exec(); result() holds the outcome of accepting it all the same.
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog.FileName(), dir + "a.pgn");
}

TEST(ConvertDialog, ConvertChecksTheNameAsItStandsNow) {
    struct Case {
        const char* name;
        std::string browse;  // chosen first, when not empty
        std::string typed;   // then typed over the field, when not empty
        bool accepted;
    };
    // The name is judged when Convert is pressed, so a good choice by Browse does not cover a bad
    // name typed over it, and a name typed without Browse is just as good. A trailing space is
    // part of the name and spoils the extension.
    const Case cases[] = {
        {"browsed", "/tmp/out.epd", "", true},
        {"typed by hand", "", "out.fen", true},
        {"typed upper case", "", "OUT.PGN", true},
        {"bad typed after a good browse", "/tmp/out.pgn", "out.txt", false},
        {"good typed after a good browse", "/tmp/out.pgn", "other.fen", true},
        {"empty", "", "", false},
        {"no dot", "", "outpgn", false},
        {"mixed case", "", "out.Fen", false},
        {"trailing space", "", "out.pgn ", false},
    };
    for (const Case& c : cases) {
        ConvertFixture f;
        ShowActive(f.dialog);
        if (!c.browse.empty()) {
            f.chosen = {c.browse};
            f.dialog.BrowseButton()->click();
        }
        if (!c.typed.empty()) {
            f.dialog.NameEdit()->setFocus();
            // Selected first, so that the typed name replaces the browsed one and is not added to
            // it.
            f.dialog.NameEdit()->selectAll();
            QTest::keyClicks(f.dialog.NameEdit(), QString::fromStdString(c.typed));
        }
        f.dialog.ConvertButton()->click();
        const std::string expected = c.typed.empty() ? c.browse : c.typed;
        EXPECT_EQ(f.dialog.isVisible(), !c.accepted) << c.name;
        // Rejected is also the result of a dialog nobody has closed yet, so the visibility checked
        // above is what shows that a refused name keeps the dialog open.
        EXPECT_EQ(f.dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.name;
        // The wording differs from the message that Browse gives for a wrong extension.
        EXPECT_EQ(f.prompts.messages,
                  c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Enter file proper extention"})
            << c.name;
        if (c.accepted) { EXPECT_EQ(f.dialog.FileName(), expected) << c.name; }
    }
}

TEST(ConvertDialog, APathOutsideAsciiComesBackInTheFileSystemsEncodingAndCancelRejects) {
    ConvertFixture f;
    // C3 BC is one letter in UTF-8. FileName must give back these same two bytes; the single
    // Latin-1 byte used for game tags would name another file.
    const std::string path = "/tmp/Z\xC3\xBCrich/partien.pgn";  // UTF-8, as the file system names it
    f.chosen = {path};
    const auto done = WhenModalOpens<CConvertDialog>([](CConvertDialog& d) {
        d.BrowseButton()->click();
        d.ConvertButton()->click();
    });
    EXPECT_EQ(f.dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(*done);
    EXPECT_EQ(f.dialog.FileName(), path);

    ConvertFixture cancelled;
    // The name is a valid one, so that the rejection can come only from Cancel.
    cancelled.dialog.NameEdit()->setText("out.pgn");
    const auto closed = WhenModalOpens<CConvertDialog>([](CConvertDialog& d) { d.CancelButton()->click(); });
    EXPECT_EQ(cancelled.dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(*closed);
}

}  // namespace
}  // namespace quendric::test
