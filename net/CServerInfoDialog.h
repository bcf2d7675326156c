#pragma once

#include "core/GamePorts.h"
#include "net/SessionDialogsPort.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace quendric {

// "Server Info": the player's name, the server's address (client mode only) and the port.
class CServerInfoDialog : public QDialog {
    Q_OBJECT
public:
    CServerInfoDialog(bool clientMode, GamePromptsPort& prompts, QWidget* parent = nullptr);
    ServerInfo Info() const;
    // OK: the checks run; a refusal is shown and the dialog stays open.
    void accept() override;

    QLineEdit* m_nameEdit;
    QLineEdit* m_portEdit;
    QSpinBox* m_addressFields[4];

private:
    GamePromptsPort& m_prompts;
    bool m_bClientMode;
};

}  // namespace quendric
