/*
 * Puts the game's prompts on screen as Qt windows and passes status lines to the log and the
 * panes. Message boxes and the piece dialog block until the user closes them, and what was chosen
 * is turned into the port's own answer or piece type. Text is read as Latin-1 up to its first NUL
 * byte.
 */
#include "view/CWindowPrompts.h"

#include "view/CPickPieceDialog.h"
#include "view/CPromotionMenu.h"

#include <QMessageBox>

namespace quendric {

namespace {

const QString kTitle = QStringLiteral("Quendric");

}  // namespace

void CWindowPrompts::ShowStatus(int pane, const std::string& text, bool log) {
    // Logging does not depend on the panes: the line is logged even when none are set.
    if (log) m_log->LogAction(text);
    if (m_panes != nullptr) m_panes->SetPaneText(pane, QString::fromLatin1(text.c_str()));
}

void CWindowPrompts::MessageBox(const std::string& text) {
    // Messages carry text from peers and servers: shown as it is, never read as markup.
    QMessageBox box(QMessageBox::Warning, kTitle, QString::fromLatin1(text.c_str()), QMessageBox::Ok, m_parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

quendric::Answer CWindowPrompts::Ask(const std::string& question, quendric::Buttons buttons) {
    // Any value other than the two tested below leaves a single Ok button.
    QMessageBox::StandardButtons choices = QMessageBox::Ok;
    if (buttons == quendric::Buttons::YesNo) choices = QMessageBox::Yes | QMessageBox::No;
    if (buttons == quendric::Buttons::YesNoCancel) choices = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    switch (QMessageBox::question(m_parent, kTitle, QString::fromLatin1(question.c_str()), choices)) {
    case QMessageBox::Yes: return quendric::Answer::Yes;
    case QMessageBox::No: return quendric::Answer::No;
    case QMessageBox::Ok: return quendric::Answer::Ok;
    default: return quendric::Answer::Cancel;
    }
}

quendric::PieceCode CWindowPrompts::PickPromotionPieceOnBoard(int color, int x, int y, int size) {
    // The point is in m_parent's coordinates, so m_parent must not be null here; a size of 40 puts
    // the menu 10 pixels right of and below (x, y).
    quendric::CPromotionMenu menu(color, m_parent);
    // Over the square, a little in, so that the pointer rests on the queen.
    return menu.ChooseAt(m_parent->mapToGlobal(QPoint(x + size / 4, y + size / 4)));
}

quendric::PieceCode CWindowPrompts::PickPiece() { return PickPromotionPiece(quendric::kNoColor); }

quendric::PieceCode CWindowPrompts::PickPromotionPiece(int color) {
    CPickPieceDialog dialog(m_parent, color);
    // A dismissed dialog gives kNothingChosen, which callers must tell apart from a piece.
    if (dialog.exec() != QDialog::Accepted) return quendric::PieceCode{quendric::kNothingChosen, quendric::kNoColor, quendric::kNoPiece};
    return dialog.Choice();
}

}  // namespace quendric
