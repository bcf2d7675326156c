#include "notation/PgnWriter.h"

#include "notation/FenPosition.h"
#include "notation/MoveWriter.h"

namespace quendric {

namespace {

const GameTag kWrittenTags[] = {GameTag::Event, GameTag::Site,     GameTag::Date,     GameTag::Round,
                                GameTag::White, GameTag::Black,    GameTag::Result,   GameTag::Eco,
                                GameTag::WhiteElo, GameTag::BlackElo, GameTag::PlyCount, GameTag::EventDate};

void AppendTag(std::string& out, const char* name, const std::string& value) {
    out += '[';
    out += name;
    out += " \"";
    out += value;
    out += "\"]\r\n";
}

// Move numbers go on from the start position's fullmove number; a game that began with Black's
// move opens with "N... ", as other programs expect of it.
void AppendMoves(std::string& out, const ChessGame& game, const GameFileSettings& settings) {
    for (int i = 0; i <= game.HistoryIndex(); ++i) {
        const std::string san = WriteSan(game, i);
        const std::string& comment = game.Record(i).comment;
        const bool withComment = settings.saveWithComments && !comment.empty();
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

}  // namespace

std::string WritePgn(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings) {
    std::string out;
    for (GameTag tag : kWrittenTags)
        if (!tags[tag].empty()) AppendTag(out, GameTags::Name(tag), tags[tag]);
    if (game.LastMoveIndex() == -1) {
        char side = SideLetter(game);
        std::string fen = WritePosition(game, PositionFormat::Fen, side, false, false);
        fen.resize(fen.size() - 2);
        AppendTag(out, "FEN", fen);
        out += "1...";
        return out;
    }
    // Without it the moves of a game from a set-up position would be read from the initial one.
    if (!tags[GameTag::Fen].empty()) AppendTag(out, "FEN", tags[GameTag::Fen]);
    AppendMoves(out, game, settings);
    return out;
}

std::string WritePgnFile(const ChessGame& game, const GameTags& tags, const GameFileSettings& settings) {
    std::string out = WritePgn(game, tags, settings);
    const std::string& result = tags[GameTag::Result];
    const bool known = result == "1-0" || result == "0-1" || result == "1/2-1/2";
    if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    out += known ? result : "*";
    out += "\r\n";
    return out;
}

void WritePgnMoveList(const ChessGame& game, const GameFileSettings& settings, std::vector<std::string>& lines) {
    GameMoveWriter writer(game);
    writer.SetPgnMailFormat(settings.pgnMailFormat);
    for (int i = 0; i <= game.LastMoveIndex(); ++i) lines.push_back(writer.MoveListLine(i));
}

}  // namespace quendric
