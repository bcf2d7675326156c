// Seeded random inputs for a fuzz target where libFuzzer is not at hand (and under the
// sanitizer build): each seed as it is, then seeds cut, bit-flipped, overwritten, spliced with
// each other or with noise. Arguments: iterations, the longest input, then seed files or folders.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz target that this main is linked with.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::string;

// A file that cannot be read still adds a seed, an empty one.
void AddSeed(const std::filesystem::path& path, std::size_t maxLen, std::vector<Bytes>& seeds) {
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > maxLen) bytes.resize(maxLen);
    seeds.push_back(std::move(bytes));
}

// Seeds start at the third argument. A folder gives its regular files, without descending into
// subfolders; paths that are neither file nor folder are skipped.
std::vector<Bytes> ReadSeeds(int argc, char** argv, std::size_t maxLen) {
    std::vector<Bytes> seeds;
    for (int i = 3; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            // Directory order is not fixed, and Mutate picks seeds by index, so unsorted files
            // would make a run hard to repeat.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) AddSeed(file, maxLen, seeds);
        } else if (std::filesystem::is_regular_file(path)) {
            AddSeed(path, maxLen, seeds);
        }
    }
    // Mutate takes a remainder by seeds.size(), so the list must not be empty; one empty input
    // stands in.
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

// Starts from a random seed and applies one to four random edits, each working on the result of
// the one before.
Bytes Mutate(std::mt19937& random, const std::vector<Bytes>& seeds, std::size_t maxLen) {
    Bytes input = seeds[random() % seeds.size()];
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int s = 0; s < steps; ++s) {
        // Below the size, or 0 for an empty input, so the insert and erase calls below never get a
        // position out of range. With "abcd" and at 2, case 0 leaves "ab".
        const std::size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 7) {
            case 0: input.resize(at); break;
            // Flips a single bit: 'a' (0x61) with bit 1 becomes 'c' (0x63).
            case 1: if (!input.empty()) input[at] = static_cast<char>(input[at] ^ (1u << (random() % 8))); break;
            case 2: if (!input.empty()) input[at] = static_cast<char>(random()); break;
            case 3: input.insert(at, Bytes(random() % 16, static_cast<char>(random()))); break;
            // erase stops at the end of the string, so a count that reaches past it does no harm.
            case 4: input.erase(at, random() % 32); break;
            case 5: {
                const Bytes& other = seeds[random() % seeds.size()];
                const std::size_t from = other.empty() ? 0 : random() % other.size();
                // Splices in up to 255 bytes of a seed, which may be the one this input came from.
                input.insert(at, other.substr(from, random() % 256));
                break;
            }
            // Repeats up to 63 bytes of the input itself; substr makes a copy first, so the
            // insertion does not read from the string it changes.
            default: {
                const std::size_t from = input.empty() ? 0 : random() % input.size();
                input.insert(at, input.substr(from, random() % 64));
                break;
            }
        }
    }
    // Edits may grow the input past the limit, so it is cut once, after the last one.
    if (input.size() > maxLen) input.resize(maxLen);
    return input;
}

void Run(const Bytes& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is no number reads as 0, which runs the seeds alone; for the length, 0 or less
    // falls back to 4096.
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 5000;
    const long maxLenArg = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 4096;
    const std::size_t maxLen = maxLenArg > 0 ? static_cast<std::size_t>(maxLenArg) : 4096;
    const std::vector<Bytes> seeds = ReadSeeds(argc, argv, maxLen);
    for (const Bytes& seed : seeds) Run(seed);
    // A fixed start value, so the same build with the same arguments and seed files repeats the
    // same inputs.
    std::mt19937 random(20240601);
    for (long i = 0; i < iterations; ++i) Run(Mutate(random, seeds, maxLen));
    // Reached only when no input ended the process: a crash or a sanitizer abort is how a fault
    // shows.
    std::printf("%zu seeds and %ld mutated inputs, no fault\n", seeds.size(), iterations);
    return 0;
}
