// Fuzz target: arbitrary bytes as a book file, opened and probed with a few positions (castling
// and promotion among them). Every move given must be legal where it was asked for. Built with
// libFuzzer when clang is there, and always with the seeded loop of tests/support/FuzzLoopMain.cpp.
#include "book/PolyglotBook.h"
#include "notation/PositionFen.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

const std::vector<quendric::Position>& Positions() {
    static const std::vector<quendric::Position> positions = [] {
        std::vector<quendric::Position> list;
        for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                                "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
                                "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
                                "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
                                "8/1P5k/8/8/8/8/1p6/K7 w - - 0 1"})
            list.push_back(*quendric::ReadFen(fen));
        return list;
    }();
    return positions;
}

// The book file the inputs are written to, one per process, removed at exit.
struct InputFile {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quendric_book_fuzz_" + std::to_string(getpid()) + ".bin"))
                           .string();
    ~InputFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const InputFile file;
    const std::string& path = file.path;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    quendric::PolyglotBook book;
    const bool opened = book.Open(path);
    Check(opened == (size >= quendric::PolyglotBook::kEntrySize));
    Check(opened || !book.Error().empty());
    Check(!opened || book.Warning().empty() == (size % quendric::PolyglotBook::kEntrySize == 0));
    for (const quendric::Position& pos : Positions()) {
        const quendric::MoveList legal = pos.LegalMoves();
        double total = 0;
        for (const quendric::BookMove& m : book.Probe(pos)) {
            Check(legal.Contains(m.move));
            total += m.percent;
        }
        Check(total == 0 || (total > 99.999 && total < 100.001));
    }
    return 0;
}
