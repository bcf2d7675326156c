/*
 * Builds the Preferences window and moves values between its controls and m_values, the dialog's
 * own copy of the settings. ShowValues fills the controls from that copy with m_showing set, so
 * that the toggle handlers stay quiet; TakeControls checks the typed boxes and then stores the
 * controls in one go. Colours, the font, browsed paths and the radio buttons go straight into
 * m_values through their own handlers. Changed then hands the whole set to the listeners, so it
 * has to come after the store.
 */
#include "app/windows/CPreferencesDialog.h"

#include "app/settings/SettingKeys.h"
#include "app/settings/SettingsFile.h"
#include "app/windows/SettingsStyle.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quendric {

namespace {

QFrame* MakeSwatch() {
    auto* swatch = new QFrame;
    swatch->setFrameShape(QFrame::Box);
    swatch->setMinimumSize(40, 20);
    // A frame does not paint its own background by default; without this the palette colour set by
    // PaintSwatch would not show.
    swatch->setAutoFillBackground(true);
    return swatch;
}

void PaintSwatch(QFrame* swatch, int value) {
    // Works on a copy of the palette and sets it back, so the swatch's other colours stay as they
    // were.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, ColorFromSetting(value));
    swatch->setPalette(palette);
    swatch->update();
}

// A number box's value, or the platform's refusal text.
std::optional<int> ReadNumber(const QLineEdit* edit, int low, int high, QString& refusal) {
    bool ok = false;
    // Blanks around the number are accepted. toInt clears ok for empty text, for anything that is
    // not a whole number and for one too large for an int.
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        refusal = QStringLiteral("Please enter an integer.");
        return std::nullopt;
    }
    // Both ends are allowed. With a range of 0 to 20, "20" passes and "25" gives "Please enter an
    // integer between 0 and 20."
    if (value < low || value > high) {
        refusal = QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
        return std::nullopt;
    }
    return value;
}

// A text box's value as bytes. A box the user left as it was shown keeps the bytes it was
// given, so that what could not be shown exactly is not written back changed.
std::string ReadText(const QLineEdit* edit, const std::string& held) {
    // This works as long as held is the value the box was last filled from, converted the same
    // way. ShowValues and Browse both keep to that.
    if (edit->text() == TextFromSetting(held)) return held;
    return SettingFromText(edit->text());
}

}  // namespace

