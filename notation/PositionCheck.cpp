#include "notation/PositionCheck.h"

#include "core/Bitboards.h"
#include "core/GameTags.h"
#include "core/Position.h"
#include "notation/PgnGameScript.h"
#include "notation/PgnText.h"
#include "notation/PgnVariant.h"

#include <algorithm>
#include <vector>

namespace quendric {

namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A field as the message shows it: quoted, cut short, and without bytes that do not print.
std::string Shown(const std::string& field) {
    std::string out;
    for (char ch : field.substr(0, 20)) out += (ch >= ' ' && ch <= '~') ? ch : '?';
    if (field.size() > 20) out += "...";
    return "\"" + out + "\"";
}

std::string Squares(int n) { return std::to_string(n) + (n == 1 ? " square" : " squares"); }

std::optional<std::string> ReadPlacement(const std::string& field, Position& pos) {
    int ranks = 1;
    int squares = 0;
    for (char ch : field) {
        const int rank = 8 - ranks;  // 0-based, rank 8 first
        if (ch == '/') {
            if (squares != 8) return "rank " + std::to_string(rank + 1) + " has " + Squares(squares) + ", not 8";
            if (++ranks > 8) return std::string("the placement has more than 8 ranks");
            squares = 0;
            continue;
        }
        if (ch >= '1' && ch <= '8') {
            squares += ch - '0';
        } else {
            const Piece piece = Piece::FromLetter(ch);
            if (piece.IsNone()) {
                if (ch > ' ' && ch <= '~') return std::string("'") + ch + "' is not a piece letter or a digit";
                return std::string("the placement holds a character that is not a piece letter or a digit");
            }
            if (squares < 8) pos.Put(Square::At(squares, rank), piece);
            ++squares;
        }
        if (squares > 8) return "rank " + std::to_string(rank + 1) + " has more than 8 squares";
    }
    if (squares != 8) return "rank " + std::to_string(9 - ranks) + " has " + Squares(squares) + ", not 8";
    if (ranks != 8) return "the placement has " + std::to_string(ranks) + " ranks, not 8";
    return std::nullopt;
}

// Chess960: K, Q, k, q and the files, each at most once and at most four of them.
bool IsChess960CastlingField(const std::string& field) {
    if (field == "-") return true;
    if (field.empty() || field.size() > 4) return false;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char lower = static_cast<char>(field[i] | 0x20);
        if (!IsLetter(field[i]) || (lower != 'k' && lower != 'q' && (lower < 'a' || lower > 'h'))) return false;
        if (field.find(field[i], i + 1) != std::string::npos) return false;
    }
    return true;
}

bool IsCastlingField(const std::string& field) {
    if (field == "-") return true;
    static const std::string kOrder = "KQkq";
    std::size_t next = 0;
    for (char ch : field) {
        const std::size_t at = kOrder.find(ch, next);
        if (at == std::string::npos) return false;
        next = at + 1;
    }
    return !field.empty();
}

bool IsNumber(const std::string& field) {
    if (field.empty() || field.size() > 9) return false;
    for (char ch : field)
        if (!IsDigit(ch)) return false;
    return true;
}

// Looks like a FEN or EPD line rather than PGN: a '/' in the first field, which no tag,
// comment or move number has; a drawn result alone is PGN.
bool LooksLikePositionLine(const std::string& line) {
    if (line.empty() || std::string("[{(;%").find(line[0]) != std::string::npos) return false;
    const std::string first = line.substr(0, line.find_first_of(" \t"));
    return first.find('/') != std::string::npos && first.rfind("1/2-1/2", 0) != 0;
}

// A control byte that no game or position text holds: the text is binary (a binary file shows it
// at once, so the first bytes are enough). Ctrl-Z ends some old DOS files and passes.
bool HoldsControlBytes(const std::string& text) {
    constexpr std::size_t kLook = 64 * 1024;
    for (char c : text.substr(0, kLook)) {
        const unsigned char ch = static_cast<unsigned char>(c);
        if ((ch < 0x20 && !IsSpace(c) && ch != 0x1a) || ch == 0x7f) return true;
    }
    return false;
}

