/*
 * Gives the database tests a temporary folder, PGN games to import, and whole files read or
 * written as strings. The games are played out move by move from the start position, so their
 * movetext is legal, and the same seed gives the same texts again.
 */
#include "tests/database/DatabaseFixtures.h"

#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include "core/Position.h"
#include "notation/SanMoves.h"

namespace quendric::test {

ScratchFolder::ScratchFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "quendric-db-XXXXXX").string();
    m_path = ::mkdtemp(pattern.data());
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

std::vector<std::string> RandomGameTexts(int count, std::uint32_t seed, int plies) {
    std::vector<std::string> games;
    // The standard fixes the numbers mt19937 yields, and the plain remainder below avoids
    // library-dependent distributions.
    std::mt19937 random(seed);
    for (int g = 0; g < count; ++g) {
        std::string text = "[Event \"Random " + std::to_string(seed) + "\"]\n[Site \"Here\"]\n[Date \"2001.02.03\"]\n"
                           "[Round \"" + std::to_string(g + 1) + "\"]\n[White \"Player " + std::to_string(g % 7) +
                           "\"]\n[Black \"Player " + std::to_string(g % 5) + "\"]\n[Result \"*\"]\n\n";
        Position pos = Position::Start();
        for (int ply = 0; ply < plies; ++ply) {
            const MoveList moves = pos.LegalMoves();
            // Mate or stalemate ends a game before the wanted number of plies.
            if (moves.empty()) break;
            const Move move = moves[static_cast<int>(random() % static_cast<unsigned>(moves.size()))];
            if (ply % 2 == 0) text += std::to_string(ply / 2 + 1) + ". ";
            // SAN depends on the position before the move, so the text is made before Play.
            text += ToSan(pos, move) + " ";
            pos.Play(move);
        }
        text += "*\n\n";
        games.push_back(std::move(text));
    }
    return games;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quendric::test
