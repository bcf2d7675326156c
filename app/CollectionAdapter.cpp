/*
 * Connects the commands for files of many games to the window. Loading and converting share one
 * pattern: a command starts the job, a zero-interval timer calls ReadOn or ConvertOn, and each
 * call works for about 30 ms before the event loop runs again. The two jobs use the same
 * collection, so IsBusy keeps one from starting during the other and also blocks browsing. The
 * command states are refreshed when a job starts and when it ends.
 */
#include "app/CollectionAdapter.h"

#include "app/CCommandRegistry.h"
#include "app/GameFilesAdapter.h"
#include "core/GameEvent.h"
#include "view/CConvertDialog.h"
#include "view/CGameInfoDialog.h"
#include "view/CGoToGameDialog.h"
#include "view/CQuendricView.h"

#include <QElapsedTimer>

#include <utility>

namespace quendric {

namespace {

// How long one step of reading or converting may hold the window before it answers again.
constexpr qint64 kStepBudgetMs = 30;

QString ProgressText(int game, int total) { return QStringLiteral("Converting %1/%2 game").arg(game).arg(total); }

}  // namespace

// The converter takes its collection from m_commands, so m_commands must stay declared before
// m_converter in the class. The command object also receives this adapter as its dialog port,
// through which GoToGame is reached.
CollectionAdapter::CollectionAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view,
                                     GameFilesAdapter& files, Session session)
    : m_window(window),
      m_view(view),
      m_files(files),
      m_session(std::move(session)),
      m_registry(commands),
      m_commands(files.Loader(), quendric::GameCollectionCommands::Ports{view.Prompts(), view, files.FileDialogs(),
                                                                          files.LoadTimer(), *this}),
      m_converter(m_commands.Collection(), files.Loader(), files.Saving()) {
    // A QTimer with interval 0 fires whenever the event loop has dealt with its waiting events, so
    // the steps follow closely while painting and input still get their turn.
    m_readTimer.setInterval(0);
    QObject::connect(&m_readTimer, &QTimer::timeout, [this] { ReadOn(); });
    m_convertTimer.setInterval(0);
    QObject::connect(&m_convertTimer, &QTimer::timeout, [this] { ConvertOn(); });
    // These callbacks come from the view's input and not through the registered conditions, so
    // they test IsBusy themselves.
    view.Input().SetGameBrowsing([this] { if (!IsBusy()) m_commands.LoadNext(); },
                                 [this] { if (!IsBusy()) m_commands.LoadPrev(); });
    RegisterCommands(commands);
}

CollectionAdapter::~CollectionAdapter() {
    // The files converted so far are put in place even when the window closes in the middle.
    m_converter.Stop();
    // The callbacks hold a pointer to this object, so the view must lose them before it is gone.
    m_view.Input().SetGameBrowsing({}, {});
    // If the parent window has already deleted the dialog, the QPointer is null and the delete
    // does nothing.
    delete m_progress;
}

void CollectionAdapter::RegisterCommands(CCommandRegistry& commands) {
    quendric::GameCollectionCommands* c = &m_commands;
    const auto canBrowse = [this] { return !IsBusy() && m_commands.CanBrowse(); };
    commands.SetCommand("LoadGames", [this] { LoadGamesCommand(); },
                        [this] { return !m_view.IsObserving() && !IsBusy(); });
    commands.SetCommand("LoadFirstGame", [c] { c->LoadFirst(); }, canBrowse);
    commands.SetCommand("LoadNextGame", [c] { c->LoadNext(); }, canBrowse);
    commands.SetCommand("LoadPrevGame", [c] { c->LoadPrev(); }, canBrowse);
    commands.SetCommand("LoadLastGame", [c] { c->LoadLast(); }, canBrowse);
    commands.SetCommand("ReloadGame", [c] { c->Reload(); }, canBrowse);
    commands.SetCommand("GotoGame", [c] { c->GoToGame(); }, canBrowse);
    commands.SetCommand("Convert", [this] { ConvertCommand(); }, canBrowse);
    commands.SetCommand("GameInfo", [this] { GameInfoCommand(); });
}

void CollectionAdapter::LoadGamesCommand() {
    // Begin only prepares the load; the entries are read by ReadOn. When it returns false, no
    // timer is started and the file is not reported as opened.
    if (IsBusy() || !m_commands.BeginLoadGames()) return;
    m_registry.RequestStateUpdate();
    m_readTimer.start();
    m_files.FileOpened(m_commands.FilePath());
}

bool CollectionAdapter::LoadGamesFile(const std::string& path) {
    if (IsBusy() || !m_commands.BeginLoadFile(path)) return false;
    m_registry.RequestStateUpdate();
    m_readTimer.start();
    m_files.FileOpened(path);
    return true;
}

// The time is tested between steps, so one long step can overrun the budget. A false result from
// ContinueLoad ends the reading and stops the timer; otherwise the timer calls again.
void CollectionAdapter::ReadOn() {
    QElapsedTimer spent;
    spent.start();
    while (spent.elapsed() < kStepBudgetMs) {
        if (m_commands.ContinueLoad()) continue;
        m_readTimer.stop();
        m_registry.RequestStateUpdate();
        return;
    }
}

