#pragma once

#include "games/CollectionConverter.h"
#include "games/GameCollectionCommands.h"

#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <functional>
#include <string>

class QWidget;

namespace quendric {

class CCommandRegistry;
class CQuendricView;
class GameFilesAdapter;

// Files of many games in the window: File > Load games and the browsing of its collection
// (also by the Up and Down keys), Convert with its progress and Cancel, and Edit > Game Info.
// Reading and converting go on in small steps on timers, so the window keeps answering.
class CollectionAdapter : public quendric::CollectionDialogsPort {
public:
    struct Session {
        // A peer, client or observer connection exists: Convert is refused.
        std::function<bool()> hasPeerConnection;
        // Convert switches automatic saving off.
        std::function<void()> switchOffAutoSave;
    };

    CollectionAdapter(CCommandRegistry& commands, QWidget* window, CQuendricView& view, GameFilesAdapter& files,
                      Session session);
    ~CollectionAdapter() override;

    quendric::GameCollectionCommands& Commands() { return m_commands; }
    const quendric::CollectionConverter& Converter() const { return m_converter; }
    bool IsBusy() const { return m_commands.IsReadingFile() || m_converter.IsRunning(); }
    // The progress window of a conversion running (for the tests).
    QProgressDialog* Progress() const { return m_progress; }

    bool GoToGame(const quendric::GameCollection& collection, int& index) override;

    void LoadGamesCommand();
    // Load games without its dialog (a file dropped on the window, or from Recent files).
    // False when nothing is read: busy, or the file cannot be opened (with its message).
    bool LoadGamesFile(const std::string& path);
    void ConvertCommand();
    void GameInfoCommand();

private:
    void RegisterCommands(CCommandRegistry& commands);
    void ReadOn();
    void ConvertOn();
    void EndConversion();
    void ShowConversionProgress();

    QWidget* m_window;
    CQuendricView& m_view;
    GameFilesAdapter& m_files;
    Session m_session;
    CCommandRegistry& m_registry;
    quendric::GameCollectionCommands m_commands;
    quendric::CollectionConverter m_converter;
    QTimer m_readTimer;
    QTimer m_convertTimer;
    QPointer<QProgressDialog> m_progress;
};

}  // namespace quendric
