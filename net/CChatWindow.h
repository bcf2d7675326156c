#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace quendric {

// The modeless "Chat" window: the transcript, an input of at most 1000 characters, "Send" and
// "Close" (which only hides it). Send hands the input to the chat command and empties it.
class CChatWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxInput = 1000;
    // The transcript keeps this many newest lines: a peer sending chat without end must not
    // fill the memory.
    static constexpr int kTranscriptLines = 5000;

    CChatWindow(std::function<void(const std::string&)> onSend, QWidget* parent = nullptr);
    // A line into the transcript, which then shows its end.
    void AppendLine(const std::string& line);
    QString Transcript() const;

    QPlainTextEdit* m_transcript;
    QPlainTextEdit* m_input;
    QPushButton* m_sendButton;
    QPushButton* m_closeButton;

private:
    void OnSend();
    void LimitInput();

    std::function<void(const std::string&)> m_onSend;
};

}  // namespace quendric
