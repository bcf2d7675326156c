#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace quendric {

// "Enter PGN data": a game, a position or a list of positions typed or pasted into a large
// field; "Open" fills the field from a file.
class CEnterPgnDataDialog : public QDialog {
    Q_OBJECT

public:
    // fileText gives a chosen file's text, or false when the user cancels or it cannot be read.
    explicit CEnterPgnDataDialog(std::function<bool(std::string&)> fileText, QWidget* parent = nullptr);

    QPlainTextEdit* DataEdit() const { return m_edit; }
    QPushButton* OpenButton() const { return m_openButton; }
    // The field's text as single-byte characters with CR LF line breaks.
    std::string Data() const;

private:
    void OnOpen();

    std::function<bool(std::string&)> m_fileText;
    QPlainTextEdit* m_edit;
    QPushButton* m_openButton;
};

}  // namespace quendric
