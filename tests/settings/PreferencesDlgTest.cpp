/*
 * Works the Preferences dialog with simulated clicks and keys and compares its Values and signals
 * with what is expected. Some controls act at once and survive Cancel, while the text boxes and
 * the log box wait for OK, Apply/Save or the auto-save box to collect them. The choosers for
 * colours, files and fonts are replaced by ports whose queues the tests fill before the click. The
 * dialog asks for a write through a signal, and the last test connects that signal to a settings
 * file.
 */
#include "app/settings/SettingsFile.h"
#include "app/windows/CPreferencesDialog.h"
#include "app/windows/SettingsStyle.h"
#include "tests/settings/ScriptedDialogPorts.h"
#include "tests/settings/SettingsPrinter.h"
#include "tests/settings/TempFolder.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace quendric {
namespace {

using test::ScriptedDialogPorts;

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // The test library types only plain ASCII keys; other text goes in as a paste would.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) QTest::keyClicks(edit, text);
    else edit->insert(text);
}

// Renders the swatch and reads its middle pixel, clear of a frame at the edge, so the colour is
// judged as drawn and not as stored.
QColor SwatchColor(QFrame* swatch) { return swatch->grab().toImage().pixelColor(swatch->width() / 2, swatch->height() / 2); }

Settings SomeSettings() {
    Settings values;
    values.autoSave = 0;
    values.saveWithComments = 1;
    values.interval = 3;
    // Colours keep red in the lowest byte, so 0x0000FF is red and 0x00FF00 green.
    values.whiteColor = 0x00FF00;
    values.blackColor = 0x0000FF;
    values.defaultWhiteEngine = "/usr/games/stockfish";
    values.font = 2;
    values.fontSize = 16;
    values.fontFaceName = "DejaVu Sans";
    return values;
}

// The dialog shown offscreen, with the signals it sends recorded.
class PreferencesFixture : public ::testing::Test {
protected:
    // Builds a new dialog and new spies in place of those an earlier call left, so signal counts
    // start from zero. The spies attach before the dialog is shown. The closing ASSERT needs a
    // void function and ends only Open, not the test that called it.
    void Open(const Settings& values) {
        dialog = std::make_unique<CPreferencesDialog>(values, ports);
        changed = std::make_unique<QSignalSpy>(dialog.get(), &CPreferencesDialog::valuesChanged);
        applied = std::make_unique<QSignalSpy>(dialog.get(), &CPreferencesDialog::applySaveRequested);
        autoSave = std::make_unique<QSignalSpy>(dialog.get(), &CPreferencesDialog::autoSaveToggled);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Declared first so that it is destroyed last: the dialog uses the ports, and the spies go
    // before the dialog they watch.
    ScriptedDialogPorts ports;
    std::unique_ptr<CPreferencesDialog> dialog;
    std::unique_ptr<QSignalSpy> changed;
    std::unique_ptr<QSignalSpy> applied;
    std::unique_ptr<QSignalSpy> autoSave;
};

TEST_F(PreferencesFixture, OpensShowingTheValues) {
    Open(SomeSettings());
    EXPECT_EQ(dialog->windowTitle(), "Preferences");
    EXPECT_EQ(SwatchColor(dialog->whiteSwatch), QColor(0, 255, 0));
    EXPECT_EQ(SwatchColor(dialog->blackSwatch), QColor(255, 0, 0));
    EXPECT_FALSE(dialog->autoSaveBox->isChecked());
    EXPECT_TRUE(dialog->saveWithCommentsBox->isChecked());
    EXPECT_FALSE(dialog->logBox->isChecked());
    EXPECT_FALSE(dialog->pgnMailBox->isChecked());
    EXPECT_TRUE(dialog->fenStringRadio->isChecked());
    EXPECT_EQ(dialog->whiteEngineEdit->text(), "/usr/games/stockfish");
    EXPECT_EQ(dialog->blackEngineEdit->text(), "");
    EXPECT_EQ(dialog->intervalEdit->text(), "3");
    EXPECT_TRUE(dialog->fontBoardRadio->isChecked());
    EXPECT_TRUE(dialog->fontButton->isEnabled());
    EXPECT_EQ(dialog->fontFaceEdit->text(), "DejaVu Sans");
    EXPECT_TRUE(dialog->fontFaceEdit->isReadOnly());
    EXPECT_EQ(dialog->fontSizeEdit->text(), "16");
    EXPECT_EQ(dialog->applyButton->text(), "Apply/Save");
}

TEST_F(PreferencesFixture, RadioButtonsFollowUciMoveAndFont) {
    struct Case {
        int uciMove;
        int font;
        bool fen;
        bool fontBoard;
    };
    // A uciMove of 1 selects the FEN button and a font of 1 the default board; the other numbers
    // here, 7 and 0 among them, fall to the second button of the pair.
    for (const Case& c : {Case{1, 1, true, false}, Case{2, 2, false, true}, Case{7, 0, false, true}}) {
        Settings values;
        values.uciMove = c.uciMove;
        values.font = c.font;
        Open(values);
        EXPECT_EQ(dialog->fenStringRadio->isChecked(), c.fen) << c.uciMove;
        EXPECT_EQ(dialog->startPositionRadio->isChecked(), !c.fen) << c.uciMove;
        EXPECT_EQ(dialog->fontBoardRadio->isChecked(), c.fontBoard) << c.font;
        EXPECT_EQ(dialog->fontButton->isEnabled(), c.fontBoard) << c.font;
    }
}

TEST_F(PreferencesFixture, EveryFieldHasItsLabel) {
    Open(Settings{});
    const std::vector<std::pair<QString, QWidget*>> fields = {
        {"Default White engine", dialog->whiteEngineEdit},
        {"Default Black engine", dialog->blackEngineEdit},
        {"Open game interval(in seconds)", dialog->intervalEdit},
        {"Font", dialog->fontFaceEdit},
        {"Size", dialog->fontSizeEdit},
    };
    for (const auto& [text, field] : fields) {
        bool found = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Several labels may carry the same text, so one with the right buddy is enough and a
            // later one cannot undo it.
            if (label->text() == text) found = found || label->buddy() == field;
        }
        EXPECT_TRUE(found) << text.toStdString();
    }
}

