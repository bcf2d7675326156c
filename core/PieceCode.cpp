/*
 * Converts pieces between FEN letters, type and colour codes, and the typed Piece. PieceFromLetter
 * is the base on which PieceOfType and the table in ToPieceCode build, so the three fields are
 * filled in one place. Unknown input gives an empty piece, not an error.
 */
#include "core/PieceCode.h"

namespace quendric {

PieceCode PieceFromLetter(int letter) {
    int type = kNoPiece;
    // Setting this bit folds upper case to lower: 'R' (0x52) becomes 'r' (0x72).
    switch (letter | 0x20) {
        case 'p': type = kPawn; break;
        case 'r': type = kRook; break;
        case 'n': type = kKnight; break;
        case 'b': type = kBishop; break;
        case 'q': type = kQueen; break;
        case 'k': type = kKing; break;
        default: return kEmptyPiece;
    }
    const bool white = letter >= 'A' && letter <= 'Z';
    return PieceCode{letter, white ? kWhite : kBlack, type};
}

PieceCode PieceOfType(int type, int color) {
    static const char kLetters[] = " prnbqk";
    // The range test also protects the index into kLetters.
    if (type < kPawn || type > kKing || (color != kWhite && color != kBlack)) return kEmptyPiece;
    const char lower = kLetters[type];
    return PieceFromLetter(color == kWhite ? lower - 'a' + 'A' : lower);
}

Piece ToPiece(const PieceCode& piece) {
    return piece.letter > 0 && piece.letter < 128 ? Piece::FromLetter(static_cast<char>(piece.letter)) : Piece::None();
}

PieceCode ToPieceCode(Piece piece) {
    // Read for every square the rules look at: one table, filled once.
    static const std::array<PieceCode, 16> kCodes = [] {
        std::array<PieceCode, 16> codes{};
        for (Color color : {Color::White, Color::Black})
            for (char letter : {'P', 'N', 'B', 'R', 'Q', 'K'}) {
                const Piece p = Piece::FromLetter(color == Color::White ? letter : static_cast<char>(letter + 32));
                codes[p.code()] = PieceFromLetter(p.Letter());
            }
        return codes;
    }();
    // The mask keeps the index within the sixteen entries; entries that no piece filled are empty
    // pieces.
    return kCodes[piece.code() & 15];
}

char SanLetterOfType(int type) {
    switch (type) {
        case kRook: return 'R';
        case kKnight: return 'N';
        case kBishop: return 'B';
        case kQueen: return 'Q';
        case kKing: return 'K';
        default: return 0;
    }
}

}  // namespace quendric
