#include "app/CMainFrame.h"

#include "games/RecoveryStore.h"

#include "analysis/CAnalysisPanel.h"
#include "app/CClocksDock.h"
#include "app/AnalysisAdapter.h"
#include "app/AppIcons.h"
#include "app/CCompactStyle.h"
#include "app/CMovesDock.h"
#include "app/CStatusPanes.h"
#include "app/CTrayNotifier.h"
#include "app/GameSession.h"
#include "app/RecoveryAdapter.h"
#include "engine/CEngines.h"
#include "app/MenuTable.h"
#include "app/SettingsAdapter.h"
#include "app/settings/SettingsFile.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>
#include <QWhatsThis>

#include <algorithm>
#include <vector>

namespace quendric {

const CMainFrame::PaneWidths CMainFrame::kNormalWidthsAtStart = {170, 30, 30, 40, 30, 40};
const CMainFrame::PaneWidths CMainFrame::kNormalWidths = {140, 60, 30, 40, 30, 40};
const CMainFrame::PaneWidths CMainFrame::kExtendedWidths = {355, 55, 35, 40, 35, 40};

namespace {

const QPoint kWindowPosition(40, 10);
// The analysis panel's width beside the board: room for a line of about eight moves.
constexpr int kAnalysisWidth = 470;

// The window's widgets take the program's style from their birth: the style is set before the
// window itself is made.
QWidget* InstallingCompactStyle(QWidget* parent) {
    CCompactStyle::Install();
    return parent;
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(InstallingCompactStyle(parent), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_panes(std::make_unique<CStatusPanes>(statusBar())),
      m_tray(new CTrayNotifier(this)),
      m_session(std::make_unique<GameSession>(m_commands, this, quendric::SettingsFile::DefaultFolder(),
                                            quendric::RecoveryStore::DefaultFolder())),
      m_view(&m_session->View()) {
    setWindowTitle(QStringLiteral("Quendric by Orvell"));
    setWindowIcon(app_icons::ProgramIcon());
    // The view stays in the middle when the window is wider than it (for the toolbar). The
    // normal view takes the window's height and as much of its width.
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_view, 1);
    row->addStretch();
    setCentralWidget(holder);
    holder->installEventFilter(this);
    m_view->SetStatusPanes(m_panes.get());
    m_view->SetNotificationPort(m_tray);
    m_panes->SetWidths(kNormalWidthsAtStart);
    m_panes->SetPaneText(2, QStringLiteral("WHITE"));
    m_panes->SetPaneText(3, QStringLiteral("0:0:0"));
    m_panes->SetPaneText(4, QStringLiteral("BLACK"));
    m_panes->SetPaneText(5, QStringLiteral("0:0:0"));

    RegisterWindowCommands();
    BuildMenus();
    m_toolBar = addToolBar(QStringLiteral("Toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFloatable(false);
    // Tight buttons, so that the extended layout fits the window's width.
    CCompactStyle::MakeCompact(m_toolBar);
    BuildToolBar(false);
    for (const char* keys : IdleKeys()) {
        auto* idle = new QAction(this);
        idle->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        addAction(idle);
    }
    connect(m_view, &CQuendricView::redrawn, this, &CMainFrame::UpdateCommandStates);
    connect(&m_commands, &CCommandRegistry::statesMayHaveChanged, this, &CMainFrame::UpdateCommandStates);
    connect(&m_commands, &CCommandRegistry::commandChanged, this, [this](const QString& command) {
        if (QAction* action = Action(command)) action->setCheckable(m_commands.IsCheckable(command));
    });
    BuildAnalysisDock();
    BuildClocksDock();
    BuildMovesDock();
    setAcceptDrops(true);
    m_session->Settings().SetOnRecentFilesChanged([this] { ShowRecentFiles(); });
    ShowRecentFiles();
    FitToView();
    move(kWindowPosition);
    m_placedGeometry = GeometryText();
    RestoreGeometry();
    if (m_session->Settings().IsFirstStart()) ArrangeFirstWindow();
    m_view->setFocus();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    // The commands' rules reach into the session: nothing may ask them while it goes.
    disconnect(&m_commands, nullptr, this, nullptr);
    m_view->disconnect(this);
    m_session->Settings().SetOnRecentFilesChanged({});
    m_session.reset();
    m_view = nullptr;
}

CQuendricView* CMainFrame::View() const { return m_view; }

GameFilesAdapter& CMainFrame::Files() { return m_session->Files(); }

NetworkAdapter& CMainFrame::Network() { return m_session->Network(); }

void CMainFrame::OpenFromCommandLine(const std::string& path) { m_session->OpenFromCommandLine(path); }

void CMainFrame::OfferRecovery() { m_session->OfferRecovery(); }

void CMainFrame::UpdateCommandStates() {
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        it.value()->setEnabled(m_commands.IsEnabled(it.key()));
        if (m_commands.IsCheckable(it.key())) it.value()->setChecked(m_commands.IsChecked(it.key()));
    }
    // The list opens files as Open does, and is there when Open is.
    if (m_recentMenu != nullptr)
        m_recentMenu->setEnabled(!m_recentMenu->isEmpty() && m_commands.IsEnabled(QStringLiteral("Open")));
}

QAction* CMainFrame::MakeAction(const QString& command, const QString& text, const QString& keys) {
    auto* action = new QAction(text, this);
    if (!keys.isEmpty()) action->setShortcut(QKeySequence(keys));
    // The picture is made when the action first goes on a toolbar: menus show none, and most
    // commands never reach a toolbar.
    action->setIconVisibleInMenu(false);
    action->setCheckable(m_commands.IsCheckable(command));
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    m_actions.insert(command, action);
    return action;
}

void CMainFrame::BuildMenus() {
    // A smaller face than the desktop's, so that all eight menus fit the narrow window.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::Condensed);
    font.setPixelSize(12);
    menuBar()->setFont(font);
    CCompactStyle::MakeCompact(menuBar());
    std::vector<QMenu*> open;
    for (const MenuRow& row : MenuBarRows()) {
        const QString text = QString::fromLatin1(row.text);
        switch (row.kind) {
        case MenuRow::Begin: {
            QMenu* menu = open.empty() ? menuBar()->addMenu(text) : open.back()->addMenu(text);
            connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
            // A command chosen from the menu may open a modal window at once, and the
            // highlighted item's prompt would then stand in the message pane.
            connect(menu, &QMenu::aboutToHide, this, [this] { m_panes->ShowPrompt(QString()); });
            open.push_back(menu);
            break;
        }
        case MenuRow::End:
            open.pop_back();
            break;
        case MenuRow::Separator:
            open.back()->addSeparator();
            break;
        case MenuRow::Command: {
            QAction* action = MakeAction(QString::fromLatin1(row.id), text, QString::fromLatin1(row.keys));
            action->setStatusTip(QString::fromLatin1(row.prompt));
            if (*row.tip != '\0') action->setToolTip(QString::fromLatin1(row.tip));
            open.back()->addAction(action);
            break;
        }
        }
    }
    BuildRecentFilesMenu(menuBar()->actions().isEmpty() ? nullptr : menuBar()->actions().first()->menu());
    QAction* help = MakeAction(QStringLiteral("ContextHelp"), QStringLiteral("Help"), QStringLiteral("Shift+F1"));
    help->setStatusTip(QStringLiteral("Display help for clicked on buttons, menus and windows"));
    help->setToolTip(QStringLiteral("Help"));
    addAction(help);
}

void CMainFrame::BuildRecentFilesMenu(QMenu* fileMenu) {
    QAction* open = Action(QStringLiteral("Open"));
    if (fileMenu == nullptr || open == nullptr) return;
    const QList<QAction*> items = fileMenu->actions();
    const int at = static_cast<int>(items.indexOf(open));
    QAction* before = at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr;
    m_recentMenu = new QMenu(QStringLiteral("Rec&ent files"), fileMenu);
    m_recentMenu->menuAction()->setStatusTip(QStringLiteral("Open one of the last files opened"));
    fileMenu->insertMenu(before, m_recentMenu);
}

void CMainFrame::ShowRecentFiles() {
    if (m_recentMenu == nullptr) return;
    m_recentMenu->clear();
    int number = 0;
    for (const std::string& path : m_session->Settings().RecentFilePaths()) {
        const QString shown = QString::fromLocal8Bit(path.c_str());
        QString escaped = shown;
        escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(++number).arg(escaped));
        item->setStatusTip(QStringLiteral("Open %1").arg(shown));
        connect(item, &QAction::triggered, this, [this, path] { m_session->OpenRecentFile(path); });
    }
    m_recentMenu->setEnabled(number > 0 && m_commands.IsEnabled(QStringLiteral("Open")));
}

QString CMainFrame::DroppedFile(const QMimeData* data) const {
    if (data == nullptr || !data->hasUrls() || !m_commands.IsEnabled(QStringLiteral("Open"))) return QString();
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return QString();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString file = DroppedFile(event->mimeData());
    if (file.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the save question is not asked inside the drag's own
    // event handling.
    const std::string path = file.toLocal8Bit().toStdString();
    QMetaObject::invokeMethod(this, [this, path] { m_session->OpenDroppedFile(path); }, Qt::QueuedConnection);
}

void CMainFrame::BuildToolBar(bool extended) {
    m_toolBar->clear();
    for (const char* name : extended ? ExtendedToolbar() : NormalToolbar()) {
        const QString command = QString::fromLatin1(name);
        if (command == QLatin1String("|")) {
            m_toolBar->addSeparator();
        } else if (command.isEmpty()) {
            // A place of the toolbar bound to no command: a blank box would only puzzle.
            continue;
        } else {
            QAction* action = Action(command);
            if (action->icon().isNull()) action->setIcon(app_icons::ToolbarIcon(command));
            m_toolBar->addAction(action);
        }
    }
}

void CMainFrame::RegisterWindowCommands() {
    m_commands.SetCommand("Print", [this] { PrintCommand(); });
    m_commands.SetCommand("Exit", [this] { close(); });
    m_commands.SetCommand("Hide", [this] { HideCommand(); });
    m_commands.SetCommand("ExtendedView", [this] { ExtendedViewCommand(); }, {}, [this] { return m_bExtended; });
    m_commands.SetCommand("Analysis", [this] { AnalysisCommand(); }, {},
                          [this] { return m_analysisDock != nullptr && !m_analysisDock->isHidden(); });
    m_commands.SetCommand("MovesPanel", [this] { MovesPanelCommand(); }, {},
                          [this] { return m_movesDock != nullptr && !m_movesDock->isHidden(); });
    m_commands.SetCommand("ContextHelp", [] { QWhatsThis::enterWhatsThisMode(); });
}

void CMainFrame::ExtendedViewCommand() {
    m_bExtended = !m_bExtended;
    m_view->SetExtendedView(m_bExtended);
    BuildToolBar(m_bExtended);
    m_panes->SetWidths(m_bExtended ? kExtendedWidths : kNormalWidths);
    m_panes->SetPaneText(2, QStringLiteral("WHITE"));
    m_panes->SetPaneText(3, QStringLiteral("0:0:0"));
    m_panes->SetPaneText(4, QStringLiteral("BLACK"));
    m_panes->SetPaneText(5, QStringLiteral("0:0:0"));
    FitToView();
    move(kWindowPosition);
    update();
}

void CMainFrame::BuildAnalysisDock() {
    m_analysisDock = new QDockWidget(QStringLiteral("Analysis"), this);
    m_analysisDock->setObjectName(QStringLiteral("AnalysisDock"));
    // View > Analysis is the one way to show and hide it, so the menu's check never lies.
    m_analysisDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_analysisDock->setWidget(scroll);
    addDockWidget(Qt::RightDockWidgetArea, m_analysisDock);
    const bool shown = m_session->Settings().Values().analysisPanel == 1;
    // A hidden dock gets its panel when it is first shown.
    if (shown) PutPanelInDock();
    m_analysisDock->setVisible(shown);
}

void CMainFrame::BuildClocksDock() {
    m_clocksDock = new CClocksDock(*m_session, *m_panes, this);
    addDockWidget(Qt::RightDockWidgetArea, m_clocksDock);
    m_clocksDock->setVisible(m_session->Settings().Values().clocksPanel == 1);
    m_commands.SetCommand(
        "ClocksPanel",
        [this] {
            const bool show = m_clocksDock->isHidden();
            m_clocksDock->setVisible(show);
            m_session->Settings().Remember([show](quendric::Settings& values) { values.clocksPanel = show ? 1 : 0; });
        },
        {}, [this] { return !m_clocksDock->isHidden(); });
}

void CMainFrame::PutPanelInDock() {
    auto* scroll = static_cast<QScrollArea*>(m_analysisDock->widget());
    CAnalysisPanel* panel = m_session->Analysis().Panel();
    if (scroll->widget() != panel) scroll->setWidget(panel);
}

void CMainFrame::AnalysisCommand() {
    const bool show = m_analysisDock->isHidden();
    ShowAnalysisPanel(show);
    m_session->Settings().RememberAnalysisPanel(show);
}

void CMainFrame::ShowAnalysisPanel(bool show) {
    if (show) PutPanelInDock();
    m_analysisDock->setVisible(show);
    if (show) m_session->Analysis().Panel()->Redraw();
    FitToView();
    UpdateCommandStates();
}

void CMainFrame::BuildMovesDock() {
    m_movesDock = new CMovesDock(*m_view, this);
    const std::string place = m_session->Settings().Values().movesPanel;
    addDockWidget(CMovesDock::AreaOf(place), m_movesDock);
    m_movesDock->setFloating(place == "floating");
    m_movesDock->setVisible(CMovesDock::IsShownAt(place));
    connect(m_movesDock, &CMovesDock::placeChanged, this, [this] {
        RememberMovesPlace();
        UpdateCommandStates();
    });
}

void CMainFrame::MovesPanelCommand() {
    m_movesDock->setVisible(m_movesDock->isHidden());
    RememberMovesPlace();
    FitToView();
    UpdateCommandStates();
}

void CMainFrame::RememberMovesPlace() {
    m_session->Settings().RememberMovesPanel(m_movesDock->Place(dockWidgetArea(m_movesDock)));
}

void CMainFrame::FitToView() {
    // As wide as the board view at its smallest (and the analysis panel when it is shown), or as
    // the whole toolbar or menu bar when that is wider, so that no button hides behind the
    // toolbar's arrow and no menu is folded away.
    // That is the view's smallest size, from which the window may be made larger.
    const int panelWidth = m_analysisDock != nullptr && !m_analysisDock->isHidden() ? kAnalysisWidth : 0;
    if (m_analysisDock != nullptr) m_analysisDock->setFixedWidth(kAnalysisWidth);
    // A window at the smallest size of the view it showed, or not yet shown, takes the smallest
    // size of the new one; a window the user made larger keeps its size as far as the new limit
    // allows.
    const bool atSmallest = !isVisible() || size() == minimumSize();
    // The view's new limits reach the window's layout now, not at the next turn of the event
    // loop.
    centralWidget()->updateGeometry();
    layout()->activate();
    const int toolbarWidth = std::max(m_toolBar != nullptr ? m_toolBar->sizeHint().width() : 0,
                                      menuBar()->sizeHint().width());
    // The layout's own smallest width counts the separator beside the panel.
    const QSize hint = minimumSizeHint();
    const QSize smallest(std::max({m_view->minimumWidth() + panelWidth, toolbarWidth, hint.width()}), hint.height());
    setMinimumSize(smallest);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(atSmallest ? smallest : size().expandedTo(smallest));
    LimitViewWidth();
}

void CMainFrame::LimitViewWidth() {
    // The view takes the window's height and no more width than it uses there; the rest is
    // left on both sides of it. That keeps the normal board square and the extended view's
    // board as large as the height allows, with the side column beside it.
    if (m_view == nullptr || centralWidget() == nullptr) return;
    const int widest = m_view->UsefulWidth(centralWidget()->height());
    if (m_view->maximumWidth() == widest) return;
    m_view->setMaximumWidth(widest);
    centralWidget()->layout()->activate();
}

void CMainFrame::HideCommand() { m_tray->HideWindow(); }

void CMainFrame::PrintCommand() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) m_view->PrintTo(printer);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == centralWidget()) LimitViewWidth();
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::event(QEvent* event) {
    // Command prompts go to the message pane, not over the whole status bar.
    if (event->type() == QEvent::StatusTip) {
        m_panes->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // A prompt belongs to the item under the pointer: once the pointer has left the window, or
    // a modal window has taken the input, the messages show again.
    if (event->type() == QEvent::Leave || event->type() == QEvent::WindowBlocked) m_panes->ShowPrompt(QString());
    return QMainWindow::event(event);
}

std::string CMainFrame::GeometryText() const {
    return QStringLiteral("%1,%2,%3,%4").arg(x()).arg(y()).arg(width()).arg(height()).toStdString();
}

void CMainFrame::ArrangeFirstWindow() {
    // The first start: the moves and the clocks beside the board, and the window about two thirds
    // of the screen's height, the board as large as that allows. Later starts keep what the user
    // left.
    m_movesDock->setVisible(true);
    m_clocksDock->setVisible(true);
    // Kept, so that the next start shows them as this one does.
    m_session->Settings().RememberMovesPanel(m_movesDock->Place(dockWidgetArea(m_movesDock)));
    m_session->Settings().Remember([](quendric::Settings& values) { values.clocksPanel = 1; });
    FitToView();
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const QRect area = shown->availableGeometry();
    const int height = std::max(minimumHeight(), area.height() * 2 / 3);
    // The board takes the height left by the menus, the toolbar and the status line, square; the
    // panels keep their own width beside it.
    const int board = height - (this->height() - m_view->height());
    const int width = std::min(area.width(), std::max(minimumWidth(), board + kFirstPanelsWidth));
    resize(width, height);
    move(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 3);
}

void CMainFrame::RestoreGeometry() {
    const QStringList fields = QString::fromStdString(m_session->Settings().Values().windowGeometry).split(QLatin1Char(','));
    if (fields.size() != 4) return;
    int numbers[4] = {};
    for (int k = 0; k < 4; ++k) {
        bool ok = false;
        numbers[k] = fields[k].trimmed().toInt(&ok);
        if (!ok) return;
    }
    const QRect place(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (place.width() <= 0 || place.height() <= 0) return;
    // A place on a screen that is gone (unplugged since) would hide the window: the program's
    // own place is kept then. The title bar's middle must be on a screen.
    if (QGuiApplication::screenAt(QPoint(place.center().x(), place.top() + 10)) == nullptr) return;
    // The size as far as the window's limits allow (the smallest size of the view shown).
    resize(place.size());
    move(place.topLeft());
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_session->Recovery().OfferToSaveRestoredGame()) return event->ignore();
    const std::string geometry = GeometryText();
    // A window never moved keeps a file without the key as it was.
    if (geometry != m_placedGeometry || !m_session->Settings().Values().windowGeometry.empty())
        m_session->Settings().RememberWindowGeometry(geometry);
    m_tray->RemoveIcon();
    m_session->Engines().QuitAll();
    emit closing();
    event->accept();
}

}  // namespace quendric
