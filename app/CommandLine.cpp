#include "app/CommandLine.h"

#include "database/DatabaseCommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace quendric {

namespace {

// A whole number from 1 up, or false.
bool ReadCount(const std::string& text, int& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || number < 1 || number > 1000000) return false;
    value = static_cast<int>(number);
    return true;
}

void ParseMakeBook(const std::vector<std::string>& arguments, CommandLine& line) {
    line.mode = CommandLine::Mode::Error;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--max-ply" || word == "--min-games") {
            int& value = word == "--max-ply" ? line.maxPly : line.minGames;
            if (i + 1 >= arguments.size() || !ReadCount(arguments[i + 1], value)) {
                line.error = word + " needs a whole number from 1 up";
                return;
            }
            ++i;
        } else if (word.size() > 1 && word[0] == '-') {
            line.error = "unknown option " + word + " for --make-book";
            return;
        } else {
            names.push_back(word);
        }
    }
    if (names.size() != 2) {
        line.error = "--make-book needs two names: the PGN file to read and the book to write";
        return;
    }
    line.mode = CommandLine::Mode::MakeBook;
    line.input = names[0];
    line.output = names[1];
}

}  // namespace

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
    } else if (first == "--make-book") {
        ParseMakeBook(arguments, line);
    } else if (first == "--match" || first == "--match-merge") {
        line.mode = first == "--match" ? Mode::Match : Mode::MatchMerge;
        line.rest.assign(arguments.begin() + 1, arguments.end());
    } else if (first.rfind("--db-", 0) == 0 && IsDatabaseCommand(first)) {
        line.mode = Mode::Database;
        line.input = first;
        line.rest.assign(arguments.begin() + 1, arguments.end());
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
           "       quendric --make-book GAMES BOOK [--max-ply N] [--min-games N]\n"
           "       quendric --match -engine ... -engine ... [OPTIONS]   (see README.md, Engine matches)\n"
           "       quendric --match-merge [-repeat] [-sprt ...] PGN...\n"
           "       quendric --help\n"
           "\n"
           "  FILE                 open a PGN, FEN or EPD file in the window\n"
           "  --convert IN OUT     read IN as a collection of games or positions and write each\n"
           "                       one to a file of its own, numbered after OUT (games.fen gives\n"
           "                       games1.fen, games2.fen, ...), in the format of OUT's last three\n"
           "                       letters: pgn, fen or epd. No window is opened. Exit status 0\n"
           "                       when every entry was written. Files are put in place as the\n"
           "                       conversion goes; interrupted (Ctrl+C), it keeps the files it\n"
           "                       finished, leaves no temporary file and ends with status 130.\n"
           "  --make-book GAMES BOOK\n"
           "                       read the PGN file GAMES and write BOOK, an opening book in the\n"
           "                       Polyglot format: the moves played in the first N plies of the\n"
           "                       games (--max-ply, 1024 unless given) and in at least N games\n"
           "                       (--min-games, 3 unless given), weighted by their wins and draws\n"
           "                       for the side that played them. No window is opened. Exit\n"
           "                       status 0 when the book was written.\n"
           "  --match ...          play a match or tournament between engines without a window and\n"
           "                       print its score, Elo difference and SPRT state\n"
           "  --match-merge PGN... the combined score of a match played in parts (-shard I/N)\n"
           "  -h, --help           show this help\n";
}

}  // namespace quendric