// The settings are copied, so the caller's object does not change while the dialog is open. The
// ports are kept by reference and must outlive the dialog.
CPreferencesDialog::CPreferencesDialog(const Settings& values, StandardDialogsPort& ports, QWidget* parent)
    : QDialog(parent), m_values(values), m_ports(ports) {
    setWindowTitle(QStringLiteral("Preferences"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(MakeColorGroup());
    top->addWidget(MakeCheckBoxes());
    top->addWidget(MakeUciGroup());
    layout->addLayout(top);
    layout->addWidget(MakeEngineFields());
    layout->addWidget(MakeFontGroup());
    layout->addWidget(MakeAnalysisGroup());
    layout->addWidget(MakeButtons());
    // Has to come last: it touches widgets made by the functions above, and their pointers are not
    // set before those have run.
    ShowValues();
}

QWidget* CPreferencesDialog::MakeColorGroup() {
    auto* group = new QGroupBox(QStringLiteral("Select board square color"));
    auto* grid = new QGridLayout(group);
    whiteColorButton = new QPushButton(QStringLiteral("White"));
    blackColorButton = new QPushButton(QStringLiteral("Black"));
    whiteSwatch = MakeSwatch();
    blackSwatch = MakeSwatch();
    grid->addWidget(whiteColorButton, 0, 0);
    grid->addWidget(blackColorButton, 0, 1);
    grid->addWidget(whiteSwatch, 1, 0);
    grid->addWidget(blackSwatch, 1, 1);
    // The pointer to member tells ChooseColor which of the two colours to read and replace, so
    // both buttons share one routine.
    connect(whiteColorButton, &QPushButton::clicked, this, [this] { ChooseColor(&Settings::whiteColor); });
    connect(blackColorButton, &QPushButton::clicked, this, [this] { ChooseColor(&Settings::blackColor); });
    return group;
}

QWidget* CPreferencesDialog::MakeCheckBoxes() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    autoSaveBox = new QCheckBox(QStringLiteral("Auto Save"));
    saveWithCommentsBox = new QCheckBox(QStringLiteral("Save with comments"));
    logBox = new QCheckBox(QStringLiteral("Log Quendric actions"));
    pgnMailBox = new QCheckBox(QStringLiteral("PGN mail format"));
    chessClockBox = new QCheckBox(QStringLiteral("Chess clock"));
    chessClockBox->setToolTip(QStringLiteral("Only the side to move's clock runs, with the time control's "
                                             "increments; a side whose time runs out loses"));
    soundsBox = new QCheckBox(QStringLiteral("Sounds"));
    soundsBox->setToolTip(QStringLiteral("A sound for each move, capture and check, the end of the game and low time"));
    for (QCheckBox* check : {autoSaveBox, saveWithCommentsBox, logBox, pgnMailBox, chessClockBox, soundsBox})
        column->addWidget(check);
    soundVolumeBox = new QSpinBox;
    soundVolumeBox->setRange(0, 100);
    soundVolumeBox->setSuffix(QStringLiteral(" %"));
    auto* volumeLabel = new QLabel(QStringLiteral("Sound &volume:"));
    volumeLabel->setBuddy(soundVolumeBox);
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(volumeLabel);
    volumeRow->addWidget(soundVolumeBox);
    volumeRow->addStretch(1);
    column->addLayout(volumeRow);
    // Follows the user's changes of the box. The state at opening is set by ShowValues, because
    // toggled is not sent when the box already has the wanted state.
    connect(soundsBox, &QCheckBox::toggled, soundVolumeBox, &QSpinBox::setEnabled);
    // toggled, not clicked: the keyboard and assistive tools change the boxes without a click.
    connect(autoSaveBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_showing) return;
        // Stored before TakeControls, which may refuse. With "abc" in the interval box the user
        // gets the message, yet the new Auto Save state is kept and announced.
        m_values.autoSave = checked ? 1 : 0;
        // Sent ahead of TakeControls so that the listener follows the box even when a typed value
        // is refused.
        emit autoSaveToggled(checked);
        // Stores the other controls as well when they pass, so an interval typed earlier also
        // stays in Values() after Cancel. The result is not needed: a refusal has already shown
        // its message.
        TakeControls();
        Changed();
    });
    connect(saveWithCommentsBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (m_showing) return;
        // As with Auto Save, the flag is stored first and so does not depend on whether the typed
        // boxes are accepted.
        m_values.saveWithComments = checked ? 1 : 0;
        TakeControls();
        Changed();
    });
    return box;
}

QWidget* CPreferencesDialog::MakeUciGroup() {
    auto* group = new QGroupBox(QStringLiteral("UCI Move option"));
    auto* column = new QVBoxLayout(group);
    fenStringRadio = new QRadioButton(QStringLiteral("FEN string"));
    startPositionRadio = new QRadioButton(QStringLiteral("Start Position"));
    column->addWidget(fenStringRadio);
    column->addWidget(startPositionRadio);
    connect(fenStringRadio, &QRadioButton::toggled, this, [this](bool on) {
        // Choosing one radio button sends toggled twice, once for the button going off and once
        // for the one going on. Acting on the latter alone gives one change per choice.
        if (!on || m_showing) return;
        m_values.uciMove = Settings::kUciFenString;
        Changed();
    });
    connect(startPositionRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (!on || m_showing) return;
        m_values.uciMove = Settings::kUciStartPosition;
        Changed();
    });
    return group;
}

