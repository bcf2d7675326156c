/*
 * Lets the main window hide behind a tray icon and blinks that icon when something arrives. The
 * wanted state (icon added, tip, picture number) is kept in members, and ApplyToTray copies it to
 * the real tray icon, which EnsureTray makes on first need and which may never exist.
 * StartReceivedNotice starts the timer that drives Blink.
 */
#include "app/CTrayNotifier.h"

#include "app/AppIcons.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace quendric {

const QString CTrayNotifier::kProgramTip = QStringLiteral("Quendric by Orvell");
const QString CTrayNotifier::kReceivedTip = QStringLiteral("Received data");
int CTrayNotifier::s_nBlinkPhase = 1;

CTrayNotifier::CTrayNotifier(QWidget* window) : QObject(window), m_window(window) {
    m_blinkTimer.setInterval(1000);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CTrayNotifier::Blink);
}

// QSystemTrayIcon does not own its context menu and the menu has no parent, so it is deleted here;
// m_tray is a child of this object and goes with it.
CTrayNotifier::~CTrayNotifier() { delete m_shellMenu; }

void CTrayNotifier::EnsureTray() {
    // Made when first needed: asking for the tray and drawing its pictures would only slow the
    // start, and most runs never show the icon.
    if (m_bTrayChecked) return;
    // Set before the test below, so a desktop found without a tray is not asked again and m_tray
    // stays null from then on.
    m_bTrayChecked = true;
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
    m_programIcon = app_icons::ProgramIcon();
    m_blinkIcon = app_icons::BlinkIcon();
    m_tray = new QSystemTrayIcon(m_programIcon, this);
    m_shellMenu = new QMenu(QStringLiteral("&Shell"));
    m_shellMenu->addAction(QStringLiteral("&Close"), this, &CTrayNotifier::CloseFromTray);
    m_shellMenu->addAction(QStringLiteral("&View"), this, &CTrayNotifier::ShowFromTray);
    m_tray->setContextMenu(m_shellMenu);
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) IconClicked();
    });
}

void CTrayNotifier::ApplyToTray() {
    // Only a wanted icon creates the tray; removing one that was never made stops at the null
    // test.
    if (m_bIconAdded) EnsureTray();
    if (m_tray == nullptr) return;
    m_tray->setToolTip(m_strTip);
    m_tray->setIcon(m_nIconShown == 128 ? m_programIcon : m_blinkIcon);
    m_tray->setVisible(m_bIconAdded);
}

void CTrayNotifier::AddIcon(const QString& tip) {
    // Adding an icon that is already there changes nothing.
    if (m_bIconAdded) return;
    m_bIconAdded = true;
    m_strTip = tip;
    m_nIconShown = 128;
    ApplyToTray();
}

void CTrayNotifier::RemoveIcon() {
    m_bIconAdded = false;
    ApplyToTray();
}

void CTrayNotifier::StartReceivedNotice() {
    AddIcon(kReceivedTip);
    m_blinkTimer.start();
    m_bOpponentMoved = true;
}

void CTrayNotifier::StopNotification() {
    m_blinkTimer.stop();
    m_bOpponentMoved = false;
}

void CTrayNotifier::StopReceivedNotice() {
    RemoveIcon();
    StopNotification();
}

// The first tick replaces the tip of the notice with the program tip. The phase is not reset
// between notices: from phase 1 a tick shows 128 and leaves 0, and the next shows 149 and leaves
// 1.
void CTrayNotifier::Blink() {
    m_strTip = kProgramTip;
    if (s_nBlinkPhase == 1) {
        m_nIconShown = 128;
        s_nBlinkPhase = 0;
    } else {
        m_nIconShown = 149;
        s_nBlinkPhase = 1;
    }
    if (m_bIconAdded) ApplyToTray();
}

void CTrayNotifier::HideWindow() {
    if (!m_bOpponentMoved) AddIcon(kProgramTip);
    // Without a tray nothing could bring a hidden window back; it goes to the task bar instead.
    EnsureTray();
    if (m_tray == nullptr)
        m_window->showMinimized();
    else
        m_window->hide();
}

void CTrayNotifier::IconClicked() {
    ShowFromTray();
    if (m_bOpponentMoved) StopNotification();
}

void CTrayNotifier::ShowFromTray() {
    RemoveIcon();
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void CTrayNotifier::CloseFromTray() {
    RemoveIcon();
    m_window->close();
}

}  // namespace quendric
