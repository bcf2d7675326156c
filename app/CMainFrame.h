#pragma once

#include "app/CCommandRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <string>

class QAction;
class QDockWidget;
class QMenu;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QToolBar;

namespace quendric {

class CClocksDock;
class CQuendricView;
class CMovesDock;
class CStatusPanes;
class CTrayNotifier;
class GameFilesAdapter;
class GameSession;
class NetworkAdapter;

// The main window: menu bar, toolbar, six status panes, the tray icon, and the board view of
// the running session in the middle. Every menu item and toolbar button is a named command of
// the registry the frame owns; the session's adapters plug their commands in, and a command
// without a handler stays disabled.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // The Moves and Clocks panels' width beside the board at the first start.
    static constexpr int kFirstPanelsWidth = 320;
    using PaneWidths = std::array<int, 6>;
    static const PaneWidths kNormalWidthsAtStart;
    static const PaneWidths kNormalWidths;
    static const PaneWidths kExtendedWidths;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQuendricView* View() const;
    CStatusPanes& Panes() { return *m_panes; }
    CTrayNotifier& Tray() { return *m_tray; }
    GameSession& Session() { return *m_session; }
    GameFilesAdapter& Files();
    NetworkAdapter& Network();
    CCommandRegistry& Commands() { return m_commands; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The action of a command name (as in the menu table), or nullptr.
    QAction* Action(const QString& command) const { return m_actions.value(command, nullptr); }
    bool IsExtendedView() const { return m_bExtended; }

    void RunCommand(const QString& command) { m_commands.RunCommand(command); }
    void UpdateCommandStates();

    void ExtendedViewCommand();
    // View > Analysis: the analysis panel beside the board, shown or hidden, and remembered.
    void AnalysisCommand();
    // Shows or hides the panel, the window fitted to it, without touching the settings file.
    void ShowAnalysisPanel(bool show);
    QDockWidget* AnalysisDock() const { return m_analysisDock; }
    CClocksDock* ClocksDock() const { return m_clocksDock; }
    // View > Moves: the game's moves beside the board, shown or hidden, and remembered with
    // the side it is on.
    void MovesPanelCommand();
    CMovesDock* MovesDock() const { return m_movesDock; }
    void HideCommand();
    void PrintCommand();
    // A game or position file named on the command line: the board is set up, then the file
    // opens as File > Open opens it.
    void OpenFromCommandLine(const std::string& path);
    // At start: offers the game that a crashed copy of the program left.
    void OfferRecovery();
    // File > Recent files: one item for each file of the list, newest first.
    QMenu* RecentFilesMenu() const { return m_recentMenu; }

signals:
    // The window is closing: engines are told to quit.
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // A file dropped on the window opens as File > Open or Load games would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The middle of the window resized: the view takes its height, and the width it uses there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the program itself put the window; a window closed there leaves the file alone.
    std::string m_placedGeometry;
    void BuildMenus();
    void BuildRecentFilesMenu(QMenu* fileMenu);
    void ShowRecentFiles();
    // The local file a drag brings, or an empty text when it brings none that the window takes.
    QString DroppedFile(const QMimeData* data) const;
    void BuildToolBar(bool extended);
    void RegisterWindowCommands();
    void FitToView();
    void LimitViewWidth();
    // The window's place as the settings file keeps it: "x,y,width,height".
    std::string GeometryText() const;
    // Back where it was when it last closed, when that place is on a screen there now.
    void RestoreGeometry();
    void BuildAnalysisDock();
    void BuildClocksDock();
    void ArrangeFirstWindow();
    void PutPanelInDock();
    void BuildMovesDock();
    void RememberMovesPlace();
    QAction* MakeAction(const QString& command, const QString& text, const QString& keys);

    CCommandRegistry m_commands;
    std::unique_ptr<CStatusPanes> m_panes;
    CTrayNotifier* m_tray;
    std::unique_ptr<GameSession> m_session;
    CQuendricView* m_view;
    QToolBar* m_toolBar = nullptr;
    QDockWidget* m_analysisDock = nullptr;
    CClocksDock* m_clocksDock = nullptr;
    CMovesDock* m_movesDock = nullptr;
    QMenu* m_recentMenu = nullptr;
    QHash<QString, QAction*> m_actions;
    bool m_bExtended = false;
};

}  // namespace quendric
