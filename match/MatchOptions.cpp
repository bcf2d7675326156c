/*
 * Reads the command lines of a match and of a merge into option structures. A Reader walks the
 * words once from left to right; the parse functions take an option's values from it and report
 * problems to it. It keeps just the first error, so parsing code may carry on with placeholder
 * values after a failure. Engine keys are gathered first and applied after the last word, then the
 * match is checked as a whole. A result holds either the options or an error text.
 */
#include "match/MatchOptions.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace quendric {
namespace {

// A negative number ("-games -1") is a value, wrong or not, and no option.
bool IsOptionWord(const std::string& word) {
    // "-games" is an option word, while "-", "-1" and "-x=y" are not. A value that starts with a
    // dash and a letter, such as a file name, is therefore taken for the next option unless it
    // contains "=".
    return word.size() > 1 && word[0] == '-' && (word[1] < '0' || word[1] > '9') && word.find('=') == std::string::npos;
}

std::optional<long long> ParseWhole(const std::string& text, long long low, long long high) {
    // At most 18 characters, sign included, keeps the value below 10^18, so the multiplication in
    // the loop cannot overflow a long long.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    // A lone "-" has no digits and would otherwise read as zero. A leading "+" is refused by the
    // digit test in the loop.
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<double> ParseReal(const std::string& text) {
    if (text.empty() || text.size() > 30) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must use up the whole text, so "5x" is refused. The finite test turns away "inf",
    // "nan" and overflowing values such as "1e400", which strtod accepts.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads the words of one option and keeps the first error.
class Reader {
public:
    explicit Reader(const std::vector<std::string>& words) : m_words(words) {}

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    void Fail(const std::string& why) {
        // Later errors are dropped, since they often follow from the first. The reason must not be
        // empty, because an empty m_error means no failure.
        if (m_error.empty()) m_error = why;
    }
    bool AtEnd() const { return m_at >= m_words.size(); }
    // The caller must check AtEnd first; there is no bounds test here.
    const std::string& Take() { return m_words[m_at++]; }

    // The words up to the next option.
    std::vector<std::string> Values() {
        std::vector<std::string> values;
        while (!AtEnd() && !IsOptionWord(m_words[m_at])) values.push_back(m_words[m_at++]);
        return values;
    }
    // Exactly one value.
    std::string Value(const std::string& option) {
        if (AtEnd() || IsOptionWord(m_words[m_at])) {
            Fail(option + " needs a value");
            return {};
        }
        return m_words[m_at++];
    }
    long long Whole(const std::string& option, long long low, long long high) {
        const std::string text = Value(option);
        // Tests for any failure so far, not just a missing value. The caller gets low, which is in
        // its range, and can store it without a check of its own.
        if (Failed()) return low;
        const auto value = ParseWhole(text, low, high);
        if (!value) {
            Fail(option + ": \"" + text + "\" is not a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return low;
        }
        return *value;
    }
    // key=value words up to the next option.
    std::vector<std::pair<std::string, std::string>> Pairs(const std::string& option) {
        std::vector<std::pair<std::string, std::string>> pairs;
        // Up to the first word that is no key=value: the next option, or a file name.
        while (!AtEnd() && !IsOptionWord(m_words[m_at])) {
            const std::string& word = m_words[m_at];
            // The split is at the first "=", so the value may contain more of them: "arg=--x=1"
            // gives the key "arg" and the value "--x=1".
            const auto eq = word.find('=');
            // The one key that may stand without "=". It is accepted here for any option; the
            // parsers that do not know it refuse it themselves.
            if (word == "ponder") {
                pairs.emplace_back("ponder", "");
            } else if (eq == std::string::npos) {
                // The word stays unread. For a match the main loop then reports it as an unknown
                // option; for a merge it becomes a file name, as in "-sprt elo0=0 elo1=5 a.pgn".
                break;
            } else if (eq == 0) {
                Fail(option + ": expected key=value, got \"" + word + "\"");
            } else {
                pairs.emplace_back(word.substr(0, eq), word.substr(eq + 1));
            }
            ++m_at;
        }
        return pairs;
    }

private:
    // A reference, so the list of words must outlive the reader.
    const std::vector<std::string>& m_words;
    std::size_t m_at = 0;
    std::string m_error;
};

// One key of -engine or -each on config.
void ApplyEngineKey(const std::string& key, const std::string& value, EngineConfig& config, Reader& reader) {
    // Reads the value as a number from 0 to high. On failure it returns 0 and the error is left
    // with the reader.
    auto whole = [&](long long high) -> long long {
        const auto v = ParseWhole(value, 0, high);
        if (!v) reader.Fail("engine key " + key + ": \"" + value + "\" is not a whole number from 0 to " +
                            std::to_string(high));
        return v.value_or(0);
    };
    if (key == "name") {
        config.name = value;
    } else if (key == "cmd") {
        config.command = value;
    } else if (key == "dir") {
        config.folder = value;
    } else if (key == "arg") {
        // Arguments add up instead of replacing each other, with those from -each ahead of the
        // engine's own.
        config.arguments.push_back(value);
    } else if (key == "proto") {
        if (value == "uci") config.protocol = EngineConfig::Protocol::Uci;
        else if (value == "xboard") config.protocol = EngineConfig::Protocol::Xboard;
        else reader.Fail("proto must be uci or xboard, not \"" + value + "\"");
    } else if (key.rfind("option.", 0) == 0 && key.size() > 7) {
        // The prefix "option." is seven characters long and the rest is the option's name as the
        // engine knows it. The bare prefix has no name and ends up as an unknown key. Duplicates
        // are kept in order, so the engine is sent both.
        config.options.emplace_back(key.substr(7), value);
    } else if (key == "tc") {
        std::string why;
        // Replaces the whole time control, so of several tc and st keys the last one applied
        // counts.
        if (const auto tc = ParseTimeControl(value, &why)) config.timeControl = *tc;
        else reader.Fail(why);
    } else if (key == "st") {
        const auto ms = ParseSeconds(value);
        if (!ms || *ms <= 0) {
            reader.Fail("st must be seconds above 0, not \"" + value + "\"");
        } else {
            // Starts from a fresh time control so that nothing of an earlier tc stays behind.
            config.timeControl = TimeControl{};
            config.timeControl.kind = TimeControl::Kind::PerMove;
            config.timeControl.perMoveMs = *ms;
        }
    } else if (key == "depth") {
        config.depth = static_cast<int>(whole(1000));
    } else if (key == "nodes") {
        config.nodes = whole(1'000'000'000'000LL);
    } else if (key == "restart") {
        if (value == "on") config.restart = true;
        else if (value == "off") config.restart = false;
        else reader.Fail("restart must be on or off, not \"" + value + "\"");
    } else if (key == "timemargin") {
        config.timeMarginMs = whole(3'600'000);
    } else if (key == "ponder") {
        config.ponder = true;
    } else {
        reader.Fail("unknown engine key \"" + key + "\"");
    }
}

void ParseOpenings(Reader& reader, MatchOptions& options) {
    // Built from the defaults, so a second -openings replaces the first entirely instead of adding
    // to it.
    OpeningSource source;
    for (const auto& [key, value] : reader.Pairs("-openings")) {
        if (key == "file") {
            source.file = value;
        } else if (key == "format") {
            if (value == "pgn") source.format = OpeningSource::Format::Pgn;
            else if (value == "epd") source.format = OpeningSource::Format::Epd;
            else reader.Fail("-openings format must be pgn or epd, not \"" + value + "\"");
        } else if (key == "order") {
            if (value == "sequential") source.random = false;
            else if (value == "random") source.random = true;
            else reader.Fail("-openings order must be sequential or random, not \"" + value + "\"");
        } else if (key == "plies" || key == "start") {
            // plies may be 0 but start counts from 1. The upper bound keeps the value within an
            // int.
            const auto n = ParseWhole(value, key == "plies" ? 0 : 1, 100'000'000);
            // The conditional picks the member to assign to, so both keys share one range check
            // and one message.
            if (!n) reader.Fail("-openings " + key + ": \"" + value + "\" is not a whole number in range");
            else (key == "plies" ? source.plies : source.start) = static_cast<int>(*n);
        } else if (key == "policy") {
            // accepted for compatibility of command lines; openings always follow the schedule
        } else {
            reader.Fail("-openings: unknown key \"" + key + "\"");
        }
    }
    if (source.file.empty()) reader.Fail("-openings needs file=FILE");
    options.openings = source;
}

void ParseBook(const std::string& option, Reader& reader, MatchOptions& options) {
    // The option's name is passed in so that messages show the spelling the user typed, -book or
    // -bookmode.
    BookConfig book;
    for (const auto& [key, value] : reader.Pairs(option)) {
        if (key == "file") {
            book.file = value;
        } else if (key == "depth") {
            const auto n = ParseWhole(value, 1, 1024);
            if (!n) reader.Fail(option + " depth: \"" + value + "\" is not a whole number from 1 to 1024");
            else book.depth = static_cast<int>(*n);
        } else {
            reader.Fail(option + ": unknown key \"" + key + "\"");
        }
    }
    if (book.file.empty()) reader.Fail(option + " needs file=FILE");
    options.book = book;
}

void ParseDraw(Reader& reader, MatchOptions& options) {
    DrawAdjudication draw;
    // These record that a key was given, which its value cannot tell: score=0 is a valid limit.
    // "movecount=8 score=0" passes, while "movenumber=40 score=10" fails for want of movecount.
    bool count = false, score = false;
    for (const auto& [key, value] : reader.Pairs("-draw")) {
        // Every key of -draw takes a number, so the value is tested before the key. An unknown key
        // with a bad value is reported for its value.
        const auto n = ParseWhole(value, 0, 100000);
        if (!n) {
            reader.Fail("-draw " + key + ": \"" + value + "\" is not a whole number from 0 to 100000");
            continue;
        }
        if (key == "movenumber") draw.moveNumber = static_cast<int>(*n);
        else if (key == "movecount") draw.moveCount = static_cast<int>(*n), count = true;
        else if (key == "score") draw.score = static_cast<int>(*n), score = true;
        else reader.Fail("-draw: unknown key \"" + key + "\"");
    }
    if (!count || !score || draw.moveCount == 0) reader.Fail("-draw needs movecount=N (above 0) and score=CP");
    options.draw = draw;
}

void ParseResign(Reader& reader, MatchOptions& options) {
    ResignAdjudication resign;
    bool count = false, score = false;
    for (const auto& [key, value] : reader.Pairs("-resign")) {
        // Handled before the number test, which would refuse "true" and "false".
        if (key == "twosided") {
            if (value == "true") resign.twoSided = true;
            else if (value == "false") resign.twoSided = false;
            else reader.Fail("-resign twosided must be true or false");
            continue;
        }
        const auto n = ParseWhole(value, 0, 100000);
        if (!n) {
            reader.Fail("-resign " + key + ": \"" + value + "\" is not a whole number from 0 to 100000");
            continue;
        }
        if (key == "movecount") resign.moveCount = static_cast<int>(*n), count = true;
        else if (key == "score") resign.score = static_cast<int>(*n), score = true;
        else reader.Fail("-resign: unknown key \"" + key + "\"");
    }
    if (!count || !score || resign.moveCount == 0) reader.Fail("-resign needs movecount=N (above 0) and score=CP");
    options.resign = resign;
}

void ParseSprt(Reader& reader, MatchOptions& options) {
    SprtConfig sprt;
    // Notes which keys were given. Looking up a key that was not adds it as false, which is what
    // the test below needs. alpha and beta may be left out and then keep their defaults.
    std::map<std::string, bool> seen;
    for (const auto& [key, value] : reader.Pairs("-sprt")) {
        const auto v = ParseReal(value);
        if (!v) {
            reader.Fail("-sprt " + key + ": \"" + value + "\" is not a number");
            continue;
        }
        if (key == "elo0") sprt.elo0 = *v;
        else if (key == "elo1") sprt.elo1 = *v;
        else if (key == "alpha") sprt.alpha = *v;
        else if (key == "beta") sprt.beta = *v;
        else reader.Fail("-sprt: unknown key \"" + key + "\"");
        seen[key] = true;
    }
    // The chain goes from presence to order to range, so the message names the first thing wrong.
    // elo0=5 elo1=5 fails because the two must differ, and an alpha of exactly 0.5 is refused too.
    if (!seen["elo0"] || !seen["elo1"]) reader.Fail("-sprt needs elo0=E0 and elo1=E1");
    else if (!(sprt.elo1 > sprt.elo0)) reader.Fail("-sprt: elo1 must be above elo0");
    else if (!(sprt.alpha > 0 && sprt.alpha < 0.5 && sprt.beta > 0 && sprt.beta < 0.5))
        reader.Fail("-sprt: alpha and beta must be between 0 and 0.5");
    else if (std::fabs(sprt.elo0) > 1000 || std::fabs(sprt.elo1) > 1000)
        reader.Fail("-sprt: elo0 and elo1 must be within 1000");
    options.sprt = sprt;
}

void ParseShard(Reader& reader, MatchOptions& options) {
    const std::string text = reader.Value("-shard");
    if (reader.Failed()) return;
    const auto slash = text.find('/');
    // "2/4" gives index 2 and count 4. Without a slash both stay empty, and "2/" or "1/2/3" fails
    // because the part after the first slash is no whole number. "5/4" is read but refused below,
    // as the index is above the count.
    const auto index = slash == std::string::npos ? std::nullopt : ParseWhole(text.substr(0, slash), 1, 1000000);
    const auto count = slash == std::string::npos ? std::nullopt : ParseWhole(text.substr(slash + 1), 1, 1000000);
    if (!index || !count || *index > *count) {
        reader.Fail("-shard needs I/N with 1 <= I <= N, not \"" + text + "\"");
        return;
    }
    options.shardIndex = static_cast<int>(*index);
    options.shardCount = static_cast<int>(*count);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // "bin/alpha" gives "alpha"; a path that ends in a slash gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whole-match checks after every word is read.
void Check(MatchOptions& options, Reader& reader) {
    if (options.engines.size() < 2) reader.Fail("a match needs at least two -engine options");
    for (std::size_t i = 0; i < options.engines.size(); ++i) {
        EngineConfig& e = options.engines[i];
        const std::string which = "engine " + std::to_string(i + 1);
        if (e.command.empty()) reader.Fail(which + " needs cmd=PATH");
        // Must come before the comparison of names below: "old/alpha" and "new/alpha" without
        // name= both become "alpha" and are refused as duplicates.
        if (e.name.empty()) e.name = FileNameOf(e.command);
        // An engine with neither a clock nor a depth or node limit would have nothing to end its
        // search. Zero stands for no limit in both numbers.
        if (e.timeControl.kind == TimeControl::Kind::None && e.depth == 0 && e.nodes == 0)
            reader.Fail(which + " (" + e.name + ") has no limit: give tc=, st=, depth= or nodes=");
    }
    for (std::size_t i = 0; i < options.engines.size(); ++i)
        for (std::size_t j = i + 1; j < options.engines.size(); ++j)
            if (options.engines[i].name == options.engines[j].name)
                reader.Fail("two engines are named \"" + options.engines[i].name + "\": give them name=");
    // With -repeat, 2 and 4 games pass and 3 fails, as its last opening would be played once.
    if (options.repeat && options.games % 2 != 0 && options.games > 1)
        reader.Fail("-repeat plays each opening twice: -games must be even (or 1, pairing the rounds)");
}

}  // namespace

MatchOptionsRead ParseMatchOptions(const std::vector<std::string>& arguments) {
    MatchOptions options;
    Reader reader(arguments);
    std::vector<std::pair<std::string, std::string>> shared;
    // The keys are held back until the last word is read, so that -each also reaches engines named
    // before it on the command line.
    std::vector<std::vector<std::pair<std::string, std::string>>> engineKeys;
    while (!reader.AtEnd() && !reader.Failed()) {
        const std::string word = reader.Take();
        if (word == "-engine") {
            engineKeys.push_back(reader.Pairs("-engine"));
        } else if (word == "-each") {
            const auto pairs = reader.Pairs("-each");
            // Several -each options add up; where they give the same single-valued key, the later
            // one wins.
            shared.insert(shared.end(), pairs.begin(), pairs.end());
        } else if (word == "-games") {
            options.games = static_cast<int>(reader.Whole(word, 1, 10'000'000));
        } else if (word == "-rounds") {
            options.rounds = static_cast<int>(reader.Whole(word, 1, 10'000'000));
        } else if (word == "-repeat") {
            options.repeat = true;
        } else if (word == "-concurrency") {
            options.concurrency = static_cast<int>(reader.Whole(word, 1, 256));
        } else if (word == "-tournament") {
            const std::string kind = reader.Value(word);
            if (kind == "round-robin") options.tournament = MatchOptions::Tournament::RoundRobin;
            else if (kind == "gauntlet") options.tournament = MatchOptions::Tournament::Gauntlet;
            else if (!reader.Failed()) reader.Fail("-tournament must be round-robin or gauntlet, not \"" + kind + "\"");
        } else if (word == "-srand") {
            // The upper bound is 2^32 - 1, the largest value that fits the seed's type.
            options.seed = static_cast<std::uint32_t>(reader.Whole(word, 0, 4294967295LL));
        } else if (word == "-openings") {
            ParseOpenings(reader, options);
        } else if (word == "-book" || word == "-bookmode") {
            ParseBook(word, reader, options);
        } else if (word == "-draw") {
            ParseDraw(reader, options);
        } else if (word == "-resign") {
            ParseResign(reader, options);
        } else if (word == "-maxmoves") {
            options.maxMoves = static_cast<int>(reader.Whole(word, 1, 100000));
        } else if (word == "-tb") {
            options.tablebasePath = reader.Value(word);
        } else if (word == "-tbpieces") {
            options.tablebasePieces = static_cast<int>(reader.Whole(word, 3, 7));
        } else if (word == "-sprt") {
            ParseSprt(reader, options);
        } else if (word == "-pgnout") {
            const auto values = reader.Values();
            // One or two words are allowed, and the second can just be "min". Its presence is what
            // sets pgnMinimal below.
            if (values.empty() || values.size() > 2 || (values.size() == 2 && values[1] != "min"))
                reader.Fail("-pgnout needs FILE and may be followed by min");
            else {
                options.pgnOut = values[0];
                options.pgnMinimal = values.size() == 2;
            }
        } else if (word == "-epdout") {
            options.epdOut = reader.Value(word);
        } else if (word == "-recover") {
            options.recover = true;
        } else if (word == "-ratinginterval") {
            options.ratingInterval = static_cast<int>(reader.Whole(word, 0, 10'000'000));
        } else if (word == "-wait") {
            options.waitMs = static_cast<int>(reader.Whole(word, 0, 3'600'000));
        } else if (word == "-shard") {
            ParseShard(reader, options);
        } else if (word == "-stall") {
            // From a tenth of a second to 24 hours, in milliseconds.
            options.stallMs = reader.Whole(word, 100, 86'400'000);
        } else {
            reader.Fail("unknown option \"" + word + "\" for --match");
        }
    }
    for (const auto& keys : engineKeys) {
        EngineConfig config;
        // The shared keys go first so that the engine's own override them: "-each tc=A" with
        // "-engine tc=B" leaves B. Lists such as arguments and options collect both.
        for (const auto& [key, value] : shared) ApplyEngineKey(key, value, config, reader);
        for (const auto& [key, value] : keys) ApplyEngineKey(key, value, config, reader);
        options.engines.push_back(config);
    }
    // Skipped after a failure, when the options may be half filled.
    if (!reader.Failed()) Check(options, reader);
    if (reader.Failed()) return {std::nullopt, reader.Error()};
    return {options, {}};
}

MergeOptionsRead ParseMergeOptions(const std::vector<std::string>& arguments) {
    MergeOptions merge;
    // A scratch object that lets ParseSprt serve both command lines; just its sprt member is used.
    MatchOptions options;
    Reader reader(arguments);
    while (!reader.AtEnd() && !reader.Failed()) {
        const std::string word = reader.Take();
        if (word == "-sprt") {
            ParseSprt(reader, options);
            merge.sprt = options.sprt;
        } else if (word == "-repeat") {
            merge.repeat = true;
        } else if (IsOptionWord(word)) {
            reader.Fail("unknown option \"" + word + "\" for --match-merge");
        } else {
            // Any word that does not look like an option is a file, so files and options may be
            // mixed in any order. The files keep the order given.
            merge.files.push_back(word);
        }
    }
    if (!reader.Failed() && merge.files.empty()) reader.Fail("--match-merge needs the PGN files of the match");
    if (reader.Failed()) return {std::nullopt, reader.Error()};
    return {merge, {}};
}

}  // namespace quendric