TEST_F(PreferencesFixture, OkTakesEveryControlAndWritesNothing) {
    Open(SomeSettings());
    Click(dialog->logBox);
    Click(dialog->pgnMailBox);
    Type(dialog->intervalEdit, "20");
    Type(dialog->blackEngineEdit, "/usr/games/fairymax");
    Type(dialog->fontSizeEdit, "24");
    Click(dialog->okButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The expected result starts from the opening values, so a control that was not touched must
    // give back what it was given.
    Settings expected = SomeSettings();
    expected.log = 1;
    expected.pgnMailFormat = 1;
    expected.interval = 20;
    expected.defaultBlackEngine = "/usr/games/fairymax";
    expected.fontSize = 24;
    EXPECT_EQ(dialog->Values(), expected);
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->at(0).at(0).value<Settings>(), expected);
    EXPECT_EQ(applied->count(), 0);
}

TEST_F(PreferencesFixture, ApplySaveTakesTheControlsAsksForTheWriteAndStaysOpen) {
    Open(Settings{});
    Click(dialog->logBox);
    Type(dialog->intervalEdit, "1");
    Click(dialog->applyButton);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(applied->count(), 1);
    const Settings written = applied->at(0).at(0).value<Settings>();
    EXPECT_EQ(written.log, 1);
    EXPECT_EQ(written.interval, 1);
    EXPECT_EQ(dialog->Values(), written);
    // Unchanged, a second Apply/Save asks for the write again.
    Click(dialog->applyButton);
    EXPECT_EQ(applied->count(), 2);
}

