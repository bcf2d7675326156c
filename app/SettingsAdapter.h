#pragma once

#include "app/settings/FileActionLog.h"
#include "app/settings/RecentFiles.h"
#include "app/settings/Settings.h"
#include "app/settings/SettingsFile.h"
#include "app/windows/CStandardDialogs.h"
#include "view/ActionLogPort.h"

#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CQuendricView;
class GameFilesAdapter;

// The settings of the session: read once at start from the settings file, applied to the
// drawing, the game files and the action log, edited in Preferences; the action log itself
// (named after the local player), the autosave timer, and the small windows of the View and
// Help menus (Log, Image, How to play, About, the web page).
class SettingsAdapter : public quendric::ActionLogPort {
public:
    // folder: where "Quendric.ini" lives (the user's configuration folder in the program).
    SettingsAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, GameFilesAdapter& files,
                    const std::string& folder);

    const quendric::Settings& Values() const { return m_values; }
    // No settings file was there at start: the program runs for the first time for this user.
    bool IsFirstStart() const { return m_firstStart; }
    // Takes the values into every part that reads them and redraws.
    void Apply(const quendric::Settings& values);
    // Parts outside the window that read the settings (the engines) are told of each Apply.
    void SetOnApply(std::function<void(const quendric::Settings&)> onApply) { m_onApply = std::move(onApply); }
    // The dialogs' choosers and messages; nullptr puts back the window's own.
    void SetDialogPorts(quendric::StandardDialogsPort* ports) { m_ports = ports != nullptr ? ports : &m_ownPorts; }
    quendric::FileActionLog& LogFile() { return m_log; }
    QTimer& AutoSaveTimer() { return m_autoSave; }
    using SettingsChange = std::function<void(quendric::Settings&)>;
    // A value the user set outside Preferences (the time control, the analysis panel's choices):
    // changed in the values and at once in the file, alone (values applied in Preferences but
    // not saved stay out of it). Nothing is applied.
    void Remember(const SettingsChange& change);
    // View > Analysis: the panel's being shown goes into the file at once, alone.
    void RememberAnalysisPanel(bool shown);
    // Where the Moves panel is, as Settings::movesPanel names it.
    void RememberMovesPanel(const std::string& place);
    // The window closes: its place ("x,y,width,height") goes into the file alone, as the
    // analysis panel's key does, and only when it moved or changed size.
    void RememberWindowGeometry(const std::string& geometry);
    // File > Recent files, newest first.
    std::vector<std::string> RecentFilePaths() const { return quendric::RecentFiles::From(m_values).Paths(); }
    // A file was opened: it goes first on the list, and the list into the settings file at once,
    // alone, as the analysis panel's key does.
    void RememberOpenedFile(const std::string& path);
    // A file of the list that is gone: it is taken off.
    void ForgetRecentFile(const std::string& path);
    // The list changed (the File menu shows it anew).
    void SetOnRecentFilesChanged(std::function<void()> changed) { m_onRecentChanged = std::move(changed); }
    // Convert's rule: the AutoSave flag is cleared and its timer stopped.
    void SwitchOffAutoSave();

    // LogAction into the file of the current local player name.
    void LogAction(const std::string& text) override;

    void PreferencesCommand();
    void LogCommand();
    void ImageCommand();
    void HowToPlayCommand();
    void AboutCommand();

private:
    // Apply without the redraw.
    void ApplyValues(const quendric::Settings& values);
    void RegisterCommands(CCommandRegistry& commands);
    void AutoSaveTick();
    void KeepRecentFiles(const quendric::RecentFiles& list);

    QWidget* m_window;
    CQuendricView& m_view;
    GameFilesAdapter& m_files;
    quendric::SettingsFile m_file;
    quendric::Settings m_values;
    quendric::FileActionLog m_log;
    quendric::CStandardDialogs m_ownPorts;
    quendric::StandardDialogsPort* m_ports = &m_ownPorts;
    QTimer m_autoSave;
    // The autosave's last try failed and the status line has said so.
    bool m_autoSaveFailing = false;
    bool m_firstStart = false;
    std::function<void(const quendric::Settings&)> m_onApply;
    std::function<void()> m_onRecentChanged;
};

}  // namespace quendric
