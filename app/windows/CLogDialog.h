#pragma once

#include "app/settings/FileActionLog.h"
#include "app/windows/StandardDialogsPort.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quendric {

// "Quendric Log": the start of the action log file, read-only, with OK and "Clear".
class CLogDialog : public QDialog {
    Q_OBJECT

public:
    CLogDialog(FileActionLog& log, StandardDialogsPort& ports, QWidget* parent = nullptr);

    // View > Log: reads the file and shows the window (modal), or says that the file could not
    // be opened.
    static void Run(FileActionLog& log, StandardDialogsPort& ports, QWidget* parent);

    // Reads the file into the window; false, after the message, when it cannot be opened.
    bool Load();
    // The Clear button: asks, then empties the file and the window.
    void Clear();

    QPlainTextEdit* text;
    QPushButton* okButton;
    QPushButton* clearButton;

private:
    FileActionLog& m_log;
    StandardDialogsPort& m_ports;
};

}  // namespace quendric
