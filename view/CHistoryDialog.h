#pragma once

#include "notation/GameFileFormat.h"

#include <QDialog>

#include <functional>
#include <string>

class QPlainTextEdit;
class QRadioButton;

namespace quendric {

// "History": the game as PGN, or its positions as FEN or EPD, as the radio buttons choose.
class CHistoryDialog : public QDialog {
    Q_OBJECT

public:
    using TextSource = std::function<std::string(quendric::GameFileFormat)>;

    // textFor gives the field's text for Pgn, Fen or Epd; the dialog opens on Pgn.
    explicit CHistoryDialog(TextSource textFor, QWidget* parent = nullptr);

    QPlainTextEdit* TextField() const { return m_text; }
    QRadioButton* PgnButton() const { return m_pgn; }
    QRadioButton* FenButton() const { return m_fen; }
    QRadioButton* EpdButton() const { return m_epd; }

private:
    void Show(quendric::GameFileFormat format);

    TextSource m_textFor;
    QPlainTextEdit* m_text;
    QRadioButton* m_pgn;
    QRadioButton* m_fen;
    QRadioButton* m_epd;
};

}  // namespace quendric
