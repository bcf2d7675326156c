#include "view/CHistoryDialog.h"

#include "view/DialogText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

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
    // clicked, not toggled: each choice shows its text once, also when chosen again.
    connect(m_pgn, &QRadioButton::clicked, this, [this] { Show(GameFileFormat::Pgn); });
    connect(m_fen, &QRadioButton::clicked, this, [this] { Show(GameFileFormat::Fen); });
    connect(m_epd, &QRadioButton::clicked, this, [this] { Show(GameFileFormat::Epd); });
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_pgn);
    choices->addWidget(m_fen);
    choices->addWidget(m_epd);
    choices->addStretch();
    choices->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(choices);
    m_pgn->setChecked(true);
    Show(GameFileFormat::Pgn);
}

void CHistoryDialog::Show(quendric::GameFileFormat format) {
    if (m_textFor) m_text->setPlainText(dialog_text::ToField(m_textFor(format)));
}

}  // namespace quendric
