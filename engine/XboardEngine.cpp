/*
 * Drives an engine over the WinBoard text protocol: free functions build command lines and sort
 * the engine's replies, and the class decides what to send. It does so from a record of what the
 * engine holds (position key, force mode, colour played), updated beside the commands that change
 * it. While the record matches the game, a move goes out as one line; otherwise the whole board is
 * set again. OnStarted resets the record for a new engine. Interrupting a search sends a ping if
 * the engine supports it, and moves are not accepted until the matching pong arrives.
 */
#include "engine/XboardEngine.h"

#include "core/PieceCode.h"
#include "engine/EngineLineParser.h"
#include "engine/EngineSide.h"
#include "notation/PositionFen.h"
#include "notation/SanMoves.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace quendric {

namespace xboard {

namespace {

// Seconds with a fraction only where there is one: "2", "0.25".
std::string Seconds(std::int64_t ms) {
    const std::int64_t whole = ms / 1000;
    const std::int64_t fraction = ms % 1000;
    if (fraction == 0) return std::to_string(whole);
    // Adding 1000 keeps the fraction's leading zeros: 50 ms gives "1050", then "050", and "0.05"
    // after the trim below. The sign is added by hand when the whole part is 0, because -500 /
    // 1000 is 0 and would lose it. The trim stops at a digit, since the fraction is not zero here.
    std::string text = (ms < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
                       std::to_string(1000 + (fraction < 0 ? -fraction : fraction)).substr(1);
    while (text.back() == '0') text.pop_back();
    return text;
}

}  // namespace

CommandLines HandshakeCommands(int protocol) {
    if (protocol == kWinBoard2) return {"xboard", "protover 2"};
    return {"xboard"};
}

CommandLines StartupCommands(int protocol, const EngineLevel& level) {
    CommandLines lines = HandshakeCommands(protocol);
    lines.push_back(LevelCommand(level));
    return lines;
}

// front() needs a line to take, so the level must convert to a Classical or PerMove control; the
// other kinds give an empty list.
std::string LevelCommand(const EngineLevel& level) { return TimeControlCommands(TimeControlOf(level)).front(); }

CommandLines TimeControlCommands(const TimeControl& control) {
    switch (control.kind) {
    case TimeControl::Kind::Classical: return {LevelCommand(control.moves, control.baseMs, control.incrementMs)};
    case TimeControl::Kind::PerMove: return {SearchTimeCommand(control.perMoveMs)};
    default: return {};
    }
}

std::string LevelCommand(int moves, std::int64_t baseMs, std::int64_t incrementMs) {
    // Milliseconds below a full second are dropped from the base, while the increment keeps them.
    // A base of 300000 gives "5", 90000 gives "1:30" and 65000 gives "1:05".
    const std::int64_t seconds = baseMs / 1000;
    std::string base = std::to_string(seconds / 60);
    if (seconds % 60 != 0) base += (seconds % 60 < 10 ? ":0" : ":") + std::to_string(seconds % 60);
    return "level " + std::to_string(moves) + " " + base + " " + Seconds(incrementMs);
}

std::string SearchTimeCommand(std::int64_t ms) { return "st " + Seconds(ms); }

std::string DepthCommand(int depth) { return "sd " + std::to_string(depth); }

std::string NodesPerSecondCommand(std::int64_t nodes) { return "nps " + std::to_string(nodes); }

std::string OptionCommand(const std::string& name, const std::string& value) { return "option " + name + "=" + value; }

std::string PingCommand(int number) { return "ping " + std::to_string(number); }

std::string AcceptedCommand(const std::string& feature) { return "accepted " + feature; }

std::string MoveCommand(Move move, bool userMovePrefix) {
    return userMovePrefix ? "usermove " + ToCoordinate(move) : ToCoordinate(move);
}

CommandLines ClockCommands(std::int64_t ownMs, std::int64_t otherMs) {
    // An overrun clock is sent as 0, not as a negative time. Integer division drops the last
    // digit: 12345 ms becomes 1234.
    const auto centiseconds = [](std::int64_t ms) { return std::to_string(ms < 0 ? 0 : ms / 10); };
    return {"time " + centiseconds(ownMs), "otim " + centiseconds(otherMs)};
}

CommandLines EditCommands(const std::string& fen) {
    // Just the first two FEN fields are read; the edit sequence has no way to carry castling
    // rights, en passant or move counters.
    std::istringstream in(fen);
    std::string placement, side;
    in >> placement >> side;
    CommandLines out{"new", "force"};
    // Edit mode does not change whose turn it is, so a White pawn move from the initial position
    // hands the turn to Black first. The "#" below then clears the board, pawn included.
    if (side == "b") out.push_back("a2a3");
    out.push_back("edit");
    out.push_back("#");
    // Edit mode starts with White pieces, and "c" switches between the colours, so this flag has
    // to follow each "c" sent.
    bool editingWhite = true;
    int rank = 8;
    int file = 0;
    for (char ch : placement) {
        if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else if (ch == '/') {
            file = 0;
            --rank;
        } else if (std::isalpha(static_cast<unsigned char>(ch))) {
            // Pieces past the h-file or below the first rank are left out, which keeps the square
            // text within a1 to h8. The file still advances, so later pieces on the rank are not
            // shifted.
            if (file < 8 && rank >= 1) {
                const bool white = std::isupper(static_cast<unsigned char>(ch)) != 0;
                if (white != editingWhite) {
                    out.push_back("c");
                    editingWhite = white;
                }
                std::string piece;
                // The letter is upper case for both colours, as "c" has already told them apart.
                // With file 4 and rank 1, 'K' gives "Ke1".
                piece += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                piece += static_cast<char>('a' + file);
                piece += static_cast<char>('0' + rank);
                out.push_back(piece);
            }
            ++file;
        }
    }
    out.push_back(".");
    return out;
}

std::string NewCommand() { return "new"; }

std::string ForceCommand() { return "force"; }

std::string GoCommand() { return "go"; }

std::string PostCommand() { return "post"; }

std::string PonderModeCommand(bool on) { return on ? "hard" : "easy"; }

CommandLines PositionInForceMode(const Position& position, bool engineHasSetboard) {
    if (engineHasSetboard) return {"setboard " + ToFen(position)};
    // The cut below relies on EditCommands starting with exactly two lines. An "a2a3" after them
    // is kept, so the engine must still have the initial position with White to move.
    const CommandLines edit = EditCommands(ToFen(position));
    // Without the "new" and "force" it starts with.
    return CommandLines(edit.begin() + 2, edit.end());
}

CommandLines SetBoardCommands(const std::string& fen, bool engineHasSetboard) {
    if (engineHasSetboard) return {"force", "setboard " + fen};
    return EditCommands(fen);
}

CommandLines PonderCommands(bool on) {
    return on ? CommandLines{PonderModeCommand(true), PostCommand()} : CommandLines{"nopost", PonderModeCommand(false)};
}

CommandLines AnalyzeCommands(bool on) { return {on ? "analyze" : "exit"}; }

CommandLines TimeControlCommands(const TimeControlValues& v) {
    CommandLines lines = TimeControlCommands(TimeControlOf(v));
    // The depth limit is added to the time control and does not replace it; with no time control
    // it is the sole line.
    if (v.depth > 0) lines.push_back(DepthCommand(v.depth));
    return lines;
}

CommandLines ClockTimeCommands(int ownSeconds, int otherSeconds) {
    return {CommandText("time %d", ScaledTime(ownSeconds, 100)), CommandText("otim %d", ScaledTime(otherSeconds, 100))};
}

CommandLines ChessClockCommands(const ClockTimes& times, int color) {
    return color == kWhite ? ClockCommands(times.whiteMs, times.blackMs) : ClockCommands(times.blackMs, times.whiteMs);
}

EngineNotice ReadLine(int side, const std::string& line) {
    // The forms particular to this protocol are tried first, and what matches none of them goes to
    // the shared reader at the end.
    if (StartsWithKeyword(line, "move ")) return MoveNotice(side, line.substr(5));
    // gnuchess and older engines announce a move by its number and ". ... ".
    const std::size_t dots = line.find(". ... ");
    // The marker is six characters long: in "12. ... e7e5" it is found at 2, and the move starts
    // at 8. Something must stand before it, but that is not checked to be a number.
    if (dots != std::string::npos && dots > 0) return MoveNotice(side, line.substr(dots + 6));
    if (StartsWithKeyword(line, "feature"))
        return MakeNotice(EngineLineKind::Feature, side, kNoticeFeatureWhite, kNoticeFeatureBlack,
                          WithoutLineBreaks(line));
    if (StartsWithKeyword(line, "pong ")) {
        EngineNotice notice;
        notice.kind = EngineLineKind::Pong;
        notice.side = side;
        notice.text = UpToFirstBlank(line.substr(5));
        return notice;
    }
    return ReadSharedEngineLine(side, line);
}

}  // namespace xboard

void XboardEngine::OnStarted() {
    // What a WinBoard engine does before its first "new" is its own choice (fairymax waits in
    // force mode): it is given the whole position the first time it has to know it.
    m_bKnown = false;
    m_bForce = false;
    m_nPlays = 0;
    m_nAwaitedPong = 0;
    m_strRetriedPosition.clear();
    m_bAnalysing = false;
    m_bPosted = false;
}

void XboardEngine::OnStopped() {
    m_bKnown = false;
    // A pong that can no longer come must not keep AcceptsAnswer false.
    m_nAwaitedPong = 0;
    m_bAnalysing = false;
    m_bPosted = false;
}

void XboardEngine::SendStartup(const EngineLevel& level) {
    const CommandLines lines = xboard::StartupCommands(m_side.Protocol(), level);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_side.Write(lines[i]);
        // The pause belongs directly after "xboard", before the next line is written, to give the
        // engine time to settle.
        if (lines[i] == "xboard" && i + 1 < lines.size()) m_side.Link().HoldWrites(kSettleMs);
    }
}

