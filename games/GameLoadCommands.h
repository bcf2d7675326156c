#pragma once

#include "core/ChessGame.h"
#include "games/GameFilePorts.h"
#include "games/GameLoader.h"

#include <cstddef>
#include <string>

namespace quendric {

// File > Open, Edit > Paste, Enter PGN data, and a file named on the command line.
class GameLoadCommands {
public:
    // Game text read from a file or the clipboard is taken up to this size: far beyond any
    // single game, and a bound on what untrusted input can make us hold.
    static constexpr std::size_t kMaxGameText = 16u << 20;

    struct Ports {
        GamePromptsPort& prompts;
        GameDisplayPort& display;
        GameFileDialogsPort& dialogs;
        GameFileStorePort& files;
        GameClipboardPort& clipboard;
        GameTextDialogsPort& textDialogs;
    };

    GameLoadCommands(ChessGame& game, GameLoader& loader, const Ports& ports)
        : m_game(game), m_loader(loader), m_ports(ports) {}

    void Open();
    // Opens a file as Open does after its dialogs: the file named on the command line.
    void OpenFile(const std::string& path);
    void Paste();
    // LoadGameText: a text that is neither a game nor a valid position is refused with its
    // message ("No chess game found in <source>"), else the save question
    // (ChessGame::OfferToSaveGame), then the loader.
    void LoadGameText(const std::string& text, const std::string& source = "the text");
    void EnterPgnData();
    // The Enter PGN data dialog's Open button: a chosen file's text with CR LF line ends.
    // False on Cancel or when the file cannot be opened (with its message).
    bool EntryFileText(std::string& text);

private:
    bool ReadFile(const std::string& path, std::string& text);
    // Shows why the text cannot be loaded, if it cannot.
    bool Refused(const std::string& text, const std::string& source);

    ChessGame& m_game;
    GameLoader& m_loader;
    Ports m_ports;
};

}  // namespace quendric
