/*
 * Reads the program's settings from their file at start, puts them into force across the view, the
 * log, the game files and the clock, and writes later changes back. ApplyValues is the one route
 * by which a whole set takes effect; Apply adds a redraw. Single changes made outside Preferences
 * go through Remember, which updates both the values in memory and the file. The autosave timer
 * runs apart from this: only the Preferences dialog's toggle starts it here.
 */
#include "app/SettingsAdapter.h"

#include <unistd.h>

#include "app/AppIcons.h"
#include "app/CCommandRegistry.h"
#include "app/GameFilesAdapter.h"
#include "app/windows/CAboutDialog.h"
#include "app/windows/CHowToPlayDialog.h"
#include "app/windows/CLogDialog.h"
#include "app/windows/CPreferencesDialog.h"
#include "app/windows/CViewImageDialog.h"
#include "app/windows/SettingsStyle.h"
#include "app/windows/WebPage.h"
#include "view/CQuendricView.h"

namespace quendric {

namespace {

constexpr int kAutoSaveMs = 15000;

}  // namespace

// The file's existence is checked before the first read, and the values are in force before the
// view gets its action log and the commands are registered.
SettingsAdapter::SettingsAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view,
                                 GameFilesAdapter& files, const std::string& folder)
    : m_window(window), m_view(view), m_files(files), m_file(folder), m_ownPorts(window) {
    m_autoSave.setInterval(kAutoSaveMs);
    QObject::connect(&m_autoSave, &QTimer::timeout, [this] { AutoSaveTick(); });
    // Read once, before the first drawing; a value of AutoSave read from the file does not start
    // the timer by itself.
    m_firstStart = !m_file.Path().empty() && access(m_file.Path().c_str(), F_OK) != 0;
    m_values = m_file.Read();
    // No drawing yet: the view draws itself when it is first shown.
    ApplyValues(m_values);
    m_view.SetActionLog(this);
    RegisterCommands(commands);
}

// Most of these handlers capture this object, so the registry must not run them once it is
// destroyed.
void SettingsAdapter::RegisterCommands(CCommandRegistry& commands) {
    commands.SetCommand("Preferences", [this] { PreferencesCommand(); });
    commands.SetCommand("Log", [this] { LogCommand(); });
    commands.SetCommand("Image", [this] { ImageCommand(); });
    commands.SetCommand("HowToPlay", [this] { HowToPlayCommand(); });
    // The program's help is the "How to play" text, which itself sends readers to Help > Help.
    commands.SetCommand("HelpTopics", [this] { HowToPlayCommand(); });
    commands.SetCommand("About", [this] { AboutCommand(); });
    commands.SetCommand("WebPage", [] { quendric::OpenWebPage(); });
}

void SettingsAdapter::Apply(const quendric::Settings& values) {
    ApplyValues(values);
    m_view.Redraw();
}

// Flags count as on only when they equal 1, so a 2 in the file means off. The autosave timer is
// left alone even if autoSave differs.
void SettingsAdapter::ApplyValues(const quendric::Settings& values) {
    m_values = values;
    m_view.Style() = quendric::BoardStyleFromSettings(values);
    m_log.SetLogging(values.log == 1);
    quendric::GameFileSettings& files = m_files.Settings();
    files.intervalSeconds = values.interval;
    files.pgnMailFormat = values.pgnMailFormat == 1;
    files.saveWithComments = values.saveWithComments == 1;
    files.saveEvaluations = values.evalComments == 1;
    m_files.ApplySettings();
    m_view.Clock().SetChessClock(values.chessClock == 1);
    if (m_onApply) m_onApply(values);
}

// The name is fetched for each entry, so a player renamed during the game is logged under the new
// name.
void SettingsAdapter::LogAction(const std::string& text) {
    m_log.SetPlayerName(m_view.Game().LocalPlayerName());
    m_log.LogAction(text);
}

// The change runs twice, on the values in memory and on a fresh read of the file, so it must give
// the same result each time. If Preferences applied interval 5 without saving and the analysis
// panel is then shown, the file gets analysisPanel 1 and keeps its old interval. With no folder,
// or after a failed write, the change holds in memory only.
void SettingsAdapter::Remember(const SettingsChange& change) {
    change(m_values);
    if (m_file.Folder().empty()) return;
    // Only the changed keys go into the file: values applied in Preferences but not saved stay
    // out of it.
    quendric::SettingsFile file(m_file.Folder());
    quendric::Settings saved = file.Read();
    change(saved);
    const quendric::FileWriteResult written = file.Write(saved);
    if (!written) m_view.Prompts().ShowStatus(0, quendric::CouldNotSaveMessage(file.Path(), written), true);
}