void XboardEngine::Ping() {
    if (!m_side.HasFeature("ping")) return;
    // A newer ping replaces the number awaited. An engine without ping gets none, so nothing is
    // awaited that it could not answer.
    m_nAwaitedPong = m_side.NextPingNumber();
    m_side.Write(xboard::PingCommand(m_nAwaitedPong));
}

void XboardEngine::TellClock() {
    if (const std::optional<ClockTimes> times = m_side.Game().ChessClockTimes())
        m_side.Write(xboard::ChessClockCommands(*times, m_side.Color()));
}

void XboardEngine::StartThinking() {
    // Out of force mode and already playing this colour, the engine searches by itself and needs
    // no "go". Otherwise "go" makes it play the side to move, so this must be called on the
    // engine's own turn. The clock goes first so that the search starts with the right times.
    if (m_bForce || m_nPlays != m_side.Color()) {
        TellClock();
        m_side.Write("go");
        m_bForce = false;
        m_nPlays = m_side.Color();
    }
    m_side.MarkThinking(PositionKey(m_side.Game().CurrentFen()));
}

void XboardEngine::NewGame() {
    // Read before ClearThinking below, which would otherwise hide that a search was interrupted.
    const bool wasThinking = m_side.IsThinking();
    m_side.Write("new");
    m_bForce = false;
    // After "new" the engine is out of force mode, plays Black and has the initial position. If
    // the game starts elsewhere, m_bKnown stays false and the board is sent when it is needed.
    m_nPlays = kBlack;
    m_side.ClearThinking();
    const std::string fen = m_side.Game().CurrentFen();
    m_bKnown = IsInitialPosition(fen);
    m_strKnownPosition = PositionKey(fen);
    if (wasThinking) Ping();
}

