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

// With the roster SetUp "1" goes before the FEN tag, as files for other programs need it.
void AppendFenTag(std::string& out, const std::string& fen, bool roster) {
    if (fen.empty()) return;
    if (roster) AppendPgnTag(out, "SetUp", "1");
    AppendPgnTag(out, "FEN", fen);
}

// The tags after the seven as a file gave them, in its order; the known ones set since then
// follow in their usual order, then the FEN tag unless the file gave its place.
void AppendTagsInReadOrder(std::string& out, const GameTags& tags, const std::string& fen, bool roster) {
    bool written[kGameTagCount] = {};
    bool fenWritten = false;
    for (const OtherTag& other : tags.ReadOrder()) {
        GameTag tag;
        if (!GameTags::Find(other.name, tag)) {
            AppendPgnTag(out, other.name.c_str(), other.value);
        } else if (tag == GameTag::Fen) {
            AppendFenTag(out, fen, roster);
            fenWritten = true;
        } else if (!tags[tag].empty()) {
            AppendPgnTag(out, GameTags::Name(tag), tags[tag]);
            written[static_cast<std::size_t>(tag)] = true;
        }
    }
    for (GameTag tag : kOtherTags)
        if (!written[static_cast<std::size_t>(tag)] && !tags[tag].empty()) AppendPgnTag(out, GameTags::Name(tag), tags[tag]);
    if (!fenWritten) AppendFenTag(out, fen, roster);
}

}  // namespace

void AppendPgnTags(std::string& out, const GameTags& tags, const std::string& fen, bool roster) {
    for (const RosterTag& r : kRosterTags) {
        const std::string& value = tags[r.tag];
        if (!value.empty()) AppendPgnTag(out, GameTags::Name(r.tag), value);
        else if (roster) AppendPgnTag(out, GameTags::Name(r.tag), r.unknown);
    }
    if (tags.HasOtherTags()) return AppendTagsInReadOrder(out, tags, fen, roster);
    for (GameTag tag : kOtherTags)
        if (!tags[tag].empty()) AppendPgnTag(out, GameTags::Name(tag), tags[tag]);
    AppendFenTag(out, fen, roster);
}

namespace {

std::string WriteTagsAndMoves(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings,
                              bool roster) {
    std::string out;
    if (game.LastMoveIndex() == -1) {
        char side = SideLetter(game);
        std::string fen = WritePosition(game, PositionFormat::Fen, side, false, false);
        fen.resize(fen.size() - 2);
        AppendPgnTags(out, tags, fen, roster);
        out += "1...";
        return out;
    }
    // Without it the moves of a game from a set-up position would be read from the initial one.
    AppendPgnTags(out, tags, tags[GameTag::Fen], roster);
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
    return WritePgnFileWithTree(tags, tree);
}

std::string WritePgnFileWithTree(const GameTags& tags, const MoveTree& tree) {
    std::string out;
    AppendPgnTags(out, tags, tree.Start() == Position::Start() ? std::string() : ToFen(tree.Start()), true);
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
