#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace quendric {

// "Engine Options": the option lines a UCI engine listed, and the commands the user adds for it.
class CEngineOptionsDialog : public QDialog {
    Q_OBJECT

public:
    CEngineOptionsDialog(const std::string& optionsText, QWidget* parent = nullptr);

    // The commands added, in order.
    std::vector<std::string> Commands() const;

    QLineEdit* CommandBox() const { return m_command; }
    QPushButton* AddButton() const { return m_add; }
    QListWidget* CommandList() const { return m_list; }
    QPlainTextEdit* OptionsBox() const { return m_options; }

private:
    QPlainTextEdit* m_options;
    QLineEdit* m_command;
    QPushButton* m_add;
    QListWidget* m_list;
};

}  // namespace quendric
