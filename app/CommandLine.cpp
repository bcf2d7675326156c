/*
 * Turns the words after the program's name into one CommandLine value and holds the help texts.
 * Parse looks at the first word to choose the mode, then either checks the remaining words itself,
 * hands them to ParseMakeBook, or stores them unread in rest for the match and database modes.
 * Wrong arguments come back as Mode::Error with a sentence in error; nothing is printed or thrown
 * for them here. Usage and ModeUsage supply the texts for Mode::Help, the second chosen by
 * helpTopic.
 */
#include "app/CommandLine.h"

#include "database/DatabaseCommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace quendric {

namespace {

// A whole number from 1 up, or false.
bool ReadCount(const std::string& text, int& value) {
    // Only digits get through, because strtol by itself would accept " 5", "+5" and the leading
    // number of "12x".
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure.
    errno = 0;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    // The upper limit also keeps the cast to int within range. On each refusal value is untouched,
    // so the caller's default survives.
    if (errno != 0 || number < 1 || number > 1000000) return false;
    value = static_cast<int>(number);
    return true;
}

// Reads the words after --make-book, in which options may stand before, between or after the two
// names. The mode is Error from the start and becomes MakeBook on the last step, so every early
// return needs to set nothing but the message.
void ParseMakeBook(const std::vector<std::string>& arguments, CommandLine& line) {
    line.mode = CommandLine::Mode::Error;
    std::vector<std::string> names;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--max-ply" || word == "--min-games") {
            // A reference to the chosen field lets one piece of code serve both options. An option
            // given twice keeps the later number.
            int& value = word == "--max-ply" ? line.maxPly : line.minGames;
            if (i + 1 >= arguments.size() || !ReadCount(arguments[i + 1], value)) {
                line.error = word + " needs a whole number from 1 up";
                return;
            }
            // Steps over the number just read; otherwise the next turn would take it for a file
            // name. "--max-ply 40 a.pgn b.bin" thus leaves two names, not three.
            ++i;
        } else if (word.size() > 1 && word[0] == '-') {
            line.error = "unknown option " + word + " for --make-book";
            return;
        } else {
            // A lone "-" also lands here as a name, since the option test asks for more than one
            // character.
            names.push_back(word);
        }
    }
    // Checked after the loop, when the options have been taken out, so the count covers names
    // alone.
    if (names.size() != 2) {
        line.error = "--make-book needs two names: the PGN file to read and the book to write";
        return;
    }
    line.mode = CommandLine::Mode::MakeBook;
    line.input = names[0];
    line.output = names[1];
}

}  // namespace

namespace {

// The words that start a mode without a window. A new mode (a review of games, the database
// commands) is one more row here, one more paragraph in Usage() and its own option list.
struct ModeWord {
    const char* word;
    CommandLine::Mode mode;
};
// Parse uses this table just to find the help topic; the mode itself is chosen by its chain of
// branches. A new word therefore needs a branch there as well, or without --help it ends as an
// unknown option. The four database words share one mode and so one help text.
constexpr ModeWord kModeWords[] = {
    {"--convert", CommandLine::Mode::Convert},
    {"--make-book", CommandLine::Mode::MakeBook},
    {"--match", CommandLine::Mode::Match},
    {"--match-merge", CommandLine::Mode::MatchMerge},
    {"--db-import", CommandLine::Mode::Database},
    {"--db-export", CommandLine::Mode::Database},
    {"--db-search", CommandLine::Mode::Database},
    {"--db-tree", CommandLine::Mode::Database},
};

// "-help" too, as match runners spell it.
bool IsHelpWord(const std::string& word) { return word == "--help" || word == "-h" || word == "-help"; }

}  // namespace

// Expects the arguments without the program's name: arguments[0] is already the mode word or the
// file. The order of the tests matters, since the later branches take whatever the earlier ones
// left.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    // The defaults then stand: the Window mode with no file to open.
    if (arguments.empty()) return line;
    const std::string& first = arguments[0];
    for (const ModeWord& entry : kModeWords) {
        // Help is looked for before the modes check their own arguments. Otherwise "--convert
        // --help" would fail for having two words instead of three, and "--make-book --help" would
        // be refused as an unknown option. Help counts only as the second word; further on it is
        // left to the mode.
        if (first == entry.word && arguments.size() > 1 && IsHelpWord(arguments[1])) {
            line.mode = Mode::Help;
            line.helpTopic = entry.mode;
            return line;
        }
    }
    if (IsHelpWord(first)) {
        // helpTopic stays Window here, which stands for the summary of every mode.
        line.mode = Mode::Help;
    } else if (first == "--version" || first == "-v") {
        line.mode = Mode::Version;
    } else if (first == "--convert") {
        // Three counts the mode word itself and the two names after it.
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
        // The mode word is dropped and the rest is passed on unchecked, so mistakes in these
        // options do not show up as Mode::Error here.
        line.rest.assign(arguments.begin() + 1, arguments.end());
    } else if (first.rfind("--db-", 0) == 0 && IsDatabaseCommand(first)) {
        line.mode = Mode::Database;
        // One mode serves several commands, so the command word is kept in input to tell them
        // apart. A word that begins with --db- but is not a database command falls through to the
        // unknown option below.
        line.input = first;
        line.rest.assign(arguments.begin() + 1, arguments.end());
    } else if (first.size() > 1 && first[0] == '-' && first != "--") {
        // A single "-" is not treated as an option and goes on to be a file name, and "--" is let
        // through for the branch below.
        line.mode = Mode::Error;
        line.error = "unknown option " + first;
    } else {
        // "--" lets a file whose name begins with a dash be opened.
        const std::size_t at = first == "--" ? 1 : 0;
        // With "-- -game.pgn" the file is the second word, "-game.pgn". With "--" alone there is
        // no second word, and the window opens with file empty. Words after the file are not
        // looked at.
        if (arguments.size() > at) line.file = arguments[at];
    }
    return line;
}

