/*
 * Turns the option lines an engine sends into EngineOption records, and a chosen value back into
 * the command that sets it. ReadUciOption takes one whole line, while ReadXboardOptions cuts the
 * quoted parts out of a feature line and hands each to XboardOption. Both refuse line breaks and
 * over-long option text, and an option that cannot be read gives nothing instead of a half-filled
 * record. SetOptionCommand asks IsValidOptionValue first, so a refused value yields no command. No
 * state is kept between calls.
 */
#include "engine/EngineOption.h"

#include <cerrno>
#include <cstdlib>

namespace quendric {

namespace {

// Options are names and short values; anything longer is not an option line worth keeping.
constexpr std::size_t kMaxOptionText = 256;
// Choices past the 64th are dropped while the option itself is kept. The xboard reading stops
// there, so a star on a later choice is not seen.
constexpr std::size_t kMaxChoices = 64;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The end index is exclusive and may lie past the last word. Words are put back with one blank
// between them, so runs of blanks and tabs collapse.
std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < words.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += words[i];
    }
    return text;
}

// The whole text must be a decimal number: "64" gives 64, while "64MB" leaves end on the M and
// gives nothing. errno is cleared first because strtoll sets it on overflow but does not reset it
// on success.
std::optional<long long> Number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
    return value;
}

std::optional<EngineOption::Type> UciType(const std::string& word) {
    if (word == "spin") return EngineOption::Type::Spin;
    if (word == "check") return EngineOption::Type::Check;
    if (word == "combo") return EngineOption::Type::Combo;
    if (word == "string") return EngineOption::Type::String;
    if (word == "button") return EngineOption::Type::Button;
    return std::nullopt;
}

bool IsUciKeyword(const std::string& word) {
    return word == "type" || word == "default" || word == "min" || word == "max" || word == "var";
}

// A value becomes part of a single command line, so a line break inside it would start a second
// command.
bool Plain(const std::string& text) {
    for (char ch : text)
        if (ch == '\n' || ch == '\r' || ch == '\0') return false;
    return true;
}

// The UCI way to leave a string empty.
std::string UciDefault(const std::string& text) { return text == "<empty>" ? std::string() : text; }

std::optional<EngineOption> XboardOption(const std::string& text) {
    // "Name -type args": the name may hold blanks, the type is the first word starting with '-'.
    const std::size_t dash = text.find(" -");
    if (dash == std::string::npos || dash == 0) return std::nullopt;
    EngineOption option;
    option.name = text.substr(0, dash);
    // With "Hash -spin 16 1 1024", dash is 4 and typeEnd is 10, so the type is the four characters
    // from 6, "spin", and args is "16 1 1024". A type with nothing after it leaves args empty.
    const std::size_t typeEnd = text.find(' ', dash + 1);
    const std::string type = text.substr(dash + 2, typeEnd == std::string::npos ? std::string::npos : typeEnd - dash - 2);
    const std::string args = typeEnd == std::string::npos ? std::string() : text.substr(typeEnd + 1);
    const std::vector<std::string> words = Words(args);
    if (type == "spin" || type == "slider") {
        if (words.size() != 3) return std::nullopt;
        // The figures come without keywords, in the order default, minimum, maximum.
        const auto value = Number(words[0]), low = Number(words[1]), high = Number(words[2]);
        if (!value || !low || !high || *low > *high) return std::nullopt;
        option.type = EngineOption::Type::Spin;
        option.defaultValue = words[0];
        option.min = *low;
        option.max = *high;
    } else if (type == "check") {
        if (words.size() != 1 || (words[0] != "0" && words[0] != "1")) return std::nullopt;
        option.type = EngineOption::Type::Check;
        option.defaultValue = words[0];
    } else if (type == "combo") {
        option.type = EngineOption::Type::Combo;
        std::size_t start = 0;
        // start can equal args.size() when the text ends in "///"; substr then gives an empty
        // choice, which is skipped. "a /// *b /// c" gives the choices a, b and c, with b,
        // stripped of its star, as the default.
        while (start <= args.size() && option.choices.size() < kMaxChoices) {
            const std::size_t sep = args.find("///", start);
            std::string choice = Joined(Words(args.substr(start, sep == std::string::npos ? std::string::npos : sep - start)), 0, 1000);
            if (!choice.empty() && choice[0] == '*') {
                choice.erase(0, 1);
                option.defaultValue = choice;
            }
            if (!choice.empty()) option.choices.push_back(choice);
            if (sep == std::string::npos) break;
            start = sep + 3;
        }
        if (option.choices.empty()) return std::nullopt;
        if (option.defaultValue.empty()) option.defaultValue = option.choices.front();
    } else if (type == "button" || type == "save" || type == "reset") {
        option.type = EngineOption::Type::Button;
    } else if (type == "string" || type == "file" || type == "path") {
        option.type = type == "string" ? EngineOption::Type::String : EngineOption::Type::Path;
        option.defaultValue = args;
    } else {
        return std::nullopt;
    }
    return option;
}

}  // namespace

