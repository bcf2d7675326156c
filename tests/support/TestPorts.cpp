/*
 * Gives the core tests a game without windows, whose prompts are answered from queues the test
 * fills beforehand and whose output is recorded. A TestGame wires these ports to a real ChessGame.
 * Its moves take square names, which SquareOf turns into rows and columns before they reach the
 * game. SetPosition writes a bare position onto the board, and Placement reads the board back in
 * the same notation, so the two can be compared as text.
 */
#include "tests/support/TestPorts.h"

#include <utility>

namespace quendric::test {

Answer ScriptedPrompts::Ask(const std::string& question, Buttons) {
    questions.push_back(question);
    // The hook is emptied before it runs, so a question it raises itself does not start it again.
    // Both hooks run before the queue is looked at, so they can still add the answer to this
    // question.
    if (whileAsking) std::exchange(whileAsking, nullptr)();
    if (whileShowing) whileShowing(question);
    if (answers.empty()) return Answer::Cancel;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

PieceCode ScriptedPrompts::PickPiece() {
    ++pickDialogs;
    // With no pick queued the dialog still counts in pickDialogs, and the result reads as nothing
    // chosen.
    if (picks.empty()) return PieceCode{kNothingChosen, kNoColor, kNoPiece};
    const PieceCode p = picks.front();
    picks.pop_front();
    return p;
}

std::string ScriptedPrompts::LastStatus(int pane) const {
    // Searched from the newest line back, as the panes share one list.
    for (auto it = statuses.rbegin(); it != statuses.rend(); ++it)
        if (it->pane == pane) return it->text;
    return {};
}

TestGame::TestGame() : game(prompts, events, display, hooks), writer(game) {
    game.SetMoveTextWriter(&writer);
    game.ResetBoard();
}

void SquareOf(const std::string& name, int& row, int& col) {
    // Row 0 is rank 8 and column 0 is file a: "e2" gives column 4 and row '8' - '2' = 6. A name
    // shorter than two characters throws from at(), but letters and digits are not range-checked.
    col = name.at(0) - 'a';
    row = '8' - name.at(1);
}

int TestGame::Move(const std::string& from, const std::string& to) {
    int fr, fc, tr, tc;
    SquareOf(from, fr, fc);
    SquareOf(to, tr, tc);
    return game.PlayMove(quendric::BoardMove{fr, fc, tr, tc, kNoPiece});
}

int TestGame::Drop(const std::string& from, const std::string& to) {
    int fr, fc, tr, tc;
    SquareOf(from, fr, fc);
    SquareOf(to, tr, tc);
    game.LiftPiece(fr, fc);
    return game.DropPiece(tr, tc);
}

char TestGame::LetterAt(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    const BoardSquare& sq = game.At(r, c);
    return sq.m_nLetter > 0 ? static_cast<char>(sq.m_nLetter) : '.';
}

void TestGame::SetPosition(const std::string& placement, int turn, const std::string& castling) {
    game.ResetBoard();
    // The reset has put the starting pieces up, and the loop below writes only squares that hold a
    // piece, so the board is cleared first.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) game.PutPiece(r, c, kEmptyPiece);
    int r = 0, c = 0;
    for (char ch : placement) {
        // A digit skips that many columns: in "4P3" the pawn lands in column 4.
        if (ch == '/') { ++r; c = 0; }
        else if (ch >= '1' && ch <= '8') c += ch - '0';
        else game.PutPiece(r, c++, PieceFromLetter(ch));
    }
    game.SetTurnColor(turn);
    game.SetMayMove(true);
    // The flags say what has been lost, so a letter missing from the field sets one: "KQ" sets
    // both black rook flags, and "-" sets all four.
    std::uint32_t flags = 0;
    if (castling.find('K') == std::string::npos) flags |= kFlagWhiteRookHMoved;
    if (castling.find('Q') == std::string::npos) flags |= kFlagWhiteRookAMoved;
    if (castling.find('k') == std::string::npos) flags |= kFlagBlackRookHMoved;
    if (castling.find('q') == std::string::npos) flags |= kFlagBlackRookAMoved;
    game.SetStartStateFlags(flags);
    game.ApplyStateFlags(flags);
}

std::string TestGame::Placement() const {
    std::string out;
    for (int r = 0; r < 8; ++r) {
        int empty = 0;
        for (int c = 0; c < 8; ++c) {
            const BoardSquare& sq = game.At(r, c);
            if (sq.m_nLetter <= 0) { ++empty; continue; }
            if (empty) out += static_cast<char>('0' + empty);
            empty = 0;
            out += static_cast<char>(sq.m_nLetter);
        }
        // A run of empty squares that reaches the row's edge has no piece after it to write it
        // out: a row with only a pawn in column 4 gives "4P", and the "3" is added here.
        if (empty) out += static_cast<char>('0' + empty);
        if (r < 7) out += '/';
    }
    return out;
}

}  // namespace quendric::test
