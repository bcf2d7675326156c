/*
 * Shows one text at a time in a read-only field, picked by three radio buttons. Switching a button
 * on calls Show, which asks the text source again on each switch, so nothing is cached here.
 */
#include "view/CHistoryDialog.h"

#include "view/DialogText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace quendric {

CHistoryDialog::CHistoryDialog(TextSource textFor, QWidget* parent)
    : QDialog(parent), m_textFor(std::move(textFor)), m_text(new QPlainTextEdit),
      m_pgn(new QRadioButton(QStringLiteral("PGN"))), m_fen(new QRadioButton(QStringLiteral("FEN"))),
      m_epd(new QRadioButton(QStringLiteral("EPD"))) {
    using quendric::GameFileFormat;
    setWindowTitle(QStringLiteral("History"));
    m_text->setReadOnly(true);
    // Lines as they are in a file: one FEN or EPD position per line.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setMinimumSize(460, 260);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The choice shows its text however it is made: mouse, keyboard or an assistive tool.
    const std::pair<QRadioButton*, GameFileFormat> choices[] = {
        {m_pgn, GameFileFormat::Pgn}, {m_fen, GameFileFormat::Fen}, {m_epd, GameFileFormat::Epd}};
    for (const auto& [button, format] : choices) {
        // A plain copy for the lambda to capture, since C++17 doesn't allow capturing a structured
        // binding.
        const GameFileFormat shown = format;
        connect(button, &QRadioButton::toggled, this, [this, shown](bool on) {
            // A switch toggles two buttons, the old one off and the new one on; only the latter
            // may load a text.
            if (on) Show(shown);
        });
    }
    auto* row = new QHBoxLayout;
    row->addWidget(m_pgn);
    row->addWidget(m_fen);
    row->addWidget(m_epd);
    row->addStretch();
    row->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(row);
    // This must follow the connections: checking the button fires toggled, and that loads the
    // first text.
    m_pgn->setChecked(true);
}

// Without a text source the field stays empty.
void CHistoryDialog::Show(quendric::GameFileFormat format) {
    if (m_textFor) m_text->setPlainText(dialog_text::ToField(m_textFor(format)));
}

}  // namespace quendric
