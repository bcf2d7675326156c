// Times a probe of an opening book: opening the file once, then the median of probes of
// positions in and out of the book. Default book: gnuchess's book.bin (about 180,000 entries).
#include "book/PolyglotBook.h"
#include "bench/MedianTime.h"
#include "notation/SanMoves.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace quendric;

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "/usr/share/games/gnuchess/book.bin";
    PolyglotBook book;
    if (!book.Open(path)) {
        std::fprintf(stderr, "%s\n", book.Error().c_str());
        return 1;
    }
    const struct {
        const char* name;
        const char* line;
    } cases[] = {
        {"start position", ""},
        {"Sicilian Najdorf", "e4 c5 Nf3 d6 d4 cxd4 Nxd4 Nf6 Nc3 a6"},
        {"not in the book", "a4 h5 Ra3 Rh6 Rg3 Rb6"},
    };
    std::printf("book %s: %llu entries\n", path.c_str(), static_cast<unsigned long long>(book.EntryCount()));
    for (const auto& c : cases) {
        Position pos = Position::Start();
        for (Move m : ReadLine(pos, c.line)) pos.Play(m);
        std::size_t found = 0;
        const double ms = bench::MedianMs(
            2001, [] {}, [&] { found = book.Probe(pos).size(); });
        std::printf("probe, %-18s %3zu moves  median %.4f ms (goal: under 1 ms)\n", c.name, found, ms);
    }
    return 0;
}
