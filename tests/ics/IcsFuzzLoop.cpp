// Seeded random inputs for the fuzz target where libFuzzer is not at hand: real server output
// cut, bit-flipped, overwritten, repeated or mixed with noise. Argument: iterations.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

// Feeds seeded random mixtures of damaged server output to the fuzz entry point declared here,
// whose definition is linked in from the fuzz target. main seeds one generator, takes the sample
// texts once, and lets Input build a new string from both on every iteration. The generator is the
// state all iterations share, so one input depends on all the draws before it, and repeating a
// failure means running again from the start. A failed check in the target aborts the process, so
// the last line is printed only after every input has passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> SampleOutput() {
    return {
        "\n\r      Welcome to the Scripted Internet Chess Server\n\r\n\rlogin: ",
        "\n\rLogging you in as \"GuestQXYZ\"; you may use this name to play unrated games.\n\r",
        "\n\rPress return to enter the server as \"GuestQXYZ\":",
        "\xff\xfb\x01password: \xff\xfc\x01\n\r",
        "\n\r<12> rnbqkbnr pppppppp -------- -------- -------- -------- PPPPPPPP RNBQKBNR W -1 1 1 1 1 0 77 GuestQXYZ "
        "Bob 1 3 0 39 39 180 180 1 none (0:00) none 0 0 0\n\rfics% ",
        "\n\r<12> rnbqkbnr pppppppp -------- -------- ----P--- -------- PPPP-PPP RNBQKBNR B 4 1 1 1 1 0 77 GuestQXYZ "
        "Bob -1 3 0 39 39 178 180 1 P/e2-e4 (0:02) e4 0 1 0\n\rfics% ",
        "\n\r<12> rnbqkbnr pppp-ppp -------- ----p--- ----P--- -------- PPPP-PPP RNBQKBNR W 4 1 1 1 1 0 77 GuestQXYZ "
        "Bob 1 3 0 39 39 178 175 2 P/e7-e5 (0:03) e5 0 1 0\n\rfics% ",
        "\n\r<12> r---k--r pppppppp -------- -------- -------- -------- PPPPPPPP R---K--R W -1 1 1 1 1 0 9 a b 0 3 0 "
        "39 39 10 10 9 o-o (0:00) O-O-O+ 0 0 0\n\r",
        "\n\rGuestAAAA (++++) seeking 5 0 unrated blitz (\"play 12\" to respond)\n\rfics% ",
        "\n\rAnn (1850) seeking 15 5 rated standard f (\"play 104\" to respond)\n\r",
        "\n\r{Game 77 (GuestQXYZ vs. Bob) Bob resigns} 1-0\n\rfics% ",
        "\n\r{Game 78 (GuestQXYZ vs. Bob) Game aborted on move 1} *\n\rfics% ",
        "\n\rStyle 12 set.\n\rfics% ",
        "\n\rexd8=Q+ e8Q Nbd7 R1a3 O-O e2e4 e7e8q\n\r",
    };
}

std::string Input(std::mt19937& random, const std::vector<std::string>& samples) {
    // The target reads this first byte as its mode: the low six bits switch settings, the top two
    // choose read sizes of 1, 98, 195 or 292 bytes. It also stays part of the text.
    std::string input(1, static_cast<char>(random()));
    const int parts = 1 + static_cast<int>(random() % 6);
    for (int p = 0; p < parts; ++p) {
        std::string body = samples[random() % samples.size()];
        switch (random() % 7) {
            // The + 1 lets the cut fall anywhere from an empty text to the whole one.
            case 0: body.resize(random() % (body.size() + 1)); break;
            // The modulo needs a body that is not empty, which holds because every sample has text
            // and each round edits a fresh copy.
            case 1: body[random() % body.size()] ^= static_cast<char>(1u << (random() % 8)); break;
            case 2: body[random() % body.size()] = static_cast<char>(random()); break;
            // Up to 4999 copies of one printable character, from '!' to 'z', can push a line past
            // the 4096 characters at which it is cut.
            case 3: body.insert(random() % body.size(), std::string(random() % 5000, static_cast<char>('!' + random() % 90))); break;
            // A count that runs past the end erases only up to the end.
            case 4: body.erase(random() % body.size(), random() % 20); break;
            default: break;
        }
        input += body;
    }
    if (random() % 4 == 0)
        for (int n = static_cast<int>(random() % 64); n > 0; --n) input.push_back(static_cast<char>(random()));
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    const long iterations = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
    std::mt19937 random(7654321);
    const auto samples = SampleOutput();
    for (long i = 0; i < iterations; ++i) {
        const std::string input = Input(random, samples);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
    std::printf("%ld inputs, no fault\n", iterations);
    return 0;
}
