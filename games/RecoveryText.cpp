#include "games/RecoveryText.h"

#include "games/HeadlessGame.h"
#include "notation/FenPosition.h"
#include "notation/MoveWriter.h"
#include "notation/PgnTreeReader.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PgnWriter.h"
#include "notation/PositionFen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace quendric {

namespace {

const char kCurrentPlyTag[] = "CurrentPly";
const char kTreeTag[] = "Variations";
const char kInitialPosition[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// A comment longer than the history keeps is cut as the Comment box cuts it.
constexpr std::size_t kMaxComment = 1023;

std::string TrimRight(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// The position the recorded moves start from, found on a copy of the game stepped back to it.
// The copy has ports of its own: stepping back past a mate must not reopen the real game.
std::string StartPosition(const ChessGame& game) {
    NullPrompts prompts;
    NullGameEvents events;
    NullDisplay display;
    NullHooks hooks;
    ChessGame start(game, prompts, events, display, hooks);
    while (start.HistoryIndex() >= 0) start.TakeBack(false);
    char side = start.StartColor() == kBlack ? 'b' : 'w';
    return TrimRight(WritePosition(start, PositionFormat::Fen, side, false, false));
}

// The game's tags less any a file gave under the names this text keeps for itself.
GameTags TagsToKeep(const GameTags& tags) {
    GameTags kept;
    for (const OtherTag& read : tags.ReadOrder()) {
        GameTag tag;
        const bool known = GameTags::Find(read.name, tag);
        if (read.name != kCurrentPlyTag && read.name != kTreeTag) kept.Set(read.name, known ? tags[tag] : read.value);
    }
    for (std::size_t i = 0; i < kGameTagCount; ++i) kept[GameTags::At(i)] = tags[GameTags::At(i)];
    return kept;
}

// A comment in braces, or to the end of the line when it holds a closing brace (and no line
// break); braces are the one thing a brace comment cannot hold.
void AppendComment(std::string& out, const std::string& comment) {
    if (comment.find('}') == std::string::npos) {
        out += " {" + comment + "}";
        return;
    }
    std::string line = comment;
    for (char& ch : line)
        if (ch == '\r' || ch == '\n') ch = ' ';
    out += " ;" + line + "\r\n";
}

// The moves in the numbering the PGN reader pairs: a number before each White move, and before
// a Black move that opens the game or follows a comment.
std::string MoveText(const std::vector<std::string>& moves, const std::vector<std::string>& comments,
                     int startFullmove, bool blackStarts) {
    std::string out;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const bool black = (i % 2 == 0) == blackStarts;
        const int number = startFullmove + static_cast<int>((i + (blackStarts ? 1 : 0)) / 2);
        if (!out.empty() && out.back() != '\n') out += ' ';
        if (!black) out += std::to_string(number) + ". ";
        else if (i == 0 || !comments[i - 1].empty()) out += std::to_string(number) + "... ";
        out += moves[i];
        if (!comments[i].empty()) AppendComment(out, comments[i]);
    }
    if (!out.empty() && out.back() != '\n') out += ' ';
    return out + "*\r\n";
}

// Strict reading of the recovery text, one piece at a time.
class RecoveryReader {
public:
    explicit RecoveryReader(const std::string& text) : m_text(text) {}

    bool Read(RecoveredGame& game) {
        game = RecoveredGame{};
        bool sawPly = false;
        SkipSpace();
        while (At('[')) {
            std::string name, value;
            if (!ReadTag(name, value)) return false;
            if (name == kCurrentPlyTag) {
                if (!ReadCount(value, game.currentPly)) return false;
                sawPly = true;
            } else if (name == "FEN") {
                game.startFen = value;
            } else if (name == kTreeTag) {
                game.tree = value;
            } else {
                game.tags.Set(name, value);
            }
            SkipSpace();
        }
        if (!ReadMoves(game)) return false;
        if (!sawPly) game.currentPly = static_cast<int>(game.moves.size());
        return game.currentPly <= static_cast<int>(game.moves.size());
    }

private:
    bool At(char ch) const { return m_pos < m_text.size() && m_text[m_pos] == ch; }
    void SkipSpace() {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    }

    static bool ReadCount(const std::string& value, int& count) {
        if (value.empty() || value.size() > 9) return false;
        for (char ch : value)
            if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
        count = std::atoi(value.c_str());
        return true;
    }

    bool ReadTag(std::string& name, std::string& value) {
        ++m_pos;
        while (m_pos < m_text.size() && (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || At('_')))
            name += m_text[m_pos++];
        if (name.empty() || !At(' ')) return false;
        ++m_pos;
        if (!At('"')) return false;
        ++m_pos;
        for (;;) {
            if (m_pos >= m_text.size() || At('\n')) return false;
            char ch = m_text[m_pos++];
            if (ch == '"') break;
            // The escapes the PGN reader takes; a backslash before anything else is kept.
            if (ch == '\\' && (At('"') || At('\\'))) ch = m_text[m_pos++];
            value += ch;
        }
        if (!At(']')) return false;
        ++m_pos;
        return true;
    }

    bool ReadComment(RecoveredGame& game) {
        const char opening = m_text[m_pos++];
        const std::size_t end = m_text.find(opening == '{' ? '}' : '\n', m_pos);
        if (end == std::string::npos || game.moves.empty()) return false;
        std::string comment = m_text.substr(m_pos, end - m_pos);
        if (opening == ';') comment = TrimRight(comment);
        m_pos = end + 1;
        std::string& kept = game.comments.back();
        if (!kept.empty()) kept += ' ';
        kept += comment;
        if (kept.size() > kMaxComment) kept.resize(kMaxComment);
        return true;
    }

    static bool IsSanCharacter(char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '=' || ch == '+' || ch == '#' || ch == '-';
    }

    // Move numbers, moves and comments up to the termination "*", which ends the text.
    bool ReadMoves(RecoveredGame& game) {
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size()) return false;
            if (At('*')) {
                ++m_pos;
                SkipSpace();
                return m_pos == m_text.size();
            }
            if (At('{') || At(';')) {
                if (!ReadComment(game)) return false;
                continue;
            }
            std::string token;
            while (m_pos < m_text.size() && IsSanCharacter(m_text[m_pos])) token += m_text[m_pos++];
            if (token.empty()) return false;
            if (At('.')) {
                // A move number: digits, then one or three dots.
                for (char ch : token)
                    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
                while (At('.')) ++m_pos;
                continue;
            }
            game.moves.push_back(token);
            game.comments.emplace_back();
        }
    }

