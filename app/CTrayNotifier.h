#pragma once

#include "view/NotificationPort.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QTimer>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace quendric {

// The tray icon: the place the hidden window waits, and the blinking notice that the opponent
// or the server sent something. On a desktop without a tray the icon is left out quietly; the
// notice's state is kept all the same.
class CTrayNotifier : public QObject, public quendric::NotificationPort {
    Q_OBJECT

public:
    static const QString kProgramTip;
    static const QString kReceivedTip;

    explicit CTrayNotifier(QWidget* window);
    ~CTrayNotifier() override;

    void StartReceivedNotice() override;
    void StopReceivedNotice() override;
    void ClearOpponentMoved() override { m_bOpponentMoved = false; }

    // View > Hide.
    void HideWindow();
    // The tray icon clicked: the window comes back and the icon goes.
    void IconClicked();
    // Shell menu: "&View" and "&Close".
    void ShowFromTray();
    void CloseFromTray();
    void RemoveIcon();

    bool IconAdded() const { return m_bIconAdded; }
    const QString& Tip() const { return m_strTip; }
    bool OpponentMoved() const { return m_bOpponentMoved; }
    bool IsBlinking() const { return m_blinkTimer.isActive(); }
    // 128: the program icon; 149: the other blink picture.
    int IconShown() const { return m_nIconShown; }
    QTimer& BlinkTimer() { return m_blinkTimer; }

private:
    void EnsureTray();
    void AddIcon(const QString& tip);
    void Blink();
    void StopNotification();
    void ApplyToTray();

    QWidget* m_window;
    QSystemTrayIcon* m_tray = nullptr;
    QMenu* m_shellMenu = nullptr;
    bool m_bTrayChecked = false;
    QTimer m_blinkTimer;
    QIcon m_programIcon;
    QIcon m_blinkIcon;
    bool m_bIconAdded = false;
    bool m_bOpponentMoved = false;
    QString m_strTip;
    int m_nIconShown = 128;
    // One value for the whole program, 1 at start.
    static int s_nBlinkPhase;
};

}  // namespace quendric