std::string FirstNonBlankLine(const std::string& text, std::size_t from) {
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::size_t begin = from;
        std::size_t last = end;
        while (begin < last && IsSpace(text[begin])) ++begin;
        while (last > begin && IsSpace(text[last - 1])) --last;
        if (last > begin) return text.substr(begin, last - begin);
        from = end + 1;
    }
    return std::string();
}

// The first token of the PGN text as the game reader sees it: a tag, a move number or a move
// (the reader would pass over anything else up to the first move, which is how a binary file
// or a letter would pass for a game).
bool StartsLikePgnGame(const std::string& text) {
    const std::string cleaned = CleanPgnText(text);
    PgnTokenizer tokens(cleaned);
    std::string token;
    if (!tokens.Next(token)) return false;
    if (token[0] == '[') return token.size() > 1 && (IsLetter(token[1]) || IsDigit(token[1]));
    // A move number, "12." (the cleaner leaves digits and one dot).
    std::size_t digits = 0;
    while (digits < token.size() && IsDigit(token[digits])) ++digits;
    if (digits > 0 && digits + 1 == token.size() && token.back() == '.') return true;
    // A move: SAN or coordinates, with a rank digit, or castling.
    if (token.size() < 2 || token.size() > 8) return false;
    if (token.find_first_not_of("KQRBNPabcdefghqrbn12345678x=+#:-O") != std::string::npos) return false;
    return token.find_first_of("12345678") != std::string::npos || token.rfind("O-O", 0) == 0;
}

// The text from from up to the end of the first line that is not a tag (a line that starts with
// '['), blank lines passed over.
std::string PgnHead(const std::string& text, std::size_t from) {
    std::size_t at = from;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::size_t first = at;
        while (first < end && IsSpace(text[first])) ++first;
        at = end + 1;
        if (first < end && text[first] != '[') break;
    }
    return text.substr(from, std::min(at, text.size()) - from);
}

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Each missing pawn may have become one piece beyond the starting set; no side ever has more
// than its 16 men or 8 pawns.
std::optional<std::string> MaterialProblem(const Position& pos, Color side) {
    const std::string name = side == Color::White ? "White" : "Black";
    const int men = bitboards::PopCount(pos.Pieces(side));
    if (men > 16) return name + " has " + std::to_string(men) + " men";
    const int pawns = bitboards::PopCount(pos.Pieces(side, PieceType::Pawn));
    if (pawns > 8) return name + " has " + std::to_string(pawns) + " pawns";
    struct Kind {
        PieceType type;
        int atStart;
        const char* one;
        const char* many;
    };
    static const Kind kKinds[] = {{PieceType::Queen, 1, "queen", "queens"},
                                  {PieceType::Rook, 2, "rook", "rooks"},
                                  {PieceType::Bishop, 2, "bishop", "bishops"},
                                  {PieceType::Knight, 2, "knight", "knights"}};
    int promoted = 0;
    std::vector<std::string> beyondStart;
    for (const Kind& kind : kKinds) {
        const int count = bitboards::PopCount(pos.Pieces(side, kind.type));
        if (count <= kind.atStart) continue;
        promoted += count - kind.atStart;
        beyondStart.push_back(Counted(count, kind.one, kind.many));
    }
    if (promoted <= 8 - pawns) return std::nullopt;
    beyondStart.push_back(Counted(pawns, "pawn", "pawns"));
    std::string list = beyondStart.front();
    for (std::size_t i = 1; i < beyondStart.size(); ++i) list += (i + 1 == beyondStart.size() ? " and " : ", ") + beyondStart[i];
    return name + " has " + list + ": more than promotions allow";
}

GameTextCheck CheckPosition(const std::string& line) {
    GameTextCheck check;
    if (const std::optional<std::string> problem = ValidatePosition(line)) {
        check.invalidPosition = *problem;
        return check;
    }
    check.kind = GameTextKind::Positions;
    check.positionLine = line;
    return check;
}

}  // namespace

