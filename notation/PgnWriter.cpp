#include "notation/PgnWriter.h"

#include "notation/EvalComment.h"
#include "notation/FenPosition.h"
#include "notation/MoveWriter.h"
#include "notation/PgnTreeWriter.h"
#include "notation/PositionFen.h"

namespace quendric {

namespace {

// The seven tags every PGN reader expects, with the value each has when unknown.
struct RosterTag {
    GameTag tag;
    const char* unknown;
};
const RosterTag kRosterTags[] = {{GameTag::Event, "?"}, {GameTag::Site, "?"},  {GameTag::Date, "????.??.??"},
                                 {GameTag::Round, "?"}, {GameTag::White, "?"}, {GameTag::Black, "?"},
                                 {GameTag::Result, "*"}};
const GameTag kOtherTags[] = {GameTag::Eco, GameTag::WhiteElo, GameTag::BlackElo, GameTag::PlyCount, GameTag::EventDate};

// Move numbers go on from the start position's fullmove number; a game that began with Black's
// move opens with "N... ", as other programs expect of it.
void AppendMoves(std::string& out, const ChessGame& game, const GameFileSettings& settings) {
    for (int i = 0; i <= game.HistoryIndex(); ++i) {
        const std::string san = WriteSan(game, i);
        const std::string& comment = game.Record(i).comment;
        const bool withComment = !comment.empty() &&
                                 (settings.saveWithComments || (settings.saveEvaluations && ReadEvaluationComment(comment)));
        if (!IsBlackMove(game, i)) {
            out += MoveNumberText(game, i, settings.pgnMailFormat);
            out += san;
            if (withComment) out += " {" + comment + "} " + std::to_string(FullmoveNumber(game, i)) + "... ";
            continue;
        }
        if (i == 0) out += MoveNumberText(game, i, settings.pgnMailFormat);
        else out += ' ';
        out += san;
        out += withComment ? " {" + comment + " } " : std::string(" ");
    }
}

void AppendTags(std::string& out, const GameTags& tags, bool roster) {
    for (const RosterTag& r : kRosterTags) {
        const std::string& value = tags[r.tag];
        if (!value.empty()) AppendPgnTag(out, GameTags::Name(r.tag), value);
        else if (roster) AppendPgnTag(out, GameTags::Name(r.tag), r.unknown);
    }
    for (GameTag tag : kOtherTags)
        if (!tags[tag].empty()) AppendPgnTag(out, GameTags::Name(tag), tags[tag]);
}

// With the roster, the seven tags are written whether known or not, and SetUp "1" goes with the
// FEN tag, as files for other programs need them; without it only the tags that have a value.
std::string WriteTagsAndMoves(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                              bool roster) {
    std::string out;
    AppendTags(out, tags, roster);
    const auto appendFen = [&](const std::string& fen) {
        if (roster) AppendPgnTag(out, "SetUp", "1");
        AppendPgnTag(out, "FEN", fen);
    };
    if (game.LastMoveIndex() == -1) {
        char side = SideLetter(game);
        std::string fen = WritePosition(game, PositionFormat::Fen, side, false, false);
        fen.resize(fen.size() - 2);
        appendFen(fen);
        out += "1...";
        return out;
    }
    // Without it the moves of a game from a set-up position would be read from the initial one.
    if (!tags[GameTag::Fen].empty()) appendFen(tags[GameTag::Fen]);
    AppendMoves(out, game, settings);
    return out;
}

}  // namespace

void AppendPgnTag(std::string& out, const char* name, const std::string& value) {
    out += '[';
    out += name;
    out += " \"";
    for (char ch : value) {
        if (ch == '\\' || ch == '"') out += '\\';
        // A tag is one line of text: a line break or another control byte from elsewhere becomes
        // a space, so that the file reads back as a game.
        const unsigned char byte = static_cast<unsigned char>(ch);
        out += byte < 0x20 || byte == 0x7f ? ' ' : ch;
    }
    out += "\"]\r\n";
}

std::string WritePgn(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings) {
    return WriteTagsAndMoves(game, tags, settings, false);
}

std::string WritePgnFile(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings) {
    std::string out = WriteTagsAndMoves(game, tags, settings, true);
    const std::string& result = tags[GameTag::Result];
    const bool known = result == "1-0" || result == "0-1" || result == "1/2-1/2";
    if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    out += known ? result : "*";
    out += "\r\n";
    return out;
}

std::string WritePgnFileWithTree(const ChessGame&, const GameTags& tags, const MoveTree& tree) {
    std::string out;
    AppendTags(out, tags, true);
    if (!(tree.Start() == Position::Start())) {
        AppendPgnTag(out, "SetUp", "1");
        AppendPgnTag(out, "FEN", ToFen(tree.Start()));
    }
    out += "\r\n";
    // The file's lines end as the rest of it does.
    for (char ch : WritePgnMovetext(tree)) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    if (out.back() != '\n') out += "\r\n";
    return out;
}

void WritePgnMoveList(const ChessGame& game, const GameFileSettings& settings, std::vector<std::string>& lines) {
    GameMoveWriter writer(game);
    writer.SetPgnMailFormat(settings.pgnMailFormat);
    for (int i = 0; i <= game.LastMoveIndex(); ++i) lines.push_back(writer.MoveListLine(i));
}

}  // namespace quendric
