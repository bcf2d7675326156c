/*
 * Stores the engine catalog in one section of an ini file and builds it again from there. Each
 * engine gets a number that starts its keys, as in "2.Command", and its options and chosen values
 * are numbered in turn. Options and values are packed into one line of fields split by bars, with
 * Escaped and Fields as the two halves of that format. Reading skips keys and option lines it
 * cannot understand, while writing replaces the whole section.
 */
#include "app/settings/EngineListFile.h"

#include <cstdlib>
#include <map>

namespace quendric {

namespace {

// A bar or backslash inside a field gets a backslash before it, so that Fields does not take it
// for a separator: a|b becomes a\|b.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '|' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

// Undoes Joined in one pass: a backslash makes the next character plain text, and a bare bar opens
// a new field. The list starts with one field, so empty text gives one empty field, and "x||y"
// gives three. A backslash at the very end is kept as it is.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            fields.back() += text[++i];
        } else if (text[i] == '|') {
            fields.emplace_back();
        } else {
            fields.back() += text[i];
        }
    }
    return fields;
}

std::string Joined(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += '|';
        text += Escaped(fields[i]);
    }
    return text;
}

const char* TypeName(EngineOption::Type type) {
    switch (type) {
        case EngineOption::Type::Spin: return "spin";
        case EngineOption::Type::Check: return "check";
        case EngineOption::Type::Combo: return "combo";
        case EngineOption::Type::String: return "string";
        case EngineOption::Type::Button: return "button";
        case EngineOption::Type::Path: return "path";
    }
    return "string";
}

// Searches through TypeName, so each word is spelled in one place. A new type must be added to
// this list as well, or its options are dropped on reading.
std::optional<EngineOption::Type> TypeOf(const std::string& name) {
    for (auto type : {EngineOption::Type::Spin, EngineOption::Type::Check, EngineOption::Type::Combo,
                      EngineOption::Type::String, EngineOption::Type::Button, EngineOption::Type::Path})
        if (name == TypeName(type)) return type;
    return std::nullopt;
}

const char* ProtocolName(int protocol) {
    switch (protocol) {
        case kWinBoard1: return "xboard1";
        case kWinBoard2: return "xboard";
        case kUci1: return "uci1";
        default: return "uci";
    }
}

// An unknown name is read as kUci2, matching the "uci" that ProtocolName writes by default.
int ProtocolOf(const std::string& name) {
    if (name == "xboard1") return kWinBoard1;
    if (name == "xboard") return kWinBoard2;
    if (name == "uci1") return kUci1;
    return kUci2;
}

// The order is fixed: name, type, default, min, max, then any number of choices. A spin option
// could read "Hash|spin|16|1|1024". ReadOptionLine relies on these places.
std::string OptionLine(const EngineOption& option) {
    std::vector<std::string> fields = {option.name, TypeName(option.type), option.defaultValue,
                                       std::to_string(option.min), std::to_string(option.max)};
    fields.insert(fields.end(), option.choices.begin(), option.choices.end());
    return Joined(fields);
}

std::optional<EngineOption> ReadOptionLine(const std::string& text) {
    std::vector<std::string> fields = Fields(text);
    if (fields.size() < 5 || fields[0].empty()) return std::nullopt;
    const std::optional<EngineOption::Type> type = TypeOf(fields[1]);
    if (!type) return std::nullopt;
    EngineOption option;
    option.name = fields[0];
    option.type = *type;
    option.defaultValue = fields[2];
    char* end = nullptr;
    option.min = std::strtoll(fields[3].c_str(), &end, 10);
    option.max = std::strtoll(fields[4].c_str(), &end, 10);
    // The range matters only for a spin option, and a combo needs at least one choice; other types
    // pass whatever these fields hold.
    if (option.type == EngineOption::Type::Spin && option.min > option.max) return std::nullopt;
    option.choices.assign(fields.begin() + 5, fields.end());
    if (option.type == EngineOption::Type::Combo && option.choices.empty()) return std::nullopt;
    return option;
}

// "12.Option3" -> (12, "Option", 3); "12.Name" -> (12, "Name", 0).
struct KeyParts {
    int engine = 0;
    std::string field;
    int item = 0;
};