    const std::string& m_text;
    std::size_t m_pos = 0;
};

// The text the game loader reads: the start position and the moves only, so that nothing of
// the tags or comments can change what the loader plays.
std::string LoaderText(const RecoveredGame& recovered) {
    std::string text;
    int startFullmove = 1;
    bool blackStarts = false;
    if (!recovered.startFen.empty()) {
        AppendPgnTag(text, "FEN", recovered.startFen);
        // The side and the fullmove number from the FEN's second and sixth fields.
        std::vector<std::string> fields;
        std::size_t pos = 0;
        while (pos < recovered.startFen.size()) {
            const std::size_t end = recovered.startFen.find(' ', pos);
            fields.push_back(recovered.startFen.substr(pos, end - pos));
            if (end == std::string::npos) break;
            pos = end + 1;
        }
        blackStarts = fields.size() > 1 && fields[1] == "b";
        if (fields.size() > 5 && !fields[5].empty() && fields[5].size() < 6 &&
            fields[5].find_first_not_of("0123456789") == std::string::npos)
            startFullmove = std::max(1, std::atoi(fields[5].c_str()));
    }
    const std::vector<std::string> noComments(recovered.moves.size());
    return text + MoveText(recovered.moves, noComments, startFullmove, blackStarts);
}

// Whether the game holds exactly the recovered moves, as written.
bool HoldsMoves(const ChessGame& game, const RecoveredGame& recovered) {
    if (game.RecordedMoves() != static_cast<int>(recovered.moves.size())) return false;
    for (int i = 0; i < game.RecordedMoves(); ++i)
        if (WriteSan(game, i) != recovered.moves[static_cast<std::size_t>(i)]) return false;
    return true;
}

}  // namespace

std::string WriteRecoveryText(const ChessGame& game, const GameTags& tags) {
    std::string out;
    AppendPgnTags(out, TagsToKeep(tags), std::string(), false);
    const std::string start = StartPosition(game);
    if (start != kInitialPosition) {
        AppendPgnTag(out, "SetUp", "1");
        AppendPgnTag(out, "FEN", start);
    }
    AppendPgnTag(out, kCurrentPlyTag, std::to_string(game.HistoryIndex() + 1));
    // Variations and comments from a file ride along as one line of movetext.
    if (game.Moves().HasExtras()) AppendPgnTag(out, kTreeTag, WritePgnMovetext(game.Tree()));
    std::vector<std::string> moves, comments;
    for (int i = 0; i < game.RecordedMoves(); ++i) {
        moves.push_back(WriteSan(game, i));
        comments.push_back(game.Record(i).comment);
    }
    return out + MoveText(moves, comments, game.StartFullmove(), game.StartColor() == kBlack);
}

bool ReadRecoveryText(const std::string& text, RecoveredGame& game) { return RecoveryReader(text).Read(game); }

bool RestoreRecoveredGame(const std::string& text, GameLoader& loader, ChessGame& game, GameTags& tags) {
    RecoveredGame recovered;
    if (!ReadRecoveryText(text, recovered) || recovered.moves.empty()) return false;
    const std::string loaderText = LoaderText(recovered);
    HeadlessGame trial;
    trial.loader.LoadCollectionEntry(loaderText, false, false, nullptr);
    if (!HoldsMoves(trial.game, recovered)) return false;

    loader.LoadCollectionEntry(loaderText, false, false, nullptr);
    if (!HoldsMoves(game, recovered)) {
        // Cannot differ from the trial; should it ever, no half game is left on the board.
        game.ResetBoard();
        tags.Clear();
        return false;
    }
    tags = recovered.tags;
    if (!recovered.startFen.empty()) tags[GameTag::Fen] = recovered.startFen;
    for (std::size_t i = 0; i < recovered.comments.size(); ++i)
        game.Record(static_cast<int>(i)).comment = recovered.comments[i];
    if (recovered.currentPly < game.RecordedMoves()) game.GoToMove(recovered.currentPly);
    if (!recovered.tree.empty()) {
        // A tree that does not hold the recorded moves is left out; the game itself is whole.
        const std::optional<Position> start =
            recovered.startFen.empty() ? std::optional<Position>(Position::Start()) : ReadFen(recovered.startFen);
        if (start) game.Moves().Rejoin(game, ReadPgnMovetext(*start, recovered.tree).tree);
    }
    return true;
}

}  // namespace quendric
