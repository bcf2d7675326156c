#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>

class CQuendricView;
class CStatusPanes;
class CTrayNotifier;
class FrameGameHooks;
class LoadGuardSink;
class GameFilesWiring;
class NetworkWiring;
class QAction;
class QToolBar;

// The main window: menu bar, toolbar, six status panes, the tray icon, and the board view in
// the middle. Every menu item and toolbar button is a named command; a command without a
// handler stays disabled until its subsystem plugs one in with SetCommand.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    using PaneWidths = std::array<int, 6>;
    static const PaneWidths kNormalWidthsAtStart;
    static const PaneWidths kNormalWidths;
    static const PaneWidths kExtendedWidths;

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CQuendricView* View() const { return m_view; }
    CStatusPanes& Panes() { return *m_panes; }
    CTrayNotifier& Tray() { return *m_tray; }
    GameFilesWiring& Files() { return *m_files; }
    NetworkWiring& Network() { return *m_network; }
    QToolBar* ToolBar() const { return m_toolBar; }
    // The action of a command name (as in the menu table), or nullptr.
    QAction* Action(const QString& command) const { return m_actions.value(command, nullptr); }
    bool IsExtendedView() const { return m_bExtended; }

    // Plugs in a command: its menu item and button run handler; enabled and checked are asked
    // whenever a menu opens or the board changes (always enabled, never checked when empty).
    void SetCommand(const QString& command, std::function<void()> handler, std::function<bool()> enabled = {},
                    std::function<bool()> checked = {});
    void RunCommand(const QString& command);
    void UpdateCommandStates();

    void ExtendedViewCommand();
    void HideCommand();
    void PrintCommand();
    // A game or position file named on the command line: the board is set up, then the file
    // opens as File > Open opens it.
    void OpenFromCommandLine(const std::string& path);

signals:
    // The window is closing: engines are told to quit.
    void closing();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Command {
        std::function<void()> run;
        std::function<bool()> enabled;
        std::function<bool()> checked;
    };

    void BuildMenus();
    void BuildToolBar(bool extended);
    void RegisterViewCommands();
    void RegisterWindowCommands();
    void WireSubsystems();
    void FitToView();
    QAction* MakeAction(const QString& command, const QString& text, const QString& keys);

    CQuendricView* m_view;
    std::unique_ptr<CStatusPanes> m_panes;
    CTrayNotifier* m_tray;
    std::unique_ptr<GameFilesWiring> m_files;
    std::unique_ptr<FrameGameHooks> m_hooks;
    std::unique_ptr<NetworkWiring> m_network;
    std::unique_ptr<LoadGuardSink> m_loadGuard;
    QToolBar* m_toolBar = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, Command> m_commands;
    bool m_bExtended = false;
};
