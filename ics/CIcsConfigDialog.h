#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quendric {

// "Internet Chess Server Configuration" (modeless): server, port, user name, password, the
// status and the name the server assigned, with OK, "Connect" and "Disconnect". The password
// field shows bullets and is read only when connecting.
class CIcsConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit CIcsConfigDialog(QWidget* parent = nullptr);

    QString Host() const;
    quint16 Port() const;
    QString User() const;
    QString Password() const;
    QString Status() const;
    void SetStatus(const QString& text);
    void SetConnectedAs(const QString& name);
    QString ConnectedAs() const;

    QComboBox* HostBox() const { return m_host; }
    QSpinBox* PortBox() const { return m_port; }
    QLineEdit* UserEdit() const { return m_user; }
    QLineEdit* PasswordEdit() const { return m_password; }
    QPushButton* ConnectButton() const { return m_connect; }
    QPushButton* DisconnectButton() const { return m_disconnect; }

signals:
    void connectRequested();
    void disconnectRequested();

private:
    QComboBox* m_host;
    QSpinBox* m_port;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QLabel* m_status;
    QLabel* m_connectedAs;
    QPushButton* m_connect;
    QPushButton* m_disconnect;
};

}  // namespace quendric