QWidget* CPreferencesDialog::MakeEngineFields() {
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    whiteEngineEdit = new QLineEdit;
    blackEngineEdit = new QLineEdit;
    whiteBrowseButton = new QPushButton(QStringLiteral("Browse"));
    blackBrowseButton = new QPushButton(QStringLiteral("Browse"));
    intervalEdit = new QLineEdit;
    auto* whiteLabel = new QLabel(QStringLiteral("Default White engine"));
    auto* blackLabel = new QLabel(QStringLiteral("Default Black engine"));
    auto* intervalLabel = new QLabel(QStringLiteral("Open game interval(in seconds)"));
    whiteLabel->setBuddy(whiteEngineEdit);
    blackLabel->setBuddy(blackEngineEdit);
    intervalLabel->setBuddy(intervalEdit);
    grid->addWidget(whiteLabel, 0, 0);
    grid->addWidget(whiteEngineEdit, 0, 1);
    grid->addWidget(whiteBrowseButton, 0, 2);
    grid->addWidget(blackLabel, 1, 0);
    grid->addWidget(blackEngineEdit, 1, 1);
    grid->addWidget(blackBrowseButton, 1, 2);
    grid->addWidget(intervalLabel, 2, 0);
    grid->addWidget(intervalEdit, 2, 1);
    // Browse gets the setting together with the box that shows it; the two must belong together,
    // or the path would be shown in one place and stored in another.
    connect(whiteBrowseButton, &QPushButton::clicked, this, [this] { Browse(&Settings::defaultWhiteEngine, whiteEngineEdit); });
    connect(blackBrowseButton, &QPushButton::clicked, this, [this] { Browse(&Settings::defaultBlackEngine, blackEngineEdit); });
    return box;
}

QWidget* CPreferencesDialog::MakeFontGroup() {
    auto* group = new QGroupBox(QStringLiteral("Select Chess Board Font"));
    auto* grid = new QGridLayout(group);
    defaultBoardRadio = new QRadioButton(QStringLiteral("Default Board"));
    fontBoardRadio = new QRadioButton(QStringLiteral("Font Board"));
    fontFaceEdit = new QLineEdit;
    // The face changes through the Font button, which stores it at once. That is why TakeControls
    // reads the size box but not this one.
    fontFaceEdit->setReadOnly(true);
    fontSizeEdit = new QLineEdit;
    fontButton = new QPushButton(QStringLiteral("Font"));
    auto* faceLabel = new QLabel(QStringLiteral("Font"));
    auto* sizeLabel = new QLabel(QStringLiteral("Size"));
    faceLabel->setBuddy(fontFaceEdit);
    sizeLabel->setBuddy(fontSizeEdit);
    grid->addWidget(defaultBoardRadio, 0, 0);
    grid->addWidget(fontBoardRadio, 1, 0);
    grid->addWidget(faceLabel, 0, 1);
    grid->addWidget(fontFaceEdit, 0, 2);
    grid->addWidget(sizeLabel, 1, 1);
    grid->addWidget(fontSizeEdit, 1, 2);
    grid->addWidget(fontButton, 0, 3);
    connect(defaultBoardRadio, &QRadioButton::toggled, this, [this](bool on) {
        // The button that goes off is ignored here too, so SetBoardMode runs once for a choice and
        // not at all while ShowValues fills the dialog.
        if (on && !m_showing) SetBoardMode(Settings::kDefaultBoard);
    });
    connect(fontBoardRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_showing) SetBoardMode(Settings::kFontBoard);
    });
    connect(fontButton, &QPushButton::clicked, this, &CPreferencesDialog::ChooseFont);
    return group;
}

