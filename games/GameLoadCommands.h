#pragma once

#include "core/ChessGame.h"
#include "games/GameFilePorts.h"
#include "games/GameLoader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace quendric {

// File > Open, Edit > Paste, Enter PGN data, and a file named on the command line.
class GameLoadCommands {
public:
    // Game text read from a file or the clipboard is taken whole up to this size, far beyond any
    // real game (a bound on what untrusted input can make us hold); a larger one is refused with
    // TooLargeMessage, never cut, so that a Save cannot write a cut game over the file.
    static constexpr std::size_t kMaxGameText = 256u << 20;
    // "<source> is too large to open (N MB; at most M MB)", N rounded up.
    static std::string TooLargeMessage(const std::string& source, std::uintmax_t bytes, std::size_t limit);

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
    // Told when a file's game was accepted and is coming onto the board (it may still be
    // playing in): until it is changed, the file holds the game.
    void SetOnFileLoaded(std::function<void()> loaded) { m_onFileLoaded = std::move(loaded); }
    void Paste();
    // LoadGameText: a text that is neither a game nor a valid position is refused with its
    // message ("No chess game found in <source>"), else the save question
    // (ChessGame::OfferToSaveGame), then the loader.
    void LoadGameText(const std::string& text, const std::string& source = "the text");
    void EnterPgnData();
    // The Enter PGN data dialog's Open button: a chosen file's text with CR LF line ends.
    // False on Cancel or when the file cannot be opened (with its message).
    bool EntryFileText(std::string& text);
    // Another bound than kMaxGameText, so that the refusal can be shown without a huge text.
    void SetTextLimit(std::size_t bytes) { m_textLimit = bytes; }

private:
    bool ReadFile(const std::string& path, std::string& text);
    // Shows why the text cannot be loaded, if it cannot.
    bool Refused(const std::string& text, const std::string& source);

    ChessGame& m_game;
    GameLoader& m_loader;
    Ports m_ports;
    std::size_t m_textLimit = kMaxGameText;
    std::function<void()> m_onFileLoaded;
};

}  // namespace quendric
