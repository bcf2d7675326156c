#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quendric {

class CIcsListWindow;

// "Internet Chess Server Monitor Window" (modeless): the two transcripts, the command and game
// number inputs, the last seek, the login name, "Expand Style12" and one button per common
// server command. The buttons ask for their text to be sent; whoever holds the connection
// sends it and appends it to the upper transcript.
class CIcsConsole : public QDialog {
    Q_OBJECT
public:
    // Each transcript keeps this many lines; older ones go, however long a session runs.
    static constexpr int kTranscriptLines = 5000;

    explicit CIcsConsole(QWidget* parent = nullptr);

    // Appends text (one or more lines; a final line end is not an extra line) and shows the end
    // (at the next turn of the event loop; the text getters see it at once).
    void AppendUpper(const QString& text);
    void AppendLower(const QString& text);
    // The transcripts, each line ending with CR LF.
    QString UpperText() const;
    QString LowerText() const;
    // "Clear": both transcripts emptied.
    void ClearTranscripts();
    // "Copy": the upper transcript followed by the lower one, as plain text on the clipboard.
    void CopyTranscripts();
    // "View" and Escape: the "ICS List" window with both transcripts.
    void ShowListWindow();

    bool ExpandStyle12() const;
    void SetSeekDescription(const QString& text);
    void SetGameNumber(const QString& text);
    void SetLoginName(const QString& name);
    QString CommandText() const;
    QString GameNumberText() const;
    QString SeekDescription() const;
    QString LoginName() const;

    // The button with this visible text, or nullptr.
    QPushButton* Button(const QString& text) const;
    QLineEdit* CommandEdit() const { return m_command; }
    QLineEdit* GameNumberEdit() const { return m_gameNumber; }
    QCheckBox* ExpandBox() const { return m_expand; }
    CIcsListWindow* ListWindow() const;

signals:
    // A command button was pressed: text (with its CR LF) is to go to the server.
    void sendRequested(const QString& text);
    // "Quit": "quit" is to be sent and the connection forgotten.
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* AddButton(const QString& text);
    QWidget* BuildInputs();
    QWidget* BuildButtons();

    // Shows the lines waiting since the last turn of the event loop.
    void ShowWaitingLines() const;

    QPlainTextEdit* m_upper;
    QPlainTextEdit* m_lower;
    // Lines are shown once per turn of the event loop: adding and scrolling to each server
    // line as it came held the window up under a flood of them.
    mutable QStringList m_waitingUpper;
    mutable QStringList m_waitingLower;
    QTimer m_showTimer;
    QLineEdit* m_command;
    QLineEdit* m_gameNumber;
    QLineEdit* m_seek;
    QLineEdit* m_loginName;
    QCheckBox* m_expand;
    QPointer<CIcsListWindow> m_list;
};

}  // namespace quendric
