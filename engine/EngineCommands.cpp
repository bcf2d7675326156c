/*
 * Builds engine command texts and checks lines and positions before an engine sees them. The FEN
 * functions split the text at blanks and work on the fields. MovesLeadTo goes furthest: it expands
 * the start placement into 64 letters, replays the moves on it and compares the outcome with the
 * current placement.
 */
#include "engine/EngineCommands.h"

#include "core/GameEvent.h"
#include "core/PieceCode.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace quendric {

namespace {

std::vector<std::string> Fields(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

}  // namespace

std::string CommandText(const char* format, int a, int b, int c) {
    // Holds 95 characters and the ending NUL; snprintf cuts longer text.
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

int ScaledTime(int seconds, int factor) {
    // Seconds from the dialogs are at most a few hours; keep the products inside an int anyway.
    const long long value = static_cast<long long>(seconds) * factor;
    // For example, 3000000 seconds times 1000 is 3000000000, too large for a 32-bit int, and
    // becomes 2000000000.
    if (value > 2000000000LL) return 2000000000;
    if (value < -2000000000LL) return -2000000000;
    return static_cast<int>(value);
}

std::string ResultCommand(const std::string& engineLine) { return "result " + engineLine; }

bool IsPassableEngineLine(const std::string& line) {
    if (line.size() + 2 > static_cast<std::size_t>(kMaxEngineLineLength)) return false;
    for (char ch : line)
        if (static_cast<unsigned char>(ch) < ' ') return false;
    return line == "resign" || line == "pause" || line == "resume" || line.rfind("result ", 0) == 0;
}

bool IsPlayablePosition(const std::string& fen) {
    const std::vector<std::string> fields = Fields(fen);
    if (fields.size() < 2 || (fields[1] != "w" && fields[1] != "b")) return false;
    // rank counts from 0 at the eighth rank down to 7 at the first, and file counts the squares
    // filled so far in the rank.
    int whiteKings = 0, blackKings = 0, rank = 0, file = 0;
    for (char ch : fields[0]) {
        if (ch == '/') {
            if (file != 8) return false;
            ++rank;
            file = 0;
            continue;
        }
        if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else {
            if (std::string("KQRBNPkqrbnp").find(ch) == std::string::npos) return false;
            if ((ch == 'P' || ch == 'p') && (rank == 0 || rank == 7)) return false;
            whiteKings += ch == 'K';
            blackKings += ch == 'k';
            ++file;
        }
        if (file > 8) return false;
    }
    // Slashes only check the rank before them, so the last rank is checked here. Seven slashes
    // make exactly eight ranks.
    return rank == 7 && file == 8 && whiteKings == 1 && blackKings == 1;
}

namespace {

// A board of 64 letters, rank 8 first, '.' for empty squares; false for a malformed placement.
bool ReadPlacement(const std::string& placement, std::string& board) {
    board.assign(64, '.');
    int square = 0;
    for (char ch : placement) {
        if (ch == '/') {
            if (square % 8 != 0) return false;
            continue;
        }
        if (ch >= '1' && ch <= '8') {
            square += ch - '0';
        } else {
            // Tested before the write, since a 65th piece would land outside the board.
            if (square >= 64) return false;
            board[static_cast<std::size_t>(square++)] = ch;
        }
        if (square > 64) return false;
    }
    return square == 64;
}

// Moves a piece in place. It checks only that the squares are on the board and that a piece of the
// side to move leaves the first one; the rules of chess are not checked.
bool PlayOnBoard(std::string& board, const std::string& move, bool white) {
    if (move.size() < 4 || move[0] < 'a' || move[0] > 'h' || move[2] < 'a' || move[2] > 'h' || move[1] < '1' ||
        move[1] > '8' || move[3] < '1' || move[3] > '8')
        return false;
    // Rows run from rank 8 down: e2 is file 4, row 6, so index 52.
    const int fromFile = move[0] - 'a', fromRow = '8' - move[1];
    const int toFile = move[2] - 'a', toRow = '8' - move[3];
    const auto at = [&board](int row, int file) -> char& { return board[static_cast<std::size_t>(row * 8 + file)]; };
    char piece = at(fromRow, fromFile);
    if (piece == '.' || (std::isupper(static_cast<unsigned char>(piece)) != 0) != white) return false;
    const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(piece)));
    // A king moving two files is castling. For e1g1 the files are 4 and 6, so the rook goes from
    // file 7 to file 5 of the same row.
    if (kind == 'k' && (toFile - fromFile == 2 || fromFile - toFile == 2)) {
        const int rookFrom = toFile > fromFile ? 7 : 0;
        const int rookTo = toFile > fromFile ? 5 : 3;
        at(fromRow, rookTo) = at(fromRow, rookFrom);
        at(fromRow, rookFrom) = '.';
    } else if (kind == 'p' && fromFile != toFile && at(toRow, toFile) == '.') {
        // A pawn changing file onto an empty square takes en passant: for e5d6 the pawn removed
        // stands on d5, in the row the mover left.
        at(fromRow, toFile) = '.';
    }
    if (move.size() >= 5 && kind == 'p') {
        // The fifth letter may come in either case; the board needs upper case for White and lower
        // case for Black.
        const char promoted = static_cast<char>(std::tolower(static_cast<unsigned char>(move[4])));
        piece = white ? static_cast<char>(std::toupper(static_cast<unsigned char>(promoted))) : promoted;
    }
    at(toRow, toFile) = piece;
    at(fromRow, fromFile) = '.';
    return true;
}

}  // namespace

bool MovesLeadTo(const std::string& startFen, const std::vector<std::string>& moves, const std::string& currentFen) {
    const std::vector<std::string> start = Fields(startFen);
    const std::vector<std::string> current = Fields(currentFen);
    if (start.size() < 2 || current.size() < 2) return false;
    std::string board, target;
    if (!ReadPlacement(start[0], board) || !ReadPlacement(current[0], target)) return false;
    // The side alternates with each move, so after an odd number of moves the other side must be
    // to move in the current FEN.
    bool white = start[1] == "w";
    for (const std::string& move : moves) {
        if (!PlayOnBoard(board, move, white)) return false;
        white = !white;
    }
    return board == target && (white ? "w" : "b") == current[1];
}

std::string PositionKey(const std::string& fen) {
    const std::vector<std::string> f = Fields(fen);
    std::string key;
    // Missing fields are left out, so a FEN with only two fields gives a key of two.
    for (std::size_t i = 0; i < f.size() && i < 4; ++i) key += (i > 0 ? " " : "") + f[i];
    return key;
}

bool IsInitialPosition(const std::string& fen) {
    const std::vector<std::string> f = Fields(fen);
    return f.size() >= 3 && f[0] == "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR" && f[1] == "w" && f[2] == "KQkq";
}

}  // namespace quendric