QWidget* CPreferencesDialog::MakeAnalysisGroup() {
    auto* group = new QGroupBox(QStringLiteral("Analysis"));
    auto* grid = new QGridLayout(group);
    bookFileEdit = new QLineEdit;
    bookFileEdit->setPlaceholderText(QStringLiteral("Debian's gnuchess book when installed"));
    bookBrowseButton = new QPushButton(QStringLiteral("Browse"));
    bookBrowseButton->setAccessibleName(QStringLiteral("Browse for the book file"));
    bookMovesEdit = new QLineEdit;
    bookMovesEdit->setToolTip(QStringLiteral("An engine plays the book's moves for this many of its first moves (0: never)"));
    syzygyFolderEdit = new QLineEdit;
    gaviotaFolderEdit = new QLineEdit;
    gaviotaFolderEdit->setPlaceholderText(QStringLiteral("Debian's gaviotatb tables when installed"));
    evalCommentsBox = new QCheckBox(QStringLiteral("Evaluation comments"));
    evalCommentsBox->setToolTip(QStringLiteral("An engine's move gets its score and depth as its comment, as \"+0.35/18 1.2s\""));
    // The table copies the edit pointers, so the boxes must be created above it. Its order is the
    // order of the rows on screen.
    const struct {
        const char* text;
        QLineEdit* edit;
    } fields[] = {{"Opening book", bookFileEdit},
                  {"Book moves", bookMovesEdit},
                  {"Syzygy folder", syzygyFolderEdit},
                  {"Gaviota folder", gaviotaFolderEdit}};
    int row = 0;
    for (const auto& field : fields) {
        auto* label = new QLabel(QString::fromLatin1(field.text));
        label->setBuddy(field.edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(field.edit, row, 1);
        ++row;
    }
    // Row 0 is the "Opening book" row, the first entry of the table. Moving that entry means
    // moving this button too.
    grid->addWidget(bookBrowseButton, 0, 2);
    // After four fields row is 4, which puts the check box on a line of its own below them.
    grid->addWidget(evalCommentsBox, row, 0, 1, 2);
    connect(bookBrowseButton, &QPushButton::clicked, this, [this] { Browse(&Settings::bookFile, bookFileEdit); });
    return group;
}

QWidget* CPreferencesDialog::MakeButtons() {
    auto* buttons = new QDialogButtonBox;
    okButton = buttons->addButton(QDialogButtonBox::Ok);
    applyButton = buttons->addButton(QStringLiteral("Apply/Save"), QDialogButtonBox::ApplyRole);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    // OK is wired to its own click and not straight to accept, so that a refused value keeps the
    // dialog open with the faulty box selected.
    connect(okButton, &QPushButton::clicked, this, [this] {
        if (!TakeControls()) return;
        // Listeners get the final values before the dialog closes.
        Changed();
        accept();
    });
    connect(applyButton, &QPushButton::clicked, this, [this] {
        if (!TakeControls()) return;
        Changed();
        // Comes after valuesChanged, so listeners already have the same values when they are asked
        // to save. Writing the file is left to the receiver.
        emit applySaveRequested(m_values);
    });
    // Cancel closes without reading the controls and without restoring m_values, so what was
    // stored earlier remains in Values().
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

void CPreferencesDialog::ShowValues() {
    // Showing the values is not the user changing them.
    m_showing = true;
    ShowColors();
    // Without m_showing, ticking this box would run its handler and TakeControls at a time when
    // the interval box is still empty at first opening, and the user would be met by "Please enter
    // an integer."
    autoSaveBox->setChecked(m_values.autoSave == 1);
    saveWithCommentsBox->setChecked(m_values.saveWithComments == 1);
    logBox->setChecked(m_values.log == 1);
    pgnMailBox->setChecked(m_values.pgnMailFormat == 1);
    chessClockBox->setChecked(m_values.chessClock == 1);
    soundsBox->setChecked(m_values.sounds == 1);
    soundVolumeBox->setValue(m_values.soundVolume);
    // Set directly because a new check box is already off: setChecked(false) sends no toggled, and
    // the volume box would stay enabled with sounds off.
    soundVolumeBox->setEnabled(m_values.sounds == 1);
    (m_values.uciMove == Settings::kUciFenString ? fenStringRadio : startPositionRadio)->setChecked(true);
    whiteEngineEdit->setText(TextFromSetting(m_values.defaultWhiteEngine));
    blackEngineEdit->setText(TextFromSetting(m_values.defaultBlackEngine));
    intervalEdit->setText(QString::number(m_values.interval));
    // Any value other than kDefaultBoard is shown as the font board, the same test SetBoardMode
    // applies to the Font button.
    const bool fontBoard = m_values.font != Settings::kDefaultBoard;
    (fontBoard ? fontBoardRadio : defaultBoardRadio)->setChecked(true);
    // The radio handlers skip SetBoardMode while m_showing is set, so the button's state has to be
    // set here.
    fontButton->setEnabled(fontBoard);
    ShowFontBoxes();
    bookFileEdit->setText(TextFromSetting(m_values.bookFile));
    bookMovesEdit->setText(QString::number(m_values.bookMoves));
    syzygyFolderEdit->setText(TextFromSetting(m_values.syzygyFolder));
    gaviotaFolderEdit->setText(TextFromSetting(m_values.gaviotaFolder));
    evalCommentsBox->setChecked(m_values.evalComments == 1);
    // From here on the handlers treat a toggle as the user's own; the flag must be cleared after
    // the last control is filled.
    m_showing = false;
}

void CPreferencesDialog::ShowColors() {
    PaintSwatch(whiteSwatch, m_values.whiteColor);
    PaintSwatch(blackSwatch, m_values.blackColor);
}

void CPreferencesDialog::ShowFontBoxes() {
    fontFaceEdit->setText(TextFromSetting(m_values.fontFaceName));
    fontSizeEdit->setText(QString::number(m_values.fontSize));
}

// Works in two stages: first everything typed is read into locals and checked, then m_values is
// written. A refusal leaves between the two, so the held values are replaced together or not at
// all. Colours, font face, board mode and UCI option are not read here, since their handlers have
// stored them already.
bool CPreferencesDialog::TakeControls() {
    QString refusal;
    const auto interval = ReadNumber(intervalEdit, 0, kMaxInterval, refusal);
    // A box is read only if the one before it passed, so refusal keeps the text for the first bad
    // box. With "25" as interval and "x" as font size, the message is about the interval.
    const auto fontSize = interval ? ReadNumber(fontSizeEdit, 0, kMaxFontSize, refusal) : std::nullopt;
    const auto bookMoves = fontSize ? ReadNumber(bookMovesEdit, 0, kMaxBookMoves, refusal) : std::nullopt;
    // Picks the box in the same order as the reads above, so that the message and the focus refer
    // to the same one.
    QLineEdit* refused = !interval ? intervalEdit : !fontSize ? fontSizeEdit : !bookMoves ? bookMovesEdit : nullptr;
    // The held values are still the old ones at this point, which ReadText needs to recognise a
    // box the user left alone.
    const std::string whiteEngine = ReadText(whiteEngineEdit, m_values.defaultWhiteEngine);
    const std::string blackEngine = ReadText(blackEngineEdit, m_values.defaultBlackEngine);
    const std::string bookFile = ReadText(bookFileEdit, m_values.bookFile);
    const std::string syzygyFolder = ReadText(syzygyFolderEdit, m_values.syzygyFolder);
    const std::string gaviotaFolder = ReadText(gaviotaFolderEdit, m_values.gaviotaFolder);
    // A longer path would come back cut from the settings file.
    if (refused == nullptr) {
        const std::pair<const std::string*, QLineEdit*> paths[] = {{&whiteEngine, whiteEngineEdit},
                                                                   {&blackEngine, blackEngineEdit},
                                                                   {&bookFile, bookFileEdit},
                                                                   {&syzygyFolder, syzygyFolderEdit},
                                                                   {&gaviotaFolder, gaviotaFolderEdit}};
        for (const auto& [path, edit] : paths) {
            // Measures the bytes to be stored, not the letters on screen: 99 pass, 100 are
            // refused. The first path that is too long keeps its place, because later ones are
            // tested only while refused is null.
            if (refused == nullptr && path->size() > SettingsFile::kValueLimit) refused = edit;
        }
        if (refused != nullptr) refusal = QStringLiteral("Please enter no more than %1 characters.").arg(SettingsFile::kValueLimit);
    }
    if (refused != nullptr) {
        m_ports.Message(refusal);
        // Focus and selection let the user type a replacement straight away.
        refused->setFocus();
        refused->selectAll();
        return false;
    }
    m_values.autoSave = autoSaveBox->isChecked() ? 1 : 0;
    m_values.saveWithComments = saveWithCommentsBox->isChecked() ? 1 : 0;
    m_values.log = logBox->isChecked() ? 1 : 0;
    m_values.pgnMailFormat = pgnMailBox->isChecked() ? 1 : 0;
    m_values.chessClock = chessClockBox->isChecked() ? 1 : 0;
    m_values.sounds = soundsBox->isChecked() ? 1 : 0;
    // Needs no check: the spin box keeps its value within 0 to 100.
    m_values.soundVolume = soundVolumeBox->value();
    // The three optionals hold a number here, since an empty one would have set refused and
    // returned above.
    m_values.interval = *interval;
    m_values.fontSize = *fontSize;
    m_values.defaultWhiteEngine = whiteEngine;
    m_values.defaultBlackEngine = blackEngine;
    m_values.bookFile = bookFile;
    m_values.bookMoves = *bookMoves;
    m_values.syzygyFolder = syzygyFolder;
    m_values.gaviotaFolder = gaviotaFolder;
    m_values.evalComments = evalCommentsBox->isChecked() ? 1 : 0;
    return true;
}

void CPreferencesDialog::ChooseColor(int Settings::*member) {
    const auto chosen = m_ports.ChooseColor(ColorFromSetting(m_values.*member));
    // No choice leaves the held colour as it is, and no change is announced.
    if (!chosen) return;
    m_values.*member = SettingFromColor(*chosen);
    // Repaints both swatches from m_values, so it has to follow the store.
    ShowColors();
    Changed();
}

void CPreferencesDialog::Browse(std::string Settings::*member, QLineEdit* edit) {
    const auto path = m_ports.ChooseOpenFile();
    if (!path) return;
    m_values.*member = SettingFromText(*path);
    // Shows the stored bytes turned back into text rather than the path itself. The box then
    // equals what ReadText compares it with, and the bytes are kept as they are if the user does
    // not edit them.
    edit->setText(TextFromSetting(m_values.*member));
    Changed();
}

void CPreferencesDialog::ChooseFont() {
    const auto chosen = m_ports.ChooseFont(FontFromSettings(m_values));
    if (!chosen) return;
    m_values.fontFaceName = SettingFromText(chosen->family());
    // pointSize gives -1 for a font whose size is set in pixels; the clamp turns that into 0 and
    // caps large sizes at kMaxFontSize, the same range TakeControls accepts.
    m_values.fontSize = std::clamp(chosen->pointSize(), 0, kMaxFontSize);
    ShowFontBoxes();
    Changed();
}

void CPreferencesDialog::SetBoardMode(int font) {
    m_values.font = font;
    // A font can be picked only while the font board is on; the face and size already held are
    // kept when the user switches back to the default board.
    fontButton->setEnabled(font != Settings::kDefaultBoard);
    Changed();
}

// Sends the complete settings, not just the part that changed, so a listener needs no earlier
// state to redraw from them.
void CPreferencesDialog::Changed() { emit valuesChanged(m_values); }

}  // namespace quendric