void XboardEngine::SetPosition(const std::string& fen) {
    const bool wasThinking = m_side.IsThinking();
    m_side.Write(xboard::SetBoardCommands(fen, m_side.Protocol() == kWinBoard2 && m_side.HasFeature("setboard")));
    m_bKnown = true;
    m_strKnownPosition = PositionKey(fen);
    // Both ways of setting the board send "force", so the engine will not move until StartThinking
    // sends "go".
    m_bForce = true;
    m_side.ClearThinking();
    // Pinging before the new search starts lets the pong separate a late move of the old search
    // from the answer of the new one.
    if (wasThinking) Ping();
    if (m_side.Plays() && m_side.IsToMove()) StartThinking();
}

void XboardEngine::OnOwnMovePlayed(const std::string& positionKey) {
    // The engine has already made this move on its own board, so it is recorded and nothing is
    // sent.
    m_bKnown = true;
    m_strKnownPosition = positionKey;
}

void XboardEngine::OnMovePlayed(const std::string& previousFen, const std::string& moveText) {
    const std::string fen = PositionKey(m_side.Game().CurrentFen());
    // The game already stands after the move. A single move is enough if the engine's board equals
    // the position before it.
    if (m_bKnown && !previousFen.empty() && m_strKnownPosition == PositionKey(previousFen)) {
        // A move for the engine's own colour, made by someone else, must not be answered.
        if (!m_bForce && (!m_side.IsToMove() || m_nPlays != m_side.Color())) {
            m_side.Write("force");
            m_bForce = true;
            // Ping comes before ClearThinking, as the test needs the mark that call removes.
            if (m_side.IsThinking()) Ping();
            m_side.ClearThinking();
        }
        // An engine that answers by itself reads its times before the move it answers.
        if (m_side.IsToMove() && !m_bForce) TellClock();
        m_side.Write(moveText);
        m_strKnownPosition = fen;
        // In force mode the engine needs the times and "go"; otherwise the move itself sets it
        // thinking, and that is just noted.
        if (m_side.IsToMove()) {
            if (m_bForce) StartThinking();
            else m_side.MarkThinking(fen);
        }
        return;
    }
    // With the engine's board unknown or different, the move could be illegal or lead to another
    // position there, so the whole position is sent.
    m_side.SetPosition();
}