TEST_F(PreferencesFixture, CancelKeepsWhatTheButtonsDidButNotTheBoxes) {
    Open(SomeSettings());
    ports.colors.push_back(QColor(10, 20, 30));
    ports.files.push_back("/opt/engines/black engine");
    ports.fonts.push_back(QFont("DejaVu Serif", 30));
    Click(dialog->whiteColorButton);
    Click(dialog->blackBrowseButton);
    Click(dialog->startPositionRadio);
    // The font has to be picked before the default board is chosen, because that choice disables
    // the font button.
    Click(dialog->fontButton);
    Click(dialog->defaultBoardRadio);
    // From here on the changes wait for OK or Apply/Save, so Cancel drops them: the log stays off,
    // the interval 3 and the white engine path as opened.
    Click(dialog->logBox);
    Type(dialog->intervalEdit, "9");
    Type(dialog->whiteEngineEdit, "/typed/but/cancelled");
    Click(dialog->cancelButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    Settings expected = SomeSettings();
    // Red goes in the low byte, green and blue above it: 10, 20 and 30 give 0x1E140A.
    expected.whiteColor = 10 | (20 << 8) | (30 << 16);
    expected.defaultBlackEngine = "/opt/engines/black engine";
    expected.uciMove = 2;
    expected.fontFaceName = "DejaVu Serif";
    expected.fontSize = 30;
    expected.font = 1;
    EXPECT_EQ(dialog->Values(), expected);
    EXPECT_EQ(applied->count(), 0);
    // Each of the five changed the values at once.
    EXPECT_EQ(changed->count(), 5);
}

TEST_F(PreferencesFixture, ColourButtonsRepaintTheSwatchAtOnceAndCancelChangesNothing) {
    Open(Settings{});
    // One colour is queued, for the first click; the second finds the queue empty, which counts as
    // a cancelled chooser.
    ports.colors.push_back(QColor(200, 0, 100));
    Click(dialog->blackColorButton);
    EXPECT_EQ(SwatchColor(dialog->blackSwatch), QColor(200, 0, 100));
    EXPECT_EQ(ColorFromSetting(dialog->Values().blackColor), QColor(200, 0, 100));
    ASSERT_EQ(changed->count(), 1);
    // The chooser cancelled: no change, no redraw.
    Click(dialog->whiteColorButton);
    EXPECT_EQ(changed->count(), 1);
    EXPECT_EQ(dialog->Values().whiteColor, Settings::kInitialWhiteColor);
    EXPECT_EQ(SwatchColor(dialog->whiteSwatch), QColor(192, 192, 192));
}

TEST_F(PreferencesFixture, AutoSaveStartsAndStopsTheTimerAndTakesTheControls) {
    Open(Settings{});
    Type(dialog->intervalEdit, "4");
    // The click on the box sends its signal and also collects the other controls, so the 4 typed
    // just before is already in Values.
    Click(dialog->autoSaveBox);
    ASSERT_EQ(autoSave->count(), 1);
    EXPECT_TRUE(autoSave->at(0).at(0).toBool());
    EXPECT_EQ(dialog->Values().autoSave, 1);
    EXPECT_EQ(dialog->Values().interval, 4);
    Click(dialog->autoSaveBox);
    ASSERT_EQ(autoSave->count(), 2);
    EXPECT_FALSE(autoSave->at(1).at(0).toBool());
    // Cancel does not take back what the box collected, neither the state after the second click
    // nor the interval.
    Click(dialog->cancelButton);
    EXPECT_EQ(dialog->Values().autoSave, 0);
    EXPECT_EQ(dialog->Values().interval, 4);
}

TEST_F(PreferencesFixture, SaveWithCommentsActsAtOnce) {
    Open(Settings{});
    Click(dialog->saveWithCommentsBox);
    Click(dialog->cancelButton);
    EXPECT_EQ(dialog->Values().saveWithComments, 1);
    EXPECT_EQ(autoSave->count(), 0);
}

TEST_F(PreferencesFixture, BadNumbersAndLongPathsAreRefusedWithAMessage) {
    struct Case {
        // A pointer to member, since a new dialog is opened for each case and its widgets do not
        // exist yet when the table is built.
        QLineEdit* CPreferencesDialog::*field;
        QString text;
        QString message;  // empty: accepted
    };
    const QString interval = "Please enter an integer between 0 and 20.";
    // The accepted and refused values sit on both sides of a limit: 20 and 21, 1000 and 1001, 99
    // and 100. Paths are counted in UTF-8 bytes, not characters, so fifty letters é take 100 bytes
    // and are refused.
    const std::vector<Case> cases = {
        {&CPreferencesDialog::intervalEdit, "0", ""},
        {&CPreferencesDialog::intervalEdit, "20", ""},
        {&CPreferencesDialog::intervalEdit, "21", interval},
        {&CPreferencesDialog::intervalEdit, "-1", interval},
        {&CPreferencesDialog::intervalEdit, "abc", "Please enter an integer."},
        {&CPreferencesDialog::intervalEdit, "", "Please enter an integer."},
        {&CPreferencesDialog::fontSizeEdit, "1000", ""},
        {&CPreferencesDialog::fontSizeEdit, "1001", "Please enter an integer between 0 and 1000."},
        {&CPreferencesDialog::whiteEngineEdit, QString(99, 'e'), ""},
        {&CPreferencesDialog::whiteEngineEdit, QString(100, 'e'), "Please enter no more than 99 characters."},
        {&CPreferencesDialog::blackEngineEdit, QString(50, QChar(0xE9)), "Please enter no more than 99 characters."},
    };
    for (const Case& c : cases) {
        // The ports outlive the dialogs, so messages from the case before have to go first.
        ports.messages.clear();
        Open(Settings{});
        // unique_ptr has no ->* operator, so the dialog is dereferenced first.
        Type((*dialog).*c.field, c.text);
        Click(dialog->okButton);
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.text.toStdString();
            EXPECT_TRUE(ports.messages.isEmpty()) << c.text.toStdString();
            continue;
        }
        EXPECT_EQ(ports.messages, QStringList{c.message}) << c.text.toStdString();
        EXPECT_TRUE(dialog->isVisible()) << c.text.toStdString();
        EXPECT_EQ(dialog->Values(), Settings{}) << c.text.toStdString();
        Click(dialog->applyButton);
        EXPECT_EQ(applied->count(), 0) << c.text.toStdString();
    }
}

