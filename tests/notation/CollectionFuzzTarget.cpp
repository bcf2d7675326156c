// Fuzz target: arbitrary bytes as a collection file. The first byte chooses PGN games or
// position lines and the size of the chunks the rest arrives in. Split whole, and split in
// chunks with the entries dropped as they are taken (the command line's way), the entries must
// be the same; every entry then loads onto a game as Load Next loads it, or is refused.
#include "notation/GameCollection.h"
#include "games/HeadlessGame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

template <class Splitter>
std::vector<std::string> Split(std::string_view text, std::size_t chunk, bool dropping) {
    quendric::GameCollection collection;
    Splitter splitter(collection);
    std::vector<std::string> entries;
    const auto take = [&] {
        for (int i = 0; i < collection.Count(); ++i) entries.push_back(collection.Entry(i));
        if (dropping) collection.DropFront(collection.Count(), splitter.KeepFrom());
    };
    for (std::size_t at = 0; at < text.size(); at += chunk) {
        splitter.Feed(text.substr(at, chunk));
        if (dropping) take();
    }
    splitter.Finish();
    take();
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool positions = (data[0] & 1) != 0;
    const std::size_t chunk = 1 + (data[0] >> 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto split = [&](std::size_t bytes, bool dropping) {
        return positions ? Split<quendric::PositionLineSplitter>(text, bytes, dropping)
                         : Split<quendric::PgnCollectionSplitter>(text, bytes, dropping);
    };
    const std::vector<std::string> whole = split(text.size() + 1, false);
    Check(split(chunk, true) == whole);
    std::size_t held = 0;
    for (const std::string& entry : whole) {
        Check(entry.size() >= 3 && entry.compare(entry.size() - 2, 2, "\r\n") == 0);
        held += entry.size();
    }
    // Entries are spans of the text: together no longer than it, with their line ends.
    Check(held <= text.size() + 2 * whole.size());

    quendric::HeadlessGame g;
    for (std::size_t i = 0; i < whole.size() && i < 8; ++i) {
        bool done = false;
        const auto check =
            g.loader.LoadCollectionEntry(whole[i], positions, false, [&done](bool) { done = true; });
        // A refused entry is skipped without touching the game; an accepted one loads to the end.
        Check(done == check.Accepted() && !g.loader.IsLoading());
    }
    return 0;
}