std::optional<KeyParts> SplitKey(const std::string& key) {
    const std::size_t dot = key.find('.');
    // The engine number has one to four digits, so the sum built below stays at 9999 or less.
    if (dot == 0 || dot == std::string::npos || dot > 4) return std::nullopt;
    KeyParts parts;
    for (std::size_t i = 0; i < dot; ++i) {
        if (key[i] < '0' || key[i] > '9') return std::nullopt;
        parts.engine = parts.engine * 10 + (key[i] - '0');
    }
    // Walks back over the digits at the end of the key to part the field from its item number. In
    // "12.Option3" the dot is at 2 and digits stops at 9, giving the six letters of "Option" and
    // item 3.
    std::size_t digits = key.size();
    while (digits > dot + 1 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
    parts.field = key.substr(dot + 1, digits - dot - 1);
    if (digits < key.size()) {
        if (key.size() - digits > 4) return std::nullopt;
        parts.item = std::atoi(key.c_str() + digits);
    }
    return parts;
}

}  // namespace

EngineCatalog EngineListFile::ReadLines(const IniLines& file) {
    // Keys may come in any order; entries are put together by their number first.
    std::map<int, EngineEntry> entries;
    // Ordered by item number, not by key text, so Option10 comes after Option2.
    std::map<int, std::map<int, EngineOption>> options;
    for (const auto& [key, value] : file.Entries(kSection)) {
        const std::optional<KeyParts> parts = SplitKey(key);
        if (!parts) continue;
        EngineEntry& entry = entries[parts->engine];
        if (parts->field == "Name") entry.name = value;
        else if (parts->field == "Command") entry.command = value;
        else if (parts->field == "Folder") entry.folder = value;
        else if (parts->field == "Protocol") entry.protocol = ProtocolOf(value);
        else if (parts->field == "Option") {
            if (std::optional<EngineOption> option = ReadOptionLine(value)) options[parts->engine][parts->item] = *option;
        } else if (parts->field == "Value") {
            const std::vector<std::string> fields = Fields(value);
            // A value line must have exactly two fields, the option's name and its value, and the
            // name may not be empty.
            if (fields.size() == 2 && !fields[0].empty()) entry.values[fields[0]] = fields[1];
        }
    }
    EngineCatalog catalog;
    for (auto& [number, entry] : entries) {
        for (auto& [item, option] : options[number]) entry.options.push_back(std::move(option));
        catalog.Add(std::move(entry));
    }
    return catalog;
}

void EngineListFile::WriteLines(const EngineCatalog& catalog, IniLines& file) {
    // Cleared first, because a shorter list would otherwise leave the keys of higher-numbered
    // engines behind and they would be read back.
    file.RemoveSection(kSection);
    int number = 0;
    for (const EngineEntry& entry : catalog.Entries()) {
        // Numbers are given anew from 1 in catalog order, so they mark a place in the list and are
        // no lasting identity of an engine.
        const std::string prefix = std::to_string(++number) + ".";
        file.Set(kSection, prefix + "Name", entry.name);
        file.Set(kSection, prefix + "Command", entry.command);
        if (!entry.folder.empty()) file.Set(kSection, prefix + "Folder", entry.folder);
        file.Set(kSection, prefix + "Protocol", ProtocolName(entry.protocol));
        int item = 0;
        for (const EngineOption& option : entry.options)
            file.Set(kSection, prefix + "Option" + std::to_string(++item), OptionLine(option));
        // Values have their own count from 1. The number only keeps the keys apart, since the
        // option's name stands inside the line.
        item = 0;
        for (const auto& [name, value] : entry.values)
            file.Set(kSection, prefix + "Value" + std::to_string(++item), Joined({name, value}));
    }
}

EngineCatalog EngineListFile::Read() const {
    IniLines file;
    // An empty path or a file that cannot be loaded gives an empty catalog.
    if (m_path.empty() || !file.Load(m_path)) return {};
    return ReadLines(file);
}

FileWriteResult EngineListFile::Write(const EngineCatalog& catalog) const {
    FileWriteResult result;
    if (m_path.empty()) return result;
    IniLines file;
    // The present file is loaded before the section is replaced, so that its other sections are
    // written back with it.
    file.Load(m_path);
    WriteLines(catalog, file);
    SafeWriteOptions options;
    options.createFolders = true;
    return WriteFileSafely(m_path, file.Text(), options);
}

}  // namespace quendric