std::optional<EngineOption> ReadUciOption(const std::string& line) {
    if (line.size() > kMaxOptionText || !Plain(line)) return std::nullopt;
    const std::vector<std::string> words = Words(line);
    if (words.size() < 5 || words[0] != "option" || words[1] != "name") return std::nullopt;
    std::size_t typeAt = 2;
    while (typeAt < words.size() && words[typeAt] != "type") ++typeAt;
    // The name is everything up to the first "type", so it may hold several words. typeAt still at
    // 2 means an empty name; the second test makes sure a word follows "type".
    if (typeAt == 2 || typeAt + 1 >= words.size()) return std::nullopt;
    const std::optional<EngineOption::Type> type = UciType(words[typeAt + 1]);
    if (!type) return std::nullopt;
    EngineOption option;
    option.name = Joined(words, 2, typeAt);
    option.type = *type;
    // The values after the keywords; a string default may hold blanks, so each value runs to
    // the next keyword.
    std::optional<long long> low, high;
    // In "option name Hash type spin default 16 min 1 max 1024" typeAt is 3, so i begins at 5 on
    // "default" and end stops at 7 on "min", giving "16". end is at least i + 1, so the loop
    // advances even when a keyword has no value.
    for (std::size_t i = typeAt + 2; i < words.size();) {
        std::size_t end = i + 1;
        while (end < words.size() && !IsUciKeyword(words[end])) ++end;
        const std::string value = Joined(words, i + 1, end);
        if (words[i] == "default") option.defaultValue = UciDefault(value);
        else if (words[i] == "min") low = Number(value);
        else if (words[i] == "max") high = Number(value);
        else if (words[i] == "var" && option.choices.size() < kMaxChoices && !value.empty()) option.choices.push_back(value);
        i = end;
    }
    if (option.type == EngineOption::Type::Spin) {
        // A missing bound and an unreadable one both leave the optional empty, so such a spin is
        // refused rather than given the range 0 to 0.
        if (!low || !high || *low > *high) return std::nullopt;
        option.min = *low;
        option.max = *high;
    }
    if (option.type == EngineOption::Type::Combo && option.choices.empty()) return std::nullopt;
    return option;
}

std::vector<EngineOption> ReadXboardOptions(const std::string& featureLine) {
    std::vector<EngineOption> options;
    if (!Plain(featureLine)) return options;
    const std::string key = "option=\"";
    std::size_t at = featureLine.find(key);
    while (at != std::string::npos) {
        const std::size_t start = at + key.size();
        const std::size_t end = featureLine.find('"', start);
        if (end == std::string::npos) break;
        const std::string text = featureLine.substr(start, end - start);
        // The limit applies to each option, not to the feature line, and an over-long option does
        // not stop the ones after it from being read.
        if (text.size() <= kMaxOptionText) {
            if (std::optional<EngineOption> option = XboardOption(text)) options.push_back(std::move(*option));
        }
        at = featureLine.find(key, end + 1);
    }
    return options;
}

bool IsValidOptionValue(const EngineOption& option, const std::string& value) {
    if (!Plain(value) || value.size() > kMaxOptionText) return false;
    switch (option.type) {
        case EngineOption::Type::Spin: {
            const std::optional<long long> number = Number(value);
            // Both bounds are inclusive.
            return number && *number >= option.min && *number <= option.max;
        }
        case EngineOption::Type::Check:
            return value == "true" || value == "false" || value == "0" || value == "1";
        case EngineOption::Type::Combo:
            for (const std::string& choice : option.choices)
                if (choice == value) return true;
            return false;
        case EngineOption::Type::Button:
            // A button carries no value, so only an empty one passes.
            return value.empty();
        case EngineOption::Type::String:
        case EngineOption::Type::Path:
            return true;
    }
    return false;
}

std::optional<std::string> SetOptionCommand(int protocol, const EngineOption& option, const std::string& value) {
    if (!IsValidOptionValue(option, value)) return std::nullopt;
    // Either spelling of a check is accepted and then rewritten for the protocol: "1" becomes
    // "true" for UCI, and "true" becomes "1" otherwise.
    const bool on = value == "true" || value == "1";
    if (IsUci(protocol)) {
        if (option.type == EngineOption::Type::Button) return "setoption name " + option.name;
        const std::string text = option.type == EngineOption::Type::Check ? (on ? "true" : "false") : value;
        // An empty text is written as "<empty>", the same marker UciDefault turns back into an
        // empty string.
        return "setoption name " + option.name + " value " + (text.empty() ? "<empty>" : text);
    }
    if (option.type == EngineOption::Type::Button) return "option " + option.name;
    const std::string text = option.type == EngineOption::Type::Check ? (on ? "1" : "0") : value;
    return "option " + option.name + "=" + text;
}

}  // namespace quendric
