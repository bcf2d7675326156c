#include "games/GameLoader.h"

#include "notation/FenPosition.h"
#include "notation/FenSequenceScript.h"
#include "notation/PgnGameScript.h"
#include "notation/PgnTreeReader.h"

#include <algorithm>
#include <utility>

namespace quendric {

namespace {

// A script with no steps, for a game without moves.
class EmptyScript : public GameLoadScript {
public:
    bool Next(GameLoadStep&) override { return false; }
};

// The first game of a text that may hold more: up to the next tag line after its moves.
std::string_view FirstGameText(std::string_view text) {
    const std::size_t movetext = SplitPgnGame(text).movetext.data() - text.data();
    for (std::size_t at = text.find("\n[", movetext); at != std::string_view::npos; at = text.find("\n[", at + 1)) {
        const char next = at + 2 < text.size() ? text[at + 2] : '\0';
        // "[%clk ...]" on a line of its own is a mark in a comment, not a tag.
        if ((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z')) return text.substr(0, at + 1);
    }
    return text;
}

}  // namespace

GameLoader::GameLoader(ChessGame& game, GameEventPort& events, GameDisplayPort& display, GameTags& tags,
                       GameLoadTimerPort& timer, const GameFileSettings& settings)
    : m_game(game), m_events(events), m_display(display), m_tags(tags), m_timer(timer), m_settings(settings),
      m_player(game, timer) {}

int GameLoader::IntervalMs() const {
    return m_withoutWaits ? 0 : std::clamp(m_settings.intervalSeconds, 0, 3600) * 1000;
}

void GameLoader::Begin() {
    Cancel();
    m_loading = true;
    m_withoutWaits = false;
    m_timer.ShowWaitCursor(true);
}

void GameLoader::Finish() {
    m_loading = false;
    m_display.Redraw();
    m_timer.ShowWaitCursor(false);
}

void GameLoader::Step() {
    const ActiveScope active(*this);
    m_player.Step();
}

void GameLoader::GameChangedElsewhere() {
    if (m_nActive == 0) Cancel();
}

void GameLoader::Cancel() {
    m_player.Cancel();
    if (!m_loading) return;
    m_loading = false;
    m_timer.ShowWaitCursor(false);
}

void GameLoader::ResetBoard() {
    m_game.ResetBoard();
    // The window's reset hook empties the tags as well; a load must not depend on it.
    m_tags.Clear();
}

void GameLoader::SetSinglePosition(const std::string& text) {
    ResetBoard();
    ReadFenPosition(m_game, text);
    m_display.TurnBoard(false);
    m_timer.RestartClockTimer();
    // Remembered as the game's start, so that moves played from here are saved with it.
    // The side to move is the text's own: with a peer connected the turn field holds the
    // local player's colour instead.
    char side = SideLetter(m_game);
    const std::size_t field = text.find_first_of(" \t");
    const std::size_t sideAt = field == std::string::npos ? field : text.find_first_not_of(" \t", field);
    if (sideAt != std::string::npos && (text[sideAt] == 'w' || text[sideAt] == 'b')) side = text[sideAt];
    std::string fen = WritePosition(m_game, PositionFormat::Fen, side, false, false);
    m_tags[GameTag::Fen] = fen.substr(0, fen.find(" \r\n"));
}

GameTextCheck GameLoader::LoadGameText(const std::string& text) { return LoadChecked(text, CheckGameText(text)); }

GameTextCheck GameLoader::LoadFileText(const std::string&, const std::string& text) {
    // What the text holds decides, not the file's extension: a .pgn file may hold a FEN line.
    return LoadChecked(text, CheckGameText(text));
}

GameTextCheck GameLoader::LoadChecked(const std::string& text, const GameTextCheck& check) {
    // Refused before anything is reset: the game, its tags and the board stay as they were.
    if (!check.Accepted()) return check;
    const ActiveScope active(*this);
    Begin();
    ResetBoard();
    if (check.kind == GameTextKind::Pgn) {
        // A game with tags and no moves stays a game: its position is the FEN tag's or the start.
        ReadPgnThen(std::make_shared<const std::string>(text), [this] { Finish(); });
        return check;
    }
    const std::string line = check.positionLine;
    // Lines of positions, one move apart, play in as a game; a single line sets the position.
    PlayFenSequence(text, [this, line] {
        if (m_game.HistoryIndex() < 0) {
            SetSinglePosition(line);
            m_events.Dispatch(FenEvent{line}, Origin::File);
        }
        Finish();
    });
    return check;
}

GameTextCheck GameLoader::LoadCollectionEntry(const std::string& text, bool isPositionLine, bool waitInterval,
                                              std::function<void(bool)> done) {
    const GameTextCheck check = CheckGameText(text, isPositionLine);
    if (check.Accepted()) LoadCheckedEntry(text, check, waitInterval, std::move(done));
    return check;
}

void GameLoader::LoadCheckedEntry(const std::string& text, const GameTextCheck& check, bool waitInterval,
                                  std::function<void(bool)> done) {
    const ActiveScope active(*this);
    Begin();
    m_withoutWaits = !waitInterval;
    ResetBoard();
    const bool isPosition = check.kind == GameTextKind::Positions;
    auto finish = [this, done = std::move(done), isPosition] {
        Finish();
        if (done) done(isPosition);
    };
    if (isPosition) {
        SetSinglePosition(check.positionLine);
        m_events.Dispatch(FenEvent{check.positionLine}, Origin::File);
        finish();
        return;
    }
    ReadPgnThen(std::make_shared<const std::string>(text), std::move(finish));
}

void GameLoader::PlayFenSequence(const std::string& text, std::function<void()> next) {
    const ActiveScope active(*this);
    m_display.TurnBoard(false);
    m_events.Dispatch(ResetBoardEvent{}, Origin::File);
    m_player.Run(std::make_unique<FenSequenceScript>(text), IntervalMs(), [this, next = std::move(next)] {
        m_display.Redraw();
        if (next) next();
    });
}

void GameLoader::ReadPgn(const std::string& text, std::function<void()> next) {
    const ActiveScope active(*this);
    ReadPgnThen(std::make_shared<const std::string>(text), std::move(next));
}

void GameLoader::ReadPgnThen(const SharedText& text, std::function<void()> next) {
    m_events.Dispatch(ResetBoardEvent{}, Origin::File);
    auto script = std::make_unique<PgnGameScript>(*text);
    const bool hasMoves = script->ReadTags(m_tags);
    m_events.Dispatch(GameInfoEvent{m_tags}, Origin::File);
    const std::string& fen = m_tags[GameTag::Fen];
    if (!fen.empty()) {
        ReadFenPosition(m_game, fen);
        m_display.TurnBoard(false);
        m_timer.RestartClockTimer();
        m_events.Dispatch(FenEvent{fen}, Origin::File);
    }
    // The variations, comments and glyphs go beside the moves; the script plays the main line.
    if (m_readsTree) m_game.Moves().Adopt(ReadPgnGameTree(FirstGameText(*text)).read.tree);
    std::unique_ptr<GameLoadScript> moves;
    if (hasMoves) moves = std::move(script);
    else moves = std::make_unique<EmptyScript>();
    m_player.Run(std::move(moves), IntervalMs(), [this, next = std::move(next)] {
        m_display.Redraw();
        if (next) next();
    });
}

}  // namespace quendric
