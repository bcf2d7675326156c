#pragma once

#include "core/GamePorts.h"

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace quendric {

// "Convert PGN, FEN and EPD": the name of the output files, whose extension chooses the format.
class CConvertDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kMaxNameLength = 255;

    // chooseFile is the "Browse" action: it gives the path the user chose, or false on Cancel.
    CConvertDialog(std::function<bool(std::string&)> chooseFile, QWidget* parent = nullptr);

    // The field's text as a path in the file system's encoding (valid after "Convert").
    std::string FileName() const;
    // Messages go to these prompts instead of the dialog's own message box.
    void SetPrompts(quendric::GamePromptsPort& prompts) { m_prompts = &prompts; }

    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* ConvertButton() const { return m_convert; }
    QPushButton* CancelButton() const { return m_cancel; }

    // "Convert": refused with a message, the dialog staying open, unless the name as it
    // stands ends in a dot and FEN, fen, EPD, epd, PGN or pgn.
    void accept() override;

private:
    void OnBrowse();

    std::function<bool(std::string&)> m_chooseFile;
    quendric::GamePromptsPort* m_prompts = nullptr;
    QLineEdit* m_name;
    QPushButton* m_browse;
    QPushButton* m_convert;
    QPushButton* m_cancel;
};

}  // namespace quendric