void SettingsAdapter::RememberAnalysisPanel(bool shown) {
    Remember([shown](quendric::Settings& values) { values.analysisPanel = shown ? 1 : 0; });
}

void SettingsAdapter::RememberMovesPanel(const std::string& place) {
    // An unchanged place costs no file read or write.
    if (place == m_values.movesPanel) return;
    Remember([&place](quendric::Settings& values) { values.movesPanel = place; });
}

void SettingsAdapter::RememberWindowGeometry(const std::string& geometry) {
    if (geometry == m_values.windowGeometry) return;
    Remember([&geometry](quendric::Settings& values) { values.windowGeometry = geometry; });
}

void SettingsAdapter::RememberOpenedFile(const std::string& path) {
    quendric::RecentFiles list = quendric::RecentFiles::From(m_values);
    list.Add(path);
    KeepRecentFiles(list);
}

void SettingsAdapter::ForgetRecentFile(const std::string& path) {
    quendric::RecentFiles list = quendric::RecentFiles::From(m_values);
    // When nothing was removed, the file is not written and the listener is not called.
    if (list.Remove(path)) KeepRecentFiles(list);
}

void SettingsAdapter::KeepRecentFiles(const quendric::RecentFiles& list) {
    Remember([&list](quendric::Settings& values) { list.Into(values); });
    // Called after Remember, so a listener that reads the settings finds the new list, even if the
    // write failed.
    if (m_onRecentChanged) m_onRecentChanged();
}

// Changes memory and the timer only; the file keeps its autoSave value.
void SettingsAdapter::SwitchOffAutoSave() {
    m_values.autoSave = 0;
    m_autoSave.stop();
}

void SettingsAdapter::AutoSaveTick() {
    // Only a game that already has a file name is saved; Save would ask for one otherwise. A
    // failure is told once in the status line, not every 15 seconds; each tick tries again.
    const quendric::FileWriteResult written = m_files.Saving().AutoSave();
    if (written) {
        // Success arms the message again: fail, fail, succeed, fail shows two messages, not three.
        m_autoSaveFailing = false;
        return;
    }
    if (m_autoSaveFailing) return;
    m_autoSaveFailing = true;
    m_view.Prompts().ShowStatus(0, "Autosave: " + quendric::CouldNotSaveMessage(m_files.Saving().CurrentFileName(), written), true);
}

void SettingsAdapter::PreferencesCommand() {
    quendric::CPreferencesDialog dialog(m_values, *m_ports, m_window);
    QObject::connect(&dialog, &quendric::CPreferencesDialog::valuesChanged,
                     [this](const quendric::Settings& values) { Apply(values); });
    QObject::connect(&dialog, &quendric::CPreferencesDialog::autoSaveToggled, [this](bool on) {
        if (on)
            m_autoSave.start();
        else
            m_autoSave.stop();
    });
    QObject::connect(&dialog, &quendric::CPreferencesDialog::applySaveRequested,
                     [this](const quendric::Settings& values) {
                         // Writes the dialog's whole set, unlike Remember, and does not apply it.
                         const quendric::FileWriteResult written = m_file.Write(values);
                         if (!written) m_view.Prompts().MessageBox(quendric::CouldNotSaveMessage(m_file.Path(), written));
                     });
    dialog.exec();
    // The result of exec is not looked at: whatever Values returns takes effect, however the
    // dialog was closed.
    Apply(dialog.Values());
}

void SettingsAdapter::LogCommand() {
    // LogAction sets the name too, but may not have run since it last changed.
    m_log.SetPlayerName(m_view.Game().LocalPlayerName());
    quendric::CLogDialog::Run(m_log, *m_ports, m_window);
}

void SettingsAdapter::ImageCommand() {
    quendric::CViewImageDialog dialog(*m_ports, m_window);
    dialog.exec();
}

void SettingsAdapter::HowToPlayCommand() {
    quendric::CHowToPlayDialog dialog(m_window);
    dialog.exec();
}

void SettingsAdapter::AboutCommand() {
    quendric::CAboutDialog dialog(app_icons::ProgramIcon(), m_window);
    dialog.exec();
}

}  // namespace quendric
