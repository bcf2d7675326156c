#pragma once

#include "core/ChessGame.h"
#include "notation/GameFileFormat.h"
#include "games/GameFilePorts.h"
#include "notation/GameFileSettings.h"
#include "notation/PositionCheck.h"
#include "games/GameScriptPlayer.h"
#include "core/GameTags.h"

#include <functional>
#include <memory>
#include <string>

namespace quendric {

// Brings a game or position onto the board from text: the FEN sequence, the PGN reader and the
// single position, tried in a fixed order until one gives moves. The moves are played as if
// entered on the board, with the Interval between them as timers: a load with a non-zero
// Interval goes on in Step, called by the window's timer; with Interval 0 it is done on return.
class GameLoader {
public:
    GameLoader(ChessGame& game, GameEventPort& events, GameDisplayPort& display, GameTags& tags, GameLoadTimerPort& timer,
               const GameFileSettings& settings);

    // Each load first checks what the text is (CheckGameText) and gives that check back. A text
    // that is neither a game nor a valid position is refused there, before anything is reset:
    // the game, the tags and the board stay as they were, and the caller shows RefusalMessage.

    // LoadGameText without its save question: a PGN game (tags and/or moves, with its FEN tag's
    // position), or position lines: those one move apart play in as a game, else the first line
    // is set up as one position.
    GameTextCheck LoadGameText(const std::string& text);
    // Open without its dialogs, for a file's text already read (path is only its name).
    GameTextCheck LoadFileText(const std::string& path, const std::string& text);

    // One entry of a collection: a PGN game, or its first line as one position. An entry of a
    // FEN or EPD file is read as a position whatever it looks like: its last field could pass
    // for a move ("... b KQkq e3"). done(isPosition) runs at the end of an accepted entry,
    // isPosition telling that it was a position. Without waitInterval the moves are played in
    // at once.
    GameTextCheck LoadCollectionEntry(const std::string& text, bool isPositionLine, bool waitInterval,
                                      std::function<void(bool)> done);
    // The same for an entry already checked (and accepted) by the caller: the check is not
    // made twice.
    void LoadCheckedEntry(const std::string& text, const GameTextCheck& check, bool waitInterval,
                          std::function<void(bool)> done);

    // PlayFenSequence: the moves between consecutive position lines; then runs next.
    void PlayFenSequence(const std::string& text, std::function<void()> next);
    // ReadPgn: the first game's tags and moves; then runs next.
    void ReadPgn(const std::string& text, std::function<void()> next);

    // Whether a game's variations, comments and glyphs are read beside its moves (on by
    // default); a conversion to positions has no use for them.
    void SetReadsTree(bool on) { m_readsTree = on; }

    // The timer's call when a wait between moves is over.
    void Step();
    // Stops a load that is still playing in (a new game or another load); the moves played stay.
    void Cancel();
    bool IsLoading() const { return m_loading; }
    // The game was changed by something other than this load (a reset, a move by the user or
    // the peer): a load still waiting between its moves stops, so that its remaining moves
    // cannot land on a game they do not belong to. Changes made by the load itself pass.
    void GameChangedElsewhere();

private:
    // Marks the time the loader itself is changing the game.
    class ActiveScope {
    public:
        explicit ActiveScope(GameLoader& loader) : m_loader(loader) { ++m_loader.m_nActive; }
        ~ActiveScope() { --m_loader.m_nActive; }
        ActiveScope(const ActiveScope&) = delete;
        ActiveScope& operator=(const ActiveScope&) = delete;

    private:
        GameLoader& m_loader;
    };

    using SharedText = std::shared_ptr<const std::string>;
    void Begin();
    void Finish();
    void ResetBoard();
    void SetSinglePosition(const std::string& text);
    GameTextCheck LoadChecked(const std::string& text, const GameTextCheck& check);
    void ReadPgnThen(const SharedText& text, std::function<void()> next);
    int IntervalMs() const;

    ChessGame& m_game;
    GameEventPort& m_events;
    GameDisplayPort& m_display;
    GameTags& m_tags;
    GameLoadTimerPort& m_timer;
    const GameFileSettings& m_settings;
    GameScriptPlayer m_player;
    bool m_loading = false;
    // This load plays its moves in without the Interval's waits.
    bool m_withoutWaits = false;
    int m_nActive = 0;
    bool m_readsTree = true;
};

}  // namespace quendric