// The adjacent literals join into one string with static lifetime, so the caller can keep the
// pointer and must not free it.
const char* CommandLine::Usage() {
    return "Usage: quendric [FILE]\n"
           "       quendric --convert IN OUT\n"
           "       quendric --make-book GAMES BOOK [--max-ply N] [--min-games N]\n"
           "       quendric --match -engine ... -engine ... [OPTIONS]\n"
           "       quendric --match-merge [-repeat] [-sprt ...] PGN...\n"
           "       quendric --db-import DB FILE... | --db-export DB OUT.pgn | --db-search DB | --db-tree DB\n"
           "       quendric MODE --help\n"
           "       quendric --version\n"
           "       quendric --help\n"
           "\n"
           "Without a mode, Quendric opens its window; every mode below works without a display.\n"
           "\n"
           "  FILE                 open a PGN, FEN or EPD file in the window\n"
           "  --convert IN OUT     write each game or position of IN to a file of its own,\n"
           "                       numbered after OUT, in the format of OUT's ending\n"
           "  --make-book GAMES BOOK\n"
           "                       make an opening book in the Polyglot format from a PGN file\n"
           "  --match ...          play a match or tournament between engines and print its\n"
           "                       score, Elo difference and SPRT state\n"
           "  --match-merge PGN... the combined score of a match played in parts (-shard I/N)\n"
           "  --db-import DB FILE... import PGN files (also .pgn.gz, .pgn.zst) into a game database\n"
           "  --db-export DB OUT.pgn\n"
           "                       write the database's games, or those a filter keeps, to PGN\n"
           "  --db-search DB       the games that reach a position or match the filters\n"
           "  --db-tree DB         the moves played from a position, with their results\n"
           "  MODE --help          the options of one mode, one line each (also -h, -help)\n"
           "  -v, --version        show the version of Quendric\n"
           "  -h, --help           show this help\n"
           "\n"
           "Exit status 0 when the work was done, 2 for arguments that are wrong, another\n"
           "number when the work failed. See quendric(6) for the whole manual.\n";
}

// Gives a text of its own for three modes; the others, Match and MatchMerge among them, get the
// general summary from the default case.
const char* CommandLine::ModeUsage(Mode mode) {
    switch (mode) {
    case Mode::Convert:
        return "Usage: quendric --convert IN OUT\n"
               "\n"
               "Reads IN as a collection of games or positions and writes each one to a file of its\n"
               "own, numbered after OUT (games.fen gives games1.fen, games2.fen, ...), in the format\n"
               "of OUT's last three letters: pgn, fen or epd. No window is opened.\n"
               "\n"
               "  IN                   the PGN, FEN or EPD file to read\n"
               "  OUT                  the name the written files are numbered after\n"
               "\n"
               "Exit status 0 when every entry was written. Files are put in place as the\n"
               "conversion goes; interrupted (Ctrl+C), it keeps the files it finished, leaves no\n"
               "temporary file and ends with status 130.\n";
    // The defaults named in this text, 1024 and 3, repeat the initial values of maxPly and
    // minGames in CommandLine, and have to be changed together with them.
    case Mode::MakeBook:
        return "Usage: quendric --make-book GAMES BOOK [--max-ply N] [--min-games N]\n"
               "\n"
               "Reads the PGN file GAMES and writes BOOK, an opening book in the Polyglot format,\n"
               "weighted by the wins and draws of the side that played each move. No window is\n"
               "opened.\n"
               "\n"
               "  GAMES                the PGN file to read\n"
               "  BOOK                 the book to write\n"
               "  --max-ply N          keep the moves of the first N plies (1024 unless given)\n"
               "  --min-games N        keep the moves played in at least N games (3 unless given)\n"
               "\n"
               "Exit status 0 when the book was written.\n";
    case Mode::Database:
        return "Usage: quendric --db-import DB FILE... [--skip-duplicates]\n"
               "       quendric --db-export DB OUT.pgn [FILTER...]\n"
               "       quendric --db-search DB [FILTER...] [--variations] [--pgnout FILE]\n"
               "       quendric --db-tree DB [FILTER...] [--json]\n"
               "\n"
               "A game database is one file (SQLite) with its position index beside it. No window is\n"
               "opened.\n"
               "\n"
               "  --skip-duplicates    leave out games already in the database (same tags and moves)\n"
               "  --variations         also find the position inside variations\n"
               "  --pgnout FILE        write the games found to FILE\n"
               "  --json               print the explorer's table as JSON\n"
               "  --fen FEN            the position searched for (for --db-tree: the start position)\n"
               "  --player NAME        a player as White or Black (the start of the name, any case)\n"
               "  --white NAME         the player of White\n"
               "  --black NAME         the player of Black\n"
               "  --event NAME         the event\n"
               "  --site NAME          the site\n"
               "  --date-from DATE     games from DATE on (YYYY.MM.DD)\n"
               "  --date-to DATE       games until DATE\n"
               "  --min-elo N          both players rated at least N\n"
               "  --max-elo N          both players rated at most N\n"
               "  --result R           1-0, 0-1, 1/2-1/2 or *\n"
               "  --eco A00-B99        an ECO code or a range of them\n"
               "  --plies MIN-MAX      games of that many half-moves\n"
               "\n"
               "Exit status 0 when done, 1 when the work failed, 2 for arguments that are wrong;\n"
               "interrupted, an import keeps the games committed and says how many.\n";
    default:
        return Usage();
    }
}

}  // namespace quendric