std::optional<std::string> ValidatePosition(const std::string& line, bool chess960) {
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.empty()) return std::string("the text is empty");
    Position pos;
    if (std::optional<std::string> problem = ReadPlacement(fields[0], pos)) return problem;
    if (fields.size() < 2) return std::string("the side to move is missing");
    if (fields[1] != "w" && fields[1] != "b") return "the side to move " + Shown(fields[1]) + " is not w or b";
    const bool white = fields[1] == "w";
    pos.SetSideToMove(white ? Color::White : Color::Black);
    if (chess960 && fields.size() > 2 && !IsChess960CastlingField(fields[2]))
        return "the castling field " + Shown(fields[2]) + " is not - or some of KQkq and the rooks' files";
    if (!chess960 && fields.size() > 2 && !IsCastlingField(fields[2]))
        return "the castling field " + Shown(fields[2]) + " is not - or some of KQkq in that order";
    if (fields.size() > 3 && fields[3] != "-") {
        const std::string& ep = fields[3];
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] < '1' || ep[1] > '8')
            return "the en passant field " + Shown(ep) + " is not - or a square";
        if (ep[1] != (white ? '6' : '3'))
            return "the en passant square " + ep + " is not on the " + (white ? "6th rank with White" : "3rd rank with Black") +
                   " to move";
    }
    if (fields.size() > 4) {
        const std::string& fifth = fields[4];
        const bool counter = IsDigit(fifth[0]) || fifth[0] == '-' || fifth[0] == '+';
        if (counter && !IsNumber(fifth)) return "the halfmove clock " + Shown(fifth) + " is not a number";
        if (counter && fields.size() > 5 && !IsNumber(fields[5]))
            return "the move number " + Shown(fields[5]) + " is not a number";
        if (!counter && !IsLetter(fifth[0]))
            return Shown(fifth) + " is neither a move counter nor an EPD operation";
    }
    const std::string problem = pos.Problem();
    if (!problem.empty()) return problem;
    for (Color side : {Color::White, Color::Black})
        if (std::optional<std::string> material = MaterialProblem(pos, side)) return material;
    return std::nullopt;
}

std::string InvalidPositionMessage(const std::string& reason) { return "Not a valid position: " + reason; }

GameTextCheck CheckGameText(const std::string& text, bool positionLine) {
    GameTextCheck refused;
    const std::size_t from = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    const std::string first = FirstNonBlankLine(text, from);
    if (first.empty() || HoldsControlBytes(first)) return refused;
    if (LooksLikePositionLine(first)) return CheckPosition(first);
    // An entry of a FEN or EPD file is never read as PGN: its last field could pass for a move.
    if (positionLine) return refused;
    // The tags and the first line after them show whether it starts like a game; when they do
    // not decide (a comment across lines), the whole text does.
    std::string head = PgnHead(text, from);
    // Only the part that decides: bytes after a game's result do not make it binary.
    if (HoldsControlBytes(head)) return refused;
    if (!StartsLikePgnGame(head)) {
        head = text.substr(from);
        if (!StartsLikePgnGame(head)) return refused;
    }
    // The tags as the game reader takes them: past a tag broken across lines and its junk, up
    // to the first move, so a FEN tag further down is checked too.
    GameTags tags;
    PgnGameScript(text.substr(from)).ReadTags(tags);
    const std::string variant = PgnVariantTag(tags);
    if (ClassifyPgnVariant(variant) == PgnVariant::Other) {
        refused.otherVariant = variant;
        return refused;
    }
    const std::string& fen = tags[GameTag::Fen];
    if (!fen.empty()) {
        if (const std::optional<std::string> problem = ValidatePosition(fen, ClassifyPgnVariant(variant) == PgnVariant::Chess960)) {
            refused.invalidPosition = *problem;
            return refused;
        }
    }
    GameTextCheck game;
    game.kind = GameTextKind::Pgn;
    game.chess960 = ClassifyPgnVariant(variant) == PgnVariant::Chess960;
    return game;
}

std::string RefusalMessage(const GameTextCheck& check, const std::string& source) {
    if (!check.invalidPosition.empty()) return InvalidPositionMessage(check.invalidPosition);
    if (!check.otherVariant.empty()) return NotStandardGameMessage(check.otherVariant);
    return "No chess game found in " + source;
}

}  // namespace quendric
