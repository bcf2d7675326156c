/*
 * Turns the words after a database command into a DatabaseCommandOptions value, or into an error
 * text. ReadDatabaseOptions walks the words once: an option with a value is looked up in a table
 * of small readers that write straight into the options, a switch sets its flag, and the remaining
 * words become the database and then the file names. Takes decides which options fit the command,
 * so a known option given to the wrong command is reported as unknown. CheckNames runs last,
 * because the names can only be counted once the words are all read.
 */
#include "database/DatabaseCommandOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

#include "notation/PositionFen.h"

namespace quendric {

namespace {

// Digits only, so a sign, a space or an empty text is refused. At most six digits keep atoi far
// from overflow, with 999999 as the largest value; value is left alone on failure.
bool ReadNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::atoi(text.c_str());
    return true;
}

// "A00-B99", or one code for both ends.
bool ReadEcoRange(const std::string& text, GameFilter& f) {
    // Without a dash, find gives npos and substr(0, npos) is the whole text, so "B20" becomes both
    // ends. A second dash stays in the second part, whose length then fails isCode.
    const std::size_t dash = text.find('-');
    const std::string from = text.substr(0, dash), to = dash == std::string::npos ? from : text.substr(dash + 1);
    auto isCode = [](const std::string& code) {
        return code.size() == 3 && code[0] >= 'A' && code[0] <= 'E' && std::isdigit(static_cast<unsigned char>(code[1])) &&
               std::isdigit(static_cast<unsigned char>(code[2]));
    };
    if (!isCode(from) || !isCode(to)) return false;
    // Stored only after both ends have passed, so a refused range leaves the filter as it was.
    f.ecoFrom = from;
    f.ecoTo = to;
    return true;
}

// "40-80" gives 40 and 80, and "40" gives 40 for both ends. An open range such as "40-" is
// refused, because ReadNumber takes no empty text.
bool ReadPlyRange(const std::string& text, GameFilter& f) {
    const std::size_t dash = text.find('-');
    int from = 0, to = 0;
    if (dash == std::string::npos) {
        if (!ReadNumber(text, from)) return false;
        to = from;
    } else if (!ReadNumber(text.substr(0, dash), from) || !ReadNumber(text.substr(dash + 1), to)) {
        return false;
    }
    f.minPlies = from;
    f.maxPlies = to;
    return true;
}

using OptionReader = std::function<bool(const std::string&, DatabaseCommandOptions&)>;

// Built on the first call and shared by later ones. A reader returns false to refuse its value,
// and ReadDatabaseOptions makes the error text from that.
const std::map<std::string, OptionReader>& ValueOptions() {
    static const std::map<std::string, OptionReader> readers = {
        {"--player", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.player = v; return true; }},
        {"--white", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.white = v; return true; }},
        {"--black", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.black = v; return true; }},
        {"--event", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.event = v; return true; }},
        {"--site", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.site = v; return true; }},
        {"--date-from", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.dateFrom = v; return true; }},
        {"--date-to", [](const std::string& v, DatabaseCommandOptions& o) { o.filter.dateTo = v; return true; }},
        {"--min-elo", [](const std::string& v, DatabaseCommandOptions& o) {
             int n = 0;
             // The comma expression stores n and yields true, but it runs only after ReadNumber
             // has succeeded.
             return ReadNumber(v, n) && (o.filter.minElo = n, true);
         }},
        {"--max-elo", [](const std::string& v, DatabaseCommandOptions& o) {
             int n = 0;
             return ReadNumber(v, n) && (o.filter.maxElo = n, true);
         }},
        {"--result", [](const std::string& v, DatabaseCommandOptions& o) {
             if (v != "1-0" && v != "0-1" && v != "1/2-1/2" && v != "*") return false;
             o.filter.result = v;
             return true;
         }},
        {"--eco", [](const std::string& v, DatabaseCommandOptions& o) { return ReadEcoRange(v, o.filter); }},
        {"--plies", [](const std::string& v, DatabaseCommandOptions& o) { return ReadPlyRange(v, o.filter); }},
        {"--fen", [](const std::string& v, DatabaseCommandOptions& o) {
             // Text that parses is not enough: the position must also have no Problem(), the same
             // condition DecodeMoveTree puts on a start.
             o.position = ReadFen(v);
             return o.position.has_value() && o.position->Problem().empty();
         }},
        {"--pgnout", [](const std::string& v, DatabaseCommandOptions& o) { o.pgnOut = v; return !v.empty(); }},
    };
    return readers;
}

// Which options each command takes beyond the filter.
bool Takes(const std::string& command, const std::string& option) {
    // The options tied to one command are settled first; what falls through counts as a filter
    // option. So ask only about words already known as options, since an unknown word would fall
    // through too.
    if (option == "--skip-duplicates") return command == "--db-import";
    if (option == "--variations" || option == "--pgnout") return command == "--db-search";
    if (option == "--json") return command == "--db-tree";
    return command != "--db-import";
}

// The first test that fails sets the error, and only the last else returns the options.
std::optional<DatabaseCommandOptions> CheckNames(const std::string& command, DatabaseCommandOptions options,
                                                 std::string& error) {
    const std::size_t names = options.names.size();
    if (options.database.empty()) error = command + " needs the database to use";
    else if (command == "--db-import" && names == 0) error = "--db-import needs the PGN files to import";
    else if (command == "--db-export" && names != 1) error = "--db-export needs one name: the PGN file to write";
    else if ((command == "--db-search" || command == "--db-tree") && names > 0) error = "unexpected " + options.names[0];
    else return options;
    return std::nullopt;
}

}  // namespace

std::optional<DatabaseCommandOptions> ReadDatabaseOptions(const std::string& command,
                                                          const std::vector<std::string>& arguments,
                                                          std::string& error) {
    DatabaseCommandOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const auto reader = ValueOptions().find(word);
        if (reader != ValueOptions().end() && Takes(command, word)) {
            // The bounds test comes first, so no word past the end is read. The next word is the
            // value whatever it looks like: "--player --json" makes "--json" the player.
            if (i + 1 >= arguments.size() || !reader->second(arguments[i + 1], options)) {
                error = word + (i + 1 >= arguments.size() ? " needs a value" : " does not take " + arguments[i + 1]);
                return std::nullopt;
            }
            // Steps over the value, which would otherwise be read as a word of its own.
            ++i;
        } else if ((word == "--skip-duplicates" || word == "--variations" || word == "--json") && Takes(command, word)) {
            // With |= a switch given earlier stays set when a later word is another switch.
            options.skipDuplicates |= word == "--skip-duplicates";
            options.variations |= word == "--variations";
            options.json |= word == "--json";
        } else if (word.size() > 1 && word[0] == '-' && word != "-") {
            error = "unknown option " + word + " for " + command;
            return std::nullopt;
        } else if (options.database.empty()) {
            options.database = word;
        } else {
            options.names.push_back(word);
        }
    }
    return CheckNames(command, std::move(options), error);
}

}  // namespace quendric
