#include "app/CommandLine.h"

namespace quendric {

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    if (arguments.empty()) return line;
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        line.mode = Mode::Help;
    } else if (first == "--convert") {
        if (arguments.size() != 3) {
            line.mode = Mode::Error;
            line.error = "--convert needs two names: the file to read and the name to write";
        } else {
            line.mode = Mode::Convert;
            line.input = arguments[1];
            line.output = arguments[2];
        }
    } else if (first.size() > 1 && first[0] == '-' && first != "--") {
        line.mode = Mode::Error;
        line.error = "unknown option " + first;
    } else {
        // "--" lets a file whose name begins with a dash be opened.
        const std::size_t at = first == "--" ? 1 : 0;
        if (arguments.size() > at) line.file = arguments[at];
    }
    return line;
}

const char* CommandLine::Usage() {
    return "Usage: quendric [FILE]\n"
           "       quendric --convert IN OUT\n"
           "       quendric --help\n"
           "\n"
           "  FILE                 open a PGN, FEN or EPD file in the window\n"
           "  --convert IN OUT     read IN as a collection of games or positions and write each\n"
           "                       one to a file of its own, numbered after OUT (games.fen gives\n"
           "                       games1.fen, games2.fen, ...), in the format of OUT's last three\n"
           "                       letters: pgn, fen or epd. No window is opened. Exit status 0\n"
           "                       when every entry was written.\n"
           "  -h, --help           show this help\n";
}

}  // namespace quendric
