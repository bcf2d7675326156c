#pragma once

// What happens to a game, as values: one small struct per kind of change or message, and where it
// came from. The game, the clock, the loader, the replay, the engines and the peer commands
// dispatch them; every listener (the recovery file, a load in progress, the network, the engines)
// receives the same value and decides from its origin what to do. Only the network turns them
// into bytes, at its socket.

#include "core/GameTags.h"
#include "core/PieceCode.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace quendric {

// Who caused a change: this program's user, the peer on the other board, the engine of a colour,
// the chess server, or a game file being read.
struct Origin {
    enum class Source { Local, Peer, Engine, ChessServer, File };

    Source source = Source::Local;
    // The engine's colour (2 White, 1 Black) for Source::Engine; 0 otherwise.
    int engineColor = 0;

    static const Origin Local;
    static const Origin Peer;
    static const Origin ChessServer;
    static const Origin File;
    static constexpr Origin Engine(int color) { return Origin{Source::Engine, color}; }

    constexpr bool IsEngine(int color) const { return source == Source::Engine && engineColor == color; }
    constexpr bool operator==(const Origin& other) const {
        return source == other.source && engineColor == other.engineColor;
    }
    constexpr bool operator!=(const Origin& other) const { return !(*this == other); }
};

inline constexpr Origin Origin::Local{Origin::Source::Local, 0};
inline constexpr Origin Origin::Peer{Origin::Source::Peer, 0};
inline constexpr Origin Origin::ChessServer{Origin::Source::ChessServer, 0};
inline constexpr Origin Origin::File{Origin::Source::File, 0};

// A move as its record carries it: a plain move, a promotion with its piece, or a placement of
// manual editing (from and to the same square, the piece placed or kEmptyPiece).
struct MoveEvent {
    enum class Kind : std::uint8_t { Plain = 0, Promotion = 1, Placement = 2 };
    // The squares as the sender's board shows them: turned when its board was turned.
    bool senderTurned = false;
    int fromRow = 0, fromCol = 0, toRow = 0, toCol = 0;
    Kind kind = Kind::Plain;
    PieceCode piece;  // Promotion and Placement only
};

// History navigation. redraw says whether the receiving board redraws at once.
struct UndoEvent { bool redraw = true; };
struct RedoEvent { bool redraw = true; };
struct FirstMoveEvent {};
struct LastMoveEvent {};
struct GoToMoveEvent { std::int32_t halfMoves = 0; };

// The board went back to the initial position (a file is being loaded), and File > New game.
struct ResetBoardEvent {};
struct NewGameEvent {};
// A position read from a FEN text (one line, its line end kept).
struct FenEvent { std::string text; };
struct GameInfoEvent { GameTags tags; };

// Manual editing and the rules switches of a game with a peer.
struct EditRequestEvent { std::string name; };
struct EditOffEvent { std::string name; };
struct EditAnswerEvent { bool accepted = false; };
struct ClearBoardEvent {};
// Player Turn: changed says whether the peer is now to move.
struct TurnEvent { bool changed = false; };
struct LegalCheckEvent { bool checking = false; std::string name; };

// Pause clock on or off.
struct PauseEvent { bool paused = false; };

// Replay with a peer.
struct ReplayRequestEvent { std::string name; };
struct ReplayAnswerEvent { bool accepted = false; };
struct ReplayOverEvent {};

// The players' conversation and the end of a game by agreement.
struct ChatEvent { std::string line; };
struct ObserverChatEvent { std::int32_t id = 0; std::string line; };
struct PlayerNameEvent { std::string name; };
struct ResignEvent { std::string name; };
struct DrawOfferEvent { std::string name; };
struct DrawAnswerEvent { bool accepted = false; std::string name; };
// "Are you OK?" and its answer, carrying the asker's connection id.
struct AreYouOkEvent { std::int32_t id = 0; };
struct FineEvent { std::int32_t id = 0; };
struct ObserverJoinEvent { std::int32_t id = 0; };
// The game ended by the rules after the move just dispatched. Each program judges its own board,
// so this never travels to the peer.
struct GameEndEvent {
    std::string result;
    std::string reason;
};
// A line for the other side's engines: a result, "resign", or the clock's "pause" and "resume".
struct EngineLineEvent { std::string line; };
// The longest such line with its line end and terminating zero.
constexpr int kMaxEngineLineLength = 200;

using GameEvent = std::variant<MoveEvent, UndoEvent, RedoEvent, FirstMoveEvent, LastMoveEvent, GoToMoveEvent,
                               ResetBoardEvent, NewGameEvent, FenEvent, GameInfoEvent, EditRequestEvent,
                               EditOffEvent, EditAnswerEvent, ClearBoardEvent, TurnEvent, LegalCheckEvent,
                               PauseEvent, ReplayRequestEvent, ReplayAnswerEvent, ReplayOverEvent, ChatEvent,
                               ObserverChatEvent, PlayerNameEvent, ResignEvent, DrawOfferEvent, DrawAnswerEvent,
                               AreYouOkEvent, FineEvent, ObserverJoinEvent, EngineLineEvent, GameEndEvent>;

// Whether the event changes the game itself (its moves, position or history), not only the
// state around it (pause, legal-move checking, the turn, chat, ...).
bool ChangesTheGame(const GameEvent& event);

// The receiving end of game events: each listener gets every event with its origin.
class GameEventPort {
public:
    virtual ~GameEventPort() = default;
    virtual void Dispatch(const GameEvent& event, Origin origin) = 0;
};

class NullGameEvents : public GameEventPort {
public:
    void Dispatch(const GameEvent&, Origin) override {}
};

// Dispatch: hands each event to every listener, in the order they were added (the recovery
// file and a load in progress first, then the network, then the engines). With none added,
// events go nowhere.
class GameEventHub : public GameEventPort {
public:
    void Add(GameEventPort& listener);
    void Remove(GameEventPort& listener);
    void Dispatch(const GameEvent& event, Origin origin) override;

private:
    std::vector<GameEventPort*> m_listeners;
};

}  // namespace quendric
