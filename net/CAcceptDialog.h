#pragma once

#include "core/GamePorts.h"
#include "net/TossGenerator.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace quendric {

// "Accept": a player asks to play; the server picks its colour, or tosses for it once.
class CAcceptDialog : public QDialog {
    Q_OBJECT
public:
    CAcceptDialog(const QString& requestText, TossGenerator& toss, GamePromptsPort& prompts, QWidget* parent = nullptr);
    // The server's colour: 2 White, 1 Black.
    int ChosenColor() const { return m_choice.Color(); }

    QRadioButton* m_whiteButton;
    QRadioButton* m_blackButton;
    QPushButton* m_tossButton;

private:
    void OnToss();

    TossGenerator& m_toss;
    GamePromptsPort& m_prompts;
    AcceptChoice m_choice;
};

}  // namespace quendric
