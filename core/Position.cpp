/*
 * Holds a chess position, generates and tests legal moves, and plays them. The board is stored
 * twice, as a piece per square and as bitboards by type and by colour, and AddPiece, RemovePiece
 * and MovePiece change both together with the running hash key. Generate and IsLegal both rest on
 * AttackersTo, which can be asked about an occupancy that differs from the board, so king safety
 * is tested without playing the move. Play trusts its caller and does not check legality. Chess960
 * castling is written as the king moving onto its own rook, and has separate paths for generating
 * and playing.
 */
#include "core/Position.h"

#include <cstdlib>

#include "core/PolyglotKey.h"

namespace quendric {

namespace bb = bitboards;
using bb::Bitboard;

namespace {

constexpr int kA1 = 0, kE1 = 4, kH1 = 7, kA8 = 56, kE8 = 60, kH8 = 63;

// The rights that survive a move touching each square: moving a king or a rook, or taking a
// rook on its corner, loses the rights that go with it.
struct CastlingMasks {
    // Play ANDs the masks of both the from and the to square. A rook going from h1 to take on h8
    // thus ends White's short right and Black's short right in one step.
    std::uint8_t keep[64];
    constexpr CastlingMasks() : keep() {
        for (int sq = 0; sq < 64; ++sq) keep[sq] = kAllCastling;
        keep[kE1] = kAllCastling & ~(kWhiteShort | kWhiteLong);
        keep[kH1] = kAllCastling & ~kWhiteShort;
        keep[kA1] = kAllCastling & ~kWhiteLong;
        keep[kE8] = kAllCastling & ~(kBlackShort | kBlackLong);
        keep[kH8] = kAllCastling & ~kBlackShort;
        keep[kA8] = kAllCastling & ~kBlackLong;
    }
};
constexpr CastlingMasks kCastlingMasks;

constexpr PieceType kPromotions[4] = {PieceType::Queen, PieceType::Rook, PieceType::Bishop,
                                      PieceType::Knight};

int Forward(Color c) { return c == Color::White ? 8 : -8; }

// Where the pieces of each kind must stand to move onto the squares of `only`: everywhere,
// unless `only` is one square.
struct SourceMasks {
    Bitboard knights = ~Bitboard{0};
    Bitboard bishops = ~Bitboard{0};
    Bitboard rooks = ~Bitboard{0};
    Bitboard pawns = ~Bitboard{0};
};

// Works backwards from the target square, since knight and slider attacks are symmetric. The masks
// only narrow the search; pins, checks and blocked pawn steps are still tested by Generate.
SourceMasks SourcesFor(Bitboard only, Color us, Bitboard occupied) {
    SourceMasks masks;
    if (only == 0 || bb::MoreThanOne(only)) return masks;
    const int to = bb::Lsb(only);
    masks.knights = bb::KnightAttacks(to);
    masks.bishops = bb::BishopAttacks(to, occupied);
    masks.rooks = bb::RookAttacks(to, occupied);
    // Pawns that take on the square (en passant too), or step onto it by one or two.
    masks.pawns = bb::PawnAttacks(~us, to);
    // For White and target e4 (28), back is e3 (20) and twoBack is e2 (12). The range tests matter
    // for targets near the board's edge, where a step back would give no valid bit.
    const int back = to - Forward(us);
    if (back >= 0 && back < 64) {
        masks.pawns |= bb::Bit(back);
        const int twoBack = back - Forward(us);
        if (twoBack >= 0 && twoBack < 64) masks.pawns |= bb::Bit(twoBack);
    }
    return masks;
}

void AddPawnMoves(MoveList& list, int from, Bitboard targets) {
    while (targets) {
        const int to = bb::PopLsb(targets);
        // Testing both end ranks serves either colour, as a pawn can only reach the one ahead of
        // it. Each such target becomes four moves.
        if (to >= 56 || to < 8) {
            for (PieceType promo : kPromotions) list.Add(Move(Square(from), Square(to), promo));
        } else {
            list.Add(Move(Square(from), Square(to)));
        }
    }
}

void AddMoves(MoveList& list, int from, Bitboard targets) {
    while (targets) list.Add(Move(Square(from), Square(bb::PopLsb(targets))));
}

}  // namespace

bool MoveList::Contains(Move m) const {
    for (Move candidate : *this)
        if (candidate == m) return true;
    return false;
}

// The setters change the key only by differences, so it has to begin with the number for White to
// move already in it.
Position::Position() { key_ = polyglot::WhiteToMoveKey(); }

Position Position::Start() {
    Position pos;
    constexpr PieceType kBackRank[8] = {PieceType::Rook,  PieceType::Knight, PieceType::Bishop,
                                        PieceType::Queen, PieceType::King,   PieceType::Bishop,
                                        PieceType::Knight, PieceType::Rook};
    for (int file = 0; file < 8; ++file) {
        pos.Put(Square::At(file, 0), Piece(Color::White, kBackRank[file]));
        pos.Put(Square::At(file, 1), Piece(Color::White, PieceType::Pawn));
        pos.Put(Square::At(file, 6), Piece(Color::Black, PieceType::Pawn));
        pos.Put(Square::At(file, 7), Piece(Color::Black, kBackRank[file]));
    }
    pos.SetCastling(kAllCastling);
    return pos;
}

// The square must be empty: a piece already there would keep its bits in the bitboards and its
// number in the key.
void Position::AddPiece(int square, Piece piece) {
    board_[square] = piece;
    const Bitboard bit = bb::Bit(square);
    byType_[TypeIndex(piece.type())] |= bit;
    byColor_[ColorIndex(piece.color())] |= bit;
    key_ ^= polyglot::PieceKey(piece, square);
}

// The square must hold a piece. XOR with the same number that AddPiece used takes it out of the
// key again.
void Position::RemovePiece(int square) {
    const Piece piece = board_[square];
    const Bitboard bit = bb::Bit(square);
    byType_[TypeIndex(piece.type())] &= ~bit;
    byColor_[ColorIndex(piece.color())] &= ~bit;
    key_ ^= polyglot::PieceKey(piece, square);
    board_[square] = Piece::None();
}

// The target must be empty, so a capture has to be removed first. XOR with both bits clears the
// old square and sets the new one in one operation.
void Position::MovePiece(int from, int to) {
    const Piece piece = board_[from];
    const Bitboard both = bb::Bit(from) | bb::Bit(to);
    byType_[TypeIndex(piece.type())] ^= both;
    byColor_[ColorIndex(piece.color())] ^= both;
    key_ ^= polyglot::PieceKey(piece, from) ^ polyglot::PieceKey(piece, to);
    board_[to] = piece;
    board_[from] = Piece::None();
}

// The old piece is taken off before the new one goes on; Piece::None() therefore just clears the
// square. An invalid square is ignored.
void Position::Put(Square square, Piece piece) {
    if (!square.IsValid()) return;
    if (!board_[square.index()].IsNone()) RemovePiece(square.index());
    if (!piece.IsNone()) AddPiece(square.index(), piece);
}

void Position::SetSideToMove(Color side) {
    if (side != side_) key_ ^= polyglot::WhiteToMoveKey();
    side_ = side;
}

void Position::SetCastling(std::uint8_t rights) {
    rights &= kAllCastling;
    // Only rights that differ touch the key. Going from all four to the upper two changes bits 0
    // and 1, so two numbers are XORed and repeating the call changes nothing.
    for (int right = 0; right < 4; ++right)
        if (((rights ^ castling_) >> right) & 1) key_ ^= polyglot::CastleKey(right);
    castling_ = rights;
}

// Records only where the rook starts; the right itself and the key are left as they are.
void Position::SetCastlingRook(CastlingRight right, Square rook) {
    if (rook.IsValid()) castlingRook_[CastlingIndex(right)] = static_cast<std::uint8_t>(rook.index());
}

// The running key is not updated here. The en passant share depends on the pawns and the side to
// move as well, so EnPassantKeyPart works it out when asked.
void Position::SetEnPassant(Square square) { epSquare_ = square.IsValid() ? square : Square(); }

std::uint64_t Position::EnPassantKeyPart() const {
    if (!epSquare_.IsValid()) return 0;
    // Only when a pawn of the side to move stands beside the pawn that has just moved.
    if (bb::PawnAttacks(~side_, epSquare_.index()) & Pieces(side_, PieceType::Pawn))
        return polyglot::EnPassantKey(epSquare_.file());
    return 0;
}

Square Position::KingSquare(Color c) const {
    const Bitboard kings = Pieces(c, PieceType::King);
    return kings ? Square(bb::Lsb(kings)) : Square::None();
}

// Returns the first problem found, or an empty string for a playable board. Both kings are
// confirmed before the check test, which needs the waiting side's king.
std::string Position::Problem() const {
    for (Color c : {Color::White, Color::Black}) {
        const char* name = c == Color::White ? "White" : "Black";
        const Bitboard kings = Pieces(c, PieceType::King);
        if (!kings) return std::string(name) + " has no king";
        if (bb::MoreThanOne(kings)) return std::string(name) + " has more than one king";
    }
    if (byType_[TypeIndex(PieceType::Pawn)] & (bb::RankMask(0) | bb::RankMask(7)))
        return "a pawn stands on the first or last rank";
    if (IsAttacked(KingSquare(~side_), side_))
        return std::string(side_ == Color::White ? "Black is in check while White is to move"
                                                 : "White is in check while Black is to move");
    return "";
}

// Finds attackers of both colours by looking outward from the square; pawns use the opposite
// colour's pattern because their attacks are not symmetric. Only slider rays follow the occupied
// argument. The piece sets come from the real board, so a caller imagining a capture must mask out
// the taken piece itself.
Bitboard Position::AttackersTo(int square, Bitboard occupied) const {
    const Bitboard queens = byType_[TypeIndex(PieceType::Queen)];
    return (bb::PawnAttacks(Color::White, square) & Pieces(Color::Black, PieceType::Pawn)) |
           (bb::PawnAttacks(Color::Black, square) & Pieces(Color::White, PieceType::Pawn)) |
           (bb::KnightAttacks(square) & byType_[TypeIndex(PieceType::Knight)]) |
           (bb::KingAttacks(square) & byType_[TypeIndex(PieceType::King)]) |
           (bb::RookAttacks(square, occupied) & (byType_[TypeIndex(PieceType::Rook)] | queens)) |
           (bb::BishopAttacks(square, occupied) &
            (byType_[TypeIndex(PieceType::Bishop)] | queens));
}

bool Position::IsAttacked(Square square, Color by) const { return AttackersOf(square, by) != 0; }

Bitboard Position::AttackersOf(Square square, Color by) const {
    if (!square.IsValid()) return 0;
    return AttackersTo(square.index(), Occupied()) & Pieces(by);
}

// Without a king the result is empty, so InCheck is then false.
Bitboard Position::Checkers() const {
    const Square king = KingSquare(side_);
    if (!king.IsValid()) return 0;
    return AttackersTo(king.index(), Occupied()) & Pieces(~side_);
}

bool Position::InCheck() const { return Checkers() != 0; }

MoveList Position::LegalMoves() const { return Generate(~Bitboard{0}); }

// A Chess960 castling is found under its rook's square, not under the square where the king ends
// up.
MoveList Position::LegalMovesTo(Square to) const {
    if (!to.IsValid()) return MoveList();
    return Generate(bb::Bit(to.index()));
}

// Produces only legal moves in one pass: king steps first, then the other pieces limited by checks
// and pins, then castling. The argument restricts the target squares, and all ones means no
// restriction. A side without a king gets no moves.
MoveList Position::Generate(Bitboard only) const {
    MoveList list;
    const Color us = side_;
    const Color them = ~us;
    const Bitboard ours = Pieces(us);
    const Bitboard theirs = Pieces(them);
    const Bitboard occupied = ours | theirs;
    const Bitboard kings = Pieces(us, PieceType::King);
    if (!kings) return list;
    const int king = bb::Lsb(kings);
    const Bitboard checkers = AttackersTo(king, occupied) & theirs;

    // The king steps where nothing attacks once it has left its square (so that a slider's
    // ray through the king's old square counts).
    const Bitboard withoutKing = occupied ^ bb::Bit(king);
    for (Bitboard targets = bb::KingAttacks(king) & ~ours & only; targets;) {
        const int to = bb::PopLsb(targets);
        if (!(AttackersTo(to, withoutKing) & theirs)) list.Add(Move(Square(king), Square(to)));
    }
    // Against two checkers no single capture or block helps, so the king steps already listed are
    // the full answer.
    if (bb::MoreThanOne(checkers)) return list;

    // Out of a single check: take the checker or step between it and the king.
    const Bitboard evasion =
        checkers ? (bb::Between(king, bb::Lsb(checkers)) | checkers) : ~Bitboard{0};
    // With a king on e1 checked by a rook on e8, other pieces may go only to e2 through e8.
    // Without a check this is every square not held by an own piece.
    const Bitboard target = ~ours & evasion & only;

    // A piece alone between the king and an enemy slider may only move along that line.
    const Bitboard queens = byType_[TypeIndex(PieceType::Queen)];
    const Bitboard rookLike = theirs & (byType_[TypeIndex(PieceType::Rook)] | queens);
    const Bitboard bishopLike = theirs & (byType_[TypeIndex(PieceType::Bishop)] | queens);
    Bitboard pinned = 0;
    // Rays on an empty board find each enemy slider aligned with the king, however many pieces
    // stand between. Exactly one piece between them, and it ours, is a pin; two pieces shield each
    // other.
    for (Bitboard snipers = (bb::RookAttacks(king, 0) & rookLike) |
                            (bb::BishopAttacks(king, 0) & bishopLike);
         snipers;) {
        const Bitboard between = bb::Between(king, bb::PopLsb(snipers)) & occupied;
        if (between && !bb::MoreThanOne(between) && (between & ours)) pinned |= between;
    }
    // A pinned piece may still slide towards its pinner and take it, so it is confined to the
    // line, not frozen.
    auto allowed = [&](int from) {
        return (pinned & bb::Bit(from)) ? bb::Line(king, from) : ~Bitboard{0};
    };
    // Asked for one square (a SAN reader), only the pieces that could reach it are looked at.
    const SourceMasks sources = SourcesFor(only, us, occupied);

    // A knight's jump always leaves the pin line, so pinned knights are skipped outright.
    for (Bitboard knights = Pieces(us, PieceType::Knight) & ~pinned & sources.knights; knights;) {
        const int from = bb::PopLsb(knights);
        AddMoves(list, from, bb::KnightAttacks(from) & target);
    }
    // Queens pass through this loop for their diagonals and through the next for their straight
    // lines; the two sets of targets do not overlap.
    for (Bitboard sliders = ours & (byType_[TypeIndex(PieceType::Bishop)] | queens) & sources.bishops; sliders;) {
        const int from = bb::PopLsb(sliders);
        AddMoves(list, from, bb::BishopAttacks(from, occupied) & target & allowed(from));
    }
    for (Bitboard sliders = ours & (byType_[TypeIndex(PieceType::Rook)] | queens) & sources.rooks; sliders;) {
        const int from = bb::PopLsb(sliders);
        AddMoves(list, from, bb::RookAttacks(from, occupied) & target & allowed(from));
    }

    const int up = Forward(us);
    const int startRank = us == Color::White ? 1 : 6;
    // Pawns must stand off the first and last rank, as Problem demands, so that the step ahead
    // stays on the board.
    for (Bitboard pawns = Pieces(us, PieceType::Pawn) & sources.pawns; pawns;) {
        const int from = bb::PopLsb(pawns);
        const Bitboard allow = allowed(from);
        Bitboard targets = bb::PawnAttacks(us, from) & theirs;
        const int one = from + up;
        if (!(occupied & bb::Bit(one))) {
            targets |= bb::Bit(one);
            // The double step is considered only inside the test for a free first square, so a
            // pawn cannot jump over a piece.
            const int two = one + up;
            if (from / 8 == startRank && !(occupied & bb::Bit(two))) targets |= bb::Bit(two);
        }
        AddPawnMoves(list, from, targets & target & allow);

        // En passant, tried in full: taking removes two pawns from one rank, which can open a
        // line to the king that no pin test sees.
        if (epSquare_.IsValid() && (bb::PawnAttacks(us, from) & bb::Bit(epSquare_.index()) & only)) {
            const int ep = epSquare_.index();
            const int taken = ep - up;
            if (taken < 0 || taken > 63 || board_[taken] != Piece(them, PieceType::Pawn) ||
                (occupied & bb::Bit(ep)))
                continue;
            // Occupancy after the capture: both pawns gone and ours on the new square. With a king
            // on a5, pawns on b5 and c5 and an enemy rook on h5, this opens the fifth rank.
            const Bitboard after = (occupied ^ bb::Bit(from) ^ bb::Bit(taken)) | bb::Bit(ep);
            // The taken pawn is still in the piece sets, so it must be masked out or it could
            // count as giving check.
            if (!(AttackersTo(king, after) & theirs & ~bb::Bit(taken)))
                list.Add(Move(Square(from), epSquare_));
        }
    }

    const std::uint8_t ourRights = us == Color::White ? (kWhiteShort | kWhiteLong) : (kBlackShort | kBlackLong);
    // Being in check rules out castling in either form; the castling tests below therefore look
    // only at the squares the king travels to.
    if (checkers || !(castling_ & ourRights)) return list;
    if (chess960_) {
        AddChess960Castling(list, king, only);
    } else {
        const int home = us == Color::White ? kE1 : kE8;
        const std::uint8_t shortRight = us == Color::White ? kWhiteShort : kBlackShort;
        const std::uint8_t longRight = us == Color::White ? kWhiteLong : kBlackLong;
        const Piece rook(us, PieceType::Rook);
        // The king may stay in the occupancy here: a slider reaching these squares through it
        // would already be giving check.
        auto safe = [&](int square) { return !(AttackersTo(square, occupied) & theirs); };
        if (king == home && (castling_ & shortRight) && (only & bb::Bit(home + 2)) && board_[home + 3] == rook &&
            !(occupied & (bb::Bit(home + 1) | bb::Bit(home + 2))) && safe(home + 1) &&
            safe(home + 2))
            list.Add(Move(Square(home), Square(home + 2)));
        // The square next to the rook, b1 or b8, must be empty but may be attacked, since the king
        // never crosses it.
        if (king == home && (castling_ & longRight) && (only & bb::Bit(home - 2)) && board_[home - 4] == rook &&
            !(occupied & (bb::Bit(home - 1) | bb::Bit(home - 2) | bb::Bit(home - 3))) &&
            safe(home - 1) && safe(home - 2))
            list.Add(Move(Square(home), Square(home - 2)));
    }
    return list;
}

// Expects the king not to be in check, which Generate has settled. The king ends on the g or c
// file and the rook on f or d, wherever they started.
void Position::AddChess960Castling(MoveList& list, int king, Bitboard only) const {
    const Color us = side_;
    const Bitboard theirs = Pieces(~us);
    const Bitboard occupied = Occupied();
    const int backRank = us == Color::White ? 0 : 56;
    // Rights set by hand may not fit the board: the king must stand on its back rank, the
    // rook on the same rank on the right's wing.
    if ((king & ~7) != backRank) return;
    const CastlingRight wings[2][2] = {{kWhiteShort, kWhiteLong}, {kBlackShort, kBlackLong}};
    for (CastlingRight right : wings[ColorIndex(us)]) {
        const int rook = castlingRook_[CastlingIndex(right)];
        const bool kingSide = right == kWhiteShort || right == kBlackShort;
        // The right must be held, its rook must be the requested target, and a rook of our own
        // must really stand there on the proper side of the king.
        if (!(castling_ & right) || !(only & bb::Bit(rook)) || board_[rook] != Piece(us, PieceType::Rook) ||
            (rook & ~7) != backRank || (rook > king) != kingSide)
            continue;
        const int kingTo = backRank + (kingSide ? 6 : 2);
        const int rookTo = backRank + (kingSide ? 5 : 3);
        const Bitboard kingPath = bb::Between(king, kingTo) | bb::Bit(kingTo);
        const Bitboard rookPath = bb::Between(rook, rookTo) | bb::Bit(rookTo);
        const Bitboard movers = bb::Bit(king) | bb::Bit(rook);
        // Either path may run over the other castling piece, so those two squares do not count as
        // blocked.
        if ((kingPath | rookPath) & occupied & ~movers) continue;
        // Looked at without the king and the rook: a rook that shields the king's square from
        // a slider on the back rank no longer does once it has moved.
        const Bitboard without = occupied & ~movers;
        // With a king on c1, its rook on b1 and an enemy queen on a1, the king stays on c1 and the
        // rook goes to d1. Removing the rook shows the queen's attack, so the castling is refused.
        bool safe = true;
        for (Bitboard squares = kingPath; squares && safe;)
            safe = !(AttackersTo(bb::PopLsb(squares), without) & theirs);
        if (safe) list.Add(Move(Square(king), Square(rook)));
    }
}

// Gives the answer Generate would give for one move, without listing moves in the ordinary case.
// The special moves must be sorted out first, because PseudoTargets knows neither castling nor en
// passant.
bool Position::IsLegal(Move m) const {
    if (!m.from().IsValid() || !m.to().IsValid()) return false;
    const int from = m.from().index();
    const int to = m.to().index();
    const Piece piece = board_[from];
    if (piece.IsNone() || piece.color() != side_) return false;
    // Castling and en passant are rare and have their own tests: the generator answers them.
    // Only a Chess960 castling ends on a piece of the side that moves.
    if (Pieces(side_) & bb::Bit(to)) return chess960_ && IsCastling(m) && LegalMovesTo(m.to()).Contains(m);
    if (IsCastling(m) || IsEnPassantCapture(m)) return LegalMovesTo(m.to()).Contains(m);

    const bool promotes = piece.type() == PieceType::Pawn && (to >= 56 || to < 8);
    const PieceType promotion = m.promotion();
    // A pawn reaching the last rank must name a piece, and no other move may name one.
    if (promotes != (promotion != PieceType::None)) return false;
    if (promotes && promotion != PieceType::Queen && promotion != PieceType::Rook && promotion != PieceType::Bishop &&
        promotion != PieceType::Knight)
        return false;
    if (!(PseudoTargets(m.from()) & bb::Bit(to))) return false;

    // Nothing of theirs may attack our king once the move is on the board; what it takes no
    // longer attacks.
    const Bitboard theirs = Pieces(~side_) & ~bb::Bit(to);
    const Bitboard occupied = Occupied();
    // The king's old square is emptied, otherwise it would hide the squares behind it from the
    // slider that checks it.
    if (piece.type() == PieceType::King) return !(AttackersTo(to, occupied ^ bb::Bit(from)) & theirs);
    const Bitboard kings = Pieces(side_, PieceType::King);
    if (!kings) return false;
    // One attack test on the resulting occupancy covers both pins and unanswered checks: a pinned
    // piece leaving its line, or a move that ignores a check, leaves an attacker.
    const Bitboard after = (occupied ^ bb::Bit(from)) | bb::Bit(to);
    return !(AttackersTo(bb::Lsb(kings), after) & theirs);
}

// Goes by the colour of the piece on the square, not by the side to move. For all but pawns the
// result can include squares held by own pieces, so callers must exclude those.
Bitboard Position::PseudoTargets(Square square) const {
    if (!square.IsValid()) return 0;
    const int from = square.index();
    const Bitboard occupied = Occupied();
    switch (board_[from].type()) {
        case PieceType::Pawn: {
            const Color us = board_[from].color();
            Bitboard targets = bb::PawnAttacks(us, from) & Pieces(~us);
            const int one = from + Forward(us);
            // A blocked first square ends the search with captures alone, which also rules out the
            // double step.
            if (one < 0 || one > 63 || (occupied & bb::Bit(one))) return targets;
            targets |= bb::Bit(one);
            const int two = one + Forward(us);
            if (from / 8 == (us == Color::White ? 1 : 6) && !(occupied & bb::Bit(two))) targets |= bb::Bit(two);
            return targets;
        }
        case PieceType::Knight: return bb::KnightAttacks(from);
        case PieceType::Bishop: return bb::BishopAttacks(from, occupied);
        case PieceType::Rook: return bb::RookAttacks(from, occupied);
        case PieceType::Queen: return bb::BishopAttacks(from, occupied) | bb::RookAttacks(from, occupied);
        case PieceType::King: return bb::KingAttacks(from);
        default: return 0;
    }
}

bool Position::IsCheckmate() const { return InCheck() && LegalMoves().empty(); }

bool Position::IsStalemate() const { return !InCheck() && LegalMoves().empty(); }

// True for bare kings, for one knight or bishop on the whole board, and for bishops alone when all
// stand on one square colour. Two knights are not counted, whichever sides own them.
bool Position::IsInsufficientMaterial() const {
    if (byType_[TypeIndex(PieceType::Pawn)] | byType_[TypeIndex(PieceType::Rook)] |
        byType_[TypeIndex(PieceType::Queen)])
        return false;
    const Bitboard knights = byType_[TypeIndex(PieceType::Knight)];
    const Bitboard bishops = byType_[TypeIndex(PieceType::Bishop)];
    if (bb::PopCount(knights | bishops) <= 1) return true;
    // Bit 0 is a1, so the lowest byte, 0x55, marks a1, c1, e1 and g1.
    constexpr Bitboard kDarkSquares = 0xAA55AA55AA55AA55ULL;
    return knights == 0 && ((bishops & kDarkSquares) == 0 || (bishops & ~kDarkSquares) == 0);
}

Square Position::CastlingKingTarget(Move castling) const {
    // In standard form the move already names the king's final square; in Chess960 form it names
    // the rook's, so the target comes from the wing.
    if (!chess960_) return castling.to();
    const bool kingSide = castling.to().index() > castling.from().index();
    return Square::At(kingSide ? 6 : 2, castling.from().rank());
}

Square Position::CastlingRookTarget(Move castling) const {
    const bool kingSide = castling.to().index() > castling.from().index();
    return Square::At(kingSide ? 5 : 3, castling.from().rank());
}

// Must be asked before the move is played, while the pawn and the en passant square are still in
// place. The from square must be valid.
bool Position::IsEnPassantCapture(Move m) const {
    const Piece piece = board_[m.from().index()];
    return piece.type() == PieceType::Pawn && m.to() == epSquare_ &&
           m.from().file() != m.to().file();
}

// The pawn taken en passant is not on the target square, so it is named from the side to move;
// this too must be asked before Play.
Piece Position::Captured(Move m) const {
    if (IsEnPassantCapture(m)) return Piece(~side_, PieceType::Pawn);
    return board_[m.to().index()];
}

void Position::Play(Move m) {
    // Tells the compiler that the Chess960 branch is rarely taken, keeping the standard path fast.
    if (__builtin_expect(chess960_, 0)) {
        PlayChess960(m);
        return;
    }
    const int from = m.from().index();
    const int to = m.to().index();
    const Piece piece = board_[from];
    const bool pawn = piece.type() == PieceType::Pawn;

    ++halfmove_;
    if (pawn) {
        halfmove_ = 0;
        // The pawn taken stands one step behind the target: White taking on d6 (43) removes the
        // pawn on d5 (35).
        if (IsEnPassantCapture(m)) RemovePiece(to - Forward(side_));
    }
    // Captures are cleared first because MovePiece needs an empty target. Like a pawn move, a
    // capture restarts the halfmove clock.
    if (!board_[to].IsNone()) {
        RemovePiece(to);
        halfmove_ = 0;
    }
    MovePiece(from, to);
    // The pawn has already moved, so it is replaced on the target square, which keeps bitboards
    // and key in step.
    if (m.promotion() != PieceType::None && pawn) {
        RemovePiece(to);
        AddPiece(to, Piece(side_, m.promotion()));
    }
    // A king moving two squares along its rank is castling. From e1 (4) the rook goes from 7 to 5
    // on the short side, or from 0 to 3 on the long side.
    if (piece.type() == PieceType::King && std::abs(to - from) == 2) {
        if (to > from)
            MovePiece(from + 3, from + 1);
        else
            MovePiece(from - 4, from - 1);
    }
    SetCastling(castling_ & kCastlingMasks.keep[from] & kCastlingMasks.keep[to]);
    // Set after every double step, even if no enemy pawn can take: e2-e4 gives (12 + 28) / 2 = 20,
    // which is e3. Any other move clears it.
    epSquare_ = (pawn && std::abs(to - from) == 16) ? Square((from + to) / 2) : Square();
    if (side_ == Color::Black) ++fullmove_;
    // The side changes last, because the en passant removal, the promotion and the move count
    // above all read side_ as the mover.
    SetSideToMove(~side_);
}

void Position::PlayChess960(Move m) {
    const int from = m.from().index();
    const int to = m.to().index();
    // Worked out before the board changes, since the test looks at the piece still standing on the
    // from square.
    const std::uint8_t kept = castling_ & Chess960RightsKept(from, to);
    if (IsCastling(m)) {
        const bool kingSide = to > from;
        const int backRank = from & ~7;
        // Both pieces come off before either goes down, as each may land on the other's square: a
        // king on f1 and a rook on g1 simply trade places.
        RemovePiece(from);
        RemovePiece(to);
        AddPiece(backRank + (kingSide ? 6 : 2), Piece(side_, PieceType::King));
        AddPiece(backRank + (kingSide ? 5 : 3), Piece(side_, PieceType::Rook));
        ++halfmove_;
        epSquare_ = Square();
        if (side_ == Color::Black) ++fullmove_;
        SetSideToMove(~side_);
    } else {
        // Any other move plays as in standard chess, with the rights held aside: the corner
        // squares that lose them there are not this position's rooks.
        SetCastling(0);
        // With the flag off, Play takes its standard path and does not come back here. It is
        // switched on again afterwards, and the kept rights are restored below.
        chess960_ = false;
        Play(m);
        chess960_ = true;
    }
    SetCastling(kept);
}

std::uint8_t Position::Chess960RightsKept(int from, int to) const {
    std::uint8_t keep = kAllCastling;
    if (board_[from].type() == PieceType::King)
        keep &= side_ == Color::White ? ~(kWhiteShort | kWhiteLong) : ~(kBlackShort | kBlackLong);
    // Comparing both squares covers a castling rook that moves away and one that is captured.
    for (int right = 0; right < 4; ++right)
        if (castlingRook_[right] == from || castlingRook_[right] == to) keep &= ~(1 << right);
    return keep;
}

// The bitboards and the key need no comparing, as they follow from the fields that are compared.
bool Position::operator==(const Position& o) const {
    if (!(board_ == o.board_ && side_ == o.side_ && castling_ == o.castling_ && epSquare_ == o.epSquare_ &&
          halfmove_ == o.halfmove_ && fullmove_ == o.fullmove_))
        return false;
    // Without a right left, the two forms of castling play the same game.
    if (castling_ && chess960_ != o.chess960_) return false;
    // A rook's starting square matters only while its right is held; a leftover one for a lost
    // right is ignored.
    for (int right = 0; right < 4; ++right)
        if ((castling_ >> right & 1) && castlingRook_[right] != o.castlingRook_[right]) return false;
    return true;
}

// Counts the move sequences of the given length, playing each move on a copy. The last ply is
// counted from the list without being played: from the start position depth 1 gives 20 and depth 2
// gives 400.
std::uint64_t Position::Perft(int depth) const {
    if (depth <= 0) return 1;
    const MoveList moves = LegalMoves();
    if (depth == 1) return static_cast<std::uint64_t>(moves.size());
    std::uint64_t nodes = 0;
    for (Move m : moves) {
        Position next = *this;
        next.Play(m);
        nodes += next.Perft(depth - 1);
    }
    return nodes;
}

}  // namespace quendric
