#pragma once

#include "app/settings/Settings.h"
#include "app/windows/StandardDialogsPort.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quendric {

// "Preferences": the thirteen settings, the chess clock, and the book, the endgame tables and
// the evaluation comments of analysis. It holds the values it was given and changes them as
// the user works: the colour, Browse and Font buttons, the radio buttons and the "Auto Save" and
// "Save with comments" boxes change them at once, however they are operated (and so survive Cancel); OK and "Apply/Save"
// take every control. Values() gives them, whichever button closed the dialog.
class CPreferencesDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxInterval = 20;

    CPreferencesDialog(const Settings& values, StandardDialogsPort& ports, QWidget* parent = nullptr);

    const Settings& Values() const { return m_values; }

    QPushButton* whiteColorButton;
    QPushButton* blackColorButton;
    QFrame* whiteSwatch;
    QFrame* blackSwatch;
    QCheckBox* autoSaveBox;
    QCheckBox* saveWithCommentsBox;
    QCheckBox* logBox;
    QCheckBox* pgnMailBox;
    QCheckBox* chessClockBox;
    QCheckBox* soundsBox;
    QSpinBox* soundVolumeBox;
    QRadioButton* fenStringRadio;
    QRadioButton* startPositionRadio;
    QLineEdit* whiteEngineEdit;
    QLineEdit* blackEngineEdit;
    QPushButton* whiteBrowseButton;
    QPushButton* blackBrowseButton;
    QLineEdit* intervalEdit;
    QRadioButton* defaultBoardRadio;
    QRadioButton* fontBoardRadio;
    QLineEdit* fontFaceEdit;
    QLineEdit* fontSizeEdit;
    QPushButton* fontButton;
    QLineEdit* bookFileEdit;
    QPushButton* bookBrowseButton;
    QLineEdit* bookMovesEdit;
    QLineEdit* syzygyFolderEdit;
    QLineEdit* gaviotaFolderEdit;
    QCheckBox* evalCommentsBox;
    QPushButton* okButton;
    QPushButton* applyButton;
    QPushButton* cancelButton;

signals:
    // The held values changed (a colour, a radio button, Browse, Font, the two boxes that act
    // at once, OK, Apply/Save): the board is redrawn with them.
    void valuesChanged(const quendric::Settings& values);
    // "Auto Save" was turned on or off (by mouse, keyboard or an assistive tool): true starts the 15-second autosave timer, false stops it.
    void autoSaveToggled(bool on);
    // "Apply/Save": write the values to the settings file; the dialog stays open.
    void applySaveRequested(const quendric::Settings& values);

private:
    QWidget* MakeColorGroup();
    QWidget* MakeCheckBoxes();
    QWidget* MakeUciGroup();
    QWidget* MakeEngineFields();
    QWidget* MakeFontGroup();
    QWidget* MakeAnalysisGroup();
    QWidget* MakeButtons();
    void ShowValues();
    void ShowColors();
    void ShowFontBoxes();
    // Takes every control into the values; false (and a message, the values unchanged) when
    // a box holds what the dialog refuses.
    bool TakeControls();
    void ChooseColor(int Settings::*member);
    void Browse(std::string Settings::*member, QLineEdit* edit);
    void ChooseFont();
    void SetBoardMode(int font);
    void Changed();

    Settings m_values;
    StandardDialogsPort& m_ports;
    bool m_showing = false;
};

}  // namespace quendric