TEST_F(PreferencesFixture, FontButtonTakesFaceAndPointSize) {
    Settings values;
    values.fontFaceName = "DejaVu Sans";
    values.fontSize = 12;
    Open(values);
    EXPECT_FALSE(dialog->fontButton->isEnabled());
    Click(dialog->fontBoardRadio);
    EXPECT_TRUE(dialog->fontButton->isEnabled());
    EXPECT_EQ(dialog->Values().font, 2);
    ports.fonts.push_back(QFont("DejaVu Sans Mono", 22));
    Click(dialog->fontButton);
    ASSERT_EQ(ports.fontsOffered.size(), 1u);
    EXPECT_EQ(ports.fontsOffered[0].family(), "DejaVu Sans");
    EXPECT_EQ(ports.fontsOffered[0].pointSize(), 12);
    EXPECT_EQ(dialog->fontFaceEdit->text(), "DejaVu Sans Mono");
    EXPECT_EQ(dialog->fontSizeEdit->text(), "22");
    EXPECT_EQ(dialog->Values().fontFaceName, "DejaVu Sans Mono");
    EXPECT_EQ(dialog->Values().fontSize, 22);
    Click(dialog->defaultBoardRadio);
    EXPECT_FALSE(dialog->fontButton->isEnabled());
    EXPECT_EQ(dialog->Values().font, 1);
}

TEST_F(PreferencesFixture, BrowseKeepsWhatWasTypedInOtherBoxes) {
    Open(Settings{});
    Type(dialog->intervalEdit, "7");
    ports.files.push_back("/usr/games/gnuchess");
    Click(dialog->whiteBrowseButton);
    EXPECT_EQ(dialog->whiteEngineEdit->text(), "/usr/games/gnuchess");
    // The path is put in its own box only; refilling the dialog from the stored values would wipe
    // the typed 7.
    EXPECT_EQ(dialog->intervalEdit->text(), "7");
    EXPECT_EQ(dialog->Values().defaultWhiteEngine, "/usr/games/gnuchess");
}

// A path that is not valid UTF-8 cannot be shown exactly; left alone, it is given back as it
// came.
TEST_F(PreferencesFixture, UntouchedPathsKeepTheirBytes) {
    Settings values;
    values.defaultWhiteEngine = "/opt/\xFF\xFE/engine";
    // The literal is split because the hex escape would otherwise take in the c as another digit.
    values.defaultBlackEngine = "/opt/\xE9" "checs";
    Open(values);
    // FF and FE do not occur in UTF-8, so the box cannot hold them as text. OK has to return the
    // stored bytes for an untouched box, as encoding its text again would lose them.
    Click(dialog->okButton);
    EXPECT_EQ(dialog->Values().defaultWhiteEngine, values.defaultWhiteEngine);
    EXPECT_EQ(dialog->Values().defaultBlackEngine, values.defaultBlackEngine);
}

// OK alone does not reach the file; Apply/Save does, and the next start reads it back.
TEST_F(PreferencesFixture, OnlyApplySaveReachesTheSettingsFile) {
    test::TempFolder folder;
    SettingsFile file(folder.Path());
    Open(file.Read());
    // The test does the writing, in answer to the signal, so the file changes exactly when the
    // dialog asks for it.
    QObject::connect(dialog.get(), &CPreferencesDialog::applySaveRequested, [&file](const Settings& values) { file.Write(values); });
    ports.colors.push_back(QColor(1, 2, 3));
    Click(dialog->whiteColorButton);
    Click(dialog->okButton);
    // A new SettingsFile reads from the disk, not from anything the first one may hold in memory;
    // defaults here mean that OK wrote nothing.
    EXPECT_EQ(SettingsFile(folder.Path()).Read(), Settings{});

    Open(dialog->Values());
    // Open has made a new dialog, and the connection went with the old one, so it is made again.
    QObject::connect(dialog.get(), &CPreferencesDialog::applySaveRequested, [&file](const Settings& values) { file.Write(values); });
    Click(dialog->applyButton);
    Click(dialog->cancelButton);
    EXPECT_EQ(ColorFromSetting(SettingsFile(folder.Path()).Read().whiteColor), QColor(1, 2, 3));
}

}  // namespace
}  // namespace quendric
