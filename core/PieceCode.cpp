#include "core/PieceCode.h"

namespace quendric {

PieceCode PieceFromLetter(int letter) {
    int type = kNoPiece;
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
    if (type < kPawn || type > kKing || (color != kWhite && color != kBlack)) return kEmptyPiece;
    const char lower = kLetters[type];
    return PieceFromLetter(color == kWhite ? lower - 'a' + 'A' : lower);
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