// The index comes in as the starting choice and is changed only when the dialog is accepted with a
// game chosen. On a false result it still holds the old value.
bool CollectionAdapter::GoToGame(const quendric::GameCollection& collection, int& index) {
    CGoToGameDialog dialog([&collection](int i) { return collection.Entry(i); }, collection.Count(), index, m_window);
    dialog.SetPrompts(m_view.Prompts());
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenIndex() < 0) return false;
    index = dialog.ChosenIndex();
    return true;
}

void CollectionAdapter::ConvertCommand() {
    quendric::GamePromptsPort& prompts = m_view.Prompts();
    if (m_session.hasPeerConnection && m_session.hasPeerConnection())
        return prompts.MessageBox("This feature is not supported in Client/Server mode!");
    if (m_commands.Collection().Empty()) return prompts.MessageBox("No files are loaded");
    if (IsBusy()) return;
    if (!m_files.Saving().CurrentFileName().empty() && m_session.switchOffAutoSave) m_session.switchOffAutoSave();

    CConvertDialog dialog([this](std::string& path) { return m_files.FileDialogs().ChooseSaveFile(path); }, m_window);
    dialog.SetPrompts(prompts);
    if (dialog.exec() != QDialog::Accepted) return m_view.Redraw();

    // Start comes before the progress dialog is made because the dialog takes its range from
    // Total.
    m_converter.Start(dialog.FileName(), m_commands.FilePath());
    const int total = m_converter.Total();
    m_progress = new QProgressDialog(ProgressText(1, total), QStringLiteral("Cancel"), 0, total, m_window);
    m_progress->setWindowTitle(QStringLiteral("Convert PGN, FEN and EPD"));
    m_progress->setWindowModality(Qt::WindowModal);
    // With 0 the dialog need not wait out Qt's usual delay. Closing and resetting by itself are
    // switched off below, so that reaching the maximum does not hide it before EndConversion runs.
    m_progress->setMinimumDuration(0);
    m_progress->setAutoClose(false);
    m_progress->setAutoReset(false);
    // The Cancel button, Escape and closing the progress window all stop the conversion.
    const auto cancel = [this] {
        // One user action may raise both signals; after the first has stopped the converter, the
        // second finds nothing running and returns.
        if (!m_converter.IsRunning()) return;
        m_converter.Stop();
        EndConversion();
    };
    QObject::connect(m_progress, &QProgressDialog::canceled, cancel);
    QObject::connect(m_progress, &QDialog::rejected, cancel);
    m_progress->show();
    m_view.SetConversionProgress(true, 1, total);
    m_registry.RequestStateUpdate();
    m_convertTimer.start();
}

void CollectionAdapter::ConvertOn() {
    QElapsedTimer spent;
    spent.start();
    while (m_converter.IsRunning() && spent.elapsed() < kStepBudgetMs) m_converter.Step();
    // When the last step falls within this call, the conversion ends at once instead of showing a
    // number beyond the total.
    if (!m_converter.IsRunning()) return EndConversion();
    ShowConversionProgress();
}

void CollectionAdapter::ShowConversionProgress() {
    // The label names the game being worked on and the bar counts the finished ones: with 4 of 10
    // done, the label says 5/10 and the bar stands at 4.
    const int next = m_converter.Done() + 1;
    const int total = m_converter.Total();
    m_view.SetConversionProgress(true, next, total);
    m_view.Prompts().ShowStatus(0, "Converting game " + std::to_string(next) + " to " +
                                       quendric::CollectionConverter::OutputName(m_converter.OutputBaseName(), next),
                                false);
    if (m_progress == nullptr) return;
    m_progress->setLabelText(ProgressText(next, total));
    // For a modal dialog setValue also handles waiting events, so Cancel can run EndConversion
    // inside this call. Keep it last: code after it could not rely on the conversion still
    // running.
    m_progress->setValue(m_converter.Done());
}

void CollectionAdapter::EndConversion() {
    m_convertTimer.stop();
    if (m_progress != nullptr) {
        m_progress->hide();
        // Deleted later because this may be running inside one of the dialog's own signals.
        m_progress->deleteLater();
    }
    m_view.SetConversionProgress(false, 0, 0);
    m_view.Prompts().ShowStatus(0, "Converted " + std::to_string(m_converter.Written()) + "/" +
                                       std::to_string(m_converter.Total()) + " games",
                                false);
    m_registry.RequestStateUpdate();
    const std::vector<std::string>& failures = m_converter.Failures();
    if (failures.empty()) return;
    std::string text = failures.front();
    // Only the first failure is shown in full: three failures give its text and "2 more files
    // could not be written."
    if (failures.size() > 1) text += "\n" + std::to_string(failures.size() - 1) + " more files could not be written.";
    m_view.Prompts().MessageBox(text);
}

void CollectionAdapter::GameInfoCommand() {
    CGameInfoDialog dialog(m_files.Tags(), m_window);
    if (dialog.exec() == QDialog::Accepted) {
        // The tags are replaced only on acceptance, while the redraw below follows a cancelled
        // dialog too.
        m_files.Tags() = dialog.Tags();
        // An observer's tags are its own: it sends no game records.
        if (!m_view.IsObserving()) m_view.Events().Dispatch(quendric::GameInfoEvent{m_files.Tags()}, quendric::Origin::File);
    }
    m_view.Redraw();
}

}  // namespace quendric