void XboardEngine::Halt() {
    if (!m_bForce) {
        m_side.Write("force");
        m_bForce = true;
    }
    // The thinking mark is not cleared here; StartAnalysis does that after its call.
    if (m_side.IsThinking()) Ping();
    m_bKnown = false;
}

void XboardEngine::MoveNow() {
    const std::string fen = m_side.Game().CurrentFen();
    // A search on the spot needs the engine's board to match the game and the position to be
    // playable.
    if (m_bKnown && m_strKnownPosition == PositionKey(fen) && IsPlayablePosition(fen)) StartThinking();
    else m_side.SetPosition();
}

void XboardEngine::OnMoveRefused() {
    m_bKnown = false;
    if (!m_side.Plays() || !m_side.IsToMove()) return;
    const std::string fen = PositionKey(m_side.Game().CurrentFen());
    // The key stays until another position is retried or the engine starts again, so a second
    // refusal in the same position sends nothing.
    if (m_strRetriedPosition == fen) return;
    m_strRetriedPosition = fen;
    m_side.SetPosition();
}

void XboardEngine::OnPong(const std::string& number) {
    // If pings 3 and 4 are both open, 4 is awaited: "3" changes nothing, and moves are accepted
    // again after "4".
    if (m_nAwaitedPong != 0 && number == std::to_string(m_nAwaitedPong)) m_nAwaitedPong = 0;
}

void XboardEngine::OnIllegalMove() {
    // The engine did not take a move it was sent: its board is not the game's.
    m_bKnown = false;
    // With no search running it is enough to mark the board unknown, as the next move then sends
    // the position.
    if (!m_side.IsThinking()) return;
    m_side.ClearThinking();
    OnMoveRefused();
}

void XboardEngine::StartAnalysis(const std::string& fen) {
    if (!m_bPosted) {
        m_side.Write("post");
        m_bPosted = true;
    }
    // Out of analyze mode the engine is in force mode again, and the new board is set there.
    if (m_bAnalysing) {
        m_side.Write(xboard::AnalyzeCommands(false));
        m_bForce = true;
    } else {
        Halt();
    }
    m_side.ClearThinking();
    m_side.Write(xboard::SetBoardCommands(fen, m_side.Protocol() == kWinBoard2 && m_side.HasFeature("setboard")));
    m_side.Write(xboard::AnalyzeCommands(true));
    m_bAnalysing = true;
    m_bForce = true;
    // The analysed position need not be the game's, so the next move must set the board again.
    m_bKnown = false;
}

bool XboardEngine::StopAnalysis() {
    if (!m_bAnalysing) return false;
    m_side.Write(xboard::AnalyzeCommands(false));
    m_bAnalysing = false;
    m_bForce = true;
    m_bKnown = false;
    return true;
}

std::optional<std::string> XboardEngine::SearchedFen() const {
    if (!m_bAnalysing && !m_side.IsThinking()) return std::nullopt;
    return m_side.Game().CurrentFen();
}

EngineNotice XboardEngine::ReadLine(const std::string& line) const { return xboard::ReadLine(m_side.Color(), line); }

}  // namespace quendric
