/*
 * Turns a list of known programs into start commands and keeps the engine entries in one vector,
 * searched front to back. Name is the key: Add and Replace send a taken name through UniqueName,
 * so no two entries share one. Find and FindCommand return pointers into the vector, which a later
 * Add or Remove may leave dangling. FindKnownEngines touches no entry; the caller decides what to
 * add from its commands.
 */
#include "engine/EngineCatalog.h"

#include <algorithm>

namespace quendric {

// Walks the options rather than the values: commands come out in the option list's order, and a
// value stored under a name the engine does not list is passed over. Buttons are skipped even when
// a value is stored for them.
std::vector<std::string> EngineEntry::OptionCommands() const {
    std::vector<std::string> commands;
    for (const EngineOption& option : options) {
        const auto chosen = values.find(option.name);
        if (chosen == values.end() || option.type == EngineOption::Type::Button) continue;
        if (std::optional<std::string> command = SetOptionCommand(protocol, option, chosen->second))
            commands.push_back(std::move(*command));
    }
    return commands;
}

const std::vector<KnownEngine>& KnownEngines() {
    // gnuchess speaks UCI only when asked on its command line; its xboard mode is its default.
    static const std::vector<KnownEngine> known = {
        {"stockfish", ""},  {"fairymax", ""}, {"gnuchess", "--uci"}, {"phalanx", ""},
        {"hoichess", ""},   {"sjeng", ""},    {"crafty", ""},        {"fruit", ""},
        {"toga2", ""},      {"glaurung", ""}, {"ethereal", ""},      {"rodent", ""},
        {"berserk", ""},    {"koivisto", ""}, {"laser", ""},         {"xiphos", ""},
        {"weiss", ""},      {"igel", ""},     {"arasan", ""},        {"texel", ""},
        {"demolito", ""},   {"stash", ""},    {"komodo", ""},
    };
    return known;
}

// Results follow the order of KnownEngines, not of the folders. With folders "bin" and
// "/usr/games", "bin" is skipped, and a gnuchess found in the second gives "/usr/games/gnuchess
// --uci".
std::vector<std::string> FindKnownEngines(const std::vector<std::string>& folders,
                                          const std::function<bool(const std::string&)>& isProgram) {
    std::vector<std::string> commands;
    for (const KnownEngine& engine : KnownEngines()) {
        for (const std::string& folder : folders) {
            if (folder.empty() || folder[0] != '/') continue;  // a relative PATH entry is no place to look
            std::string path = folder;
            if (path.back() != '/') path += '/';
            path += engine.file;
            if (!isProgram(path)) continue;
            // isProgram has to see the bare path, so the arguments are joined on only after the
            // test.
            std::string command = path;
            if (engine.arguments[0] != '\0') command += std::string(" ") + engine.arguments;
            commands.push_back(std::move(command));
            break;
        }
    }
    return commands;
}

const EngineEntry* EngineCatalog::Find(const std::string& name) const {
    for (const EngineEntry& entry : m_entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

const EngineEntry* EngineCatalog::FindCommand(const std::string& command) const {
    for (const EngineEntry& entry : m_entries)
        if (entry.command == command) return &entry;
    return nullptr;
}

// Counts up from 2 until a name is free: with "Fruit" and "Fruit (2)" taken, the result is "Fruit
// (3)".
std::string EngineCatalog::UniqueName(const std::string& wanted) const {
    if (Find(wanted) == nullptr) return wanted;
    for (int n = 2;; ++n) {
        std::string name = wanted + " (" + std::to_string(n) + ")";
        if (Find(name) == nullptr) return name;
    }
}

bool EngineCatalog::Add(EngineEntry entry, std::string* finalName) {
    if (entry.command.empty() || m_entries.size() >= kMaxEntries) return false;
    if (entry.name.empty()) entry.name = entry.command;
    entry.name = UniqueName(entry.name);
    // Must come before the move below, which empties entry. A refused entry leaves finalName
    // untouched.
    if (finalName != nullptr) *finalName = entry.name;
    m_entries.push_back(std::move(entry));
    return true;
}

bool EngineCatalog::Replace(const std::string& name, EngineEntry entry) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const EngineEntry& e) { return e.name == name; });
    if (it == m_entries.end() || entry.command.empty()) return false;
    if (entry.name.empty()) entry.name = name;
    // The old entry is still in the list here, so an unchanged name must skip the check or it
    // would collide with itself and gain a " (2)".
    if (entry.name != name && Find(entry.name) != nullptr) entry.name = UniqueName(entry.name);
    *it = std::move(entry);
    return true;
}

bool EngineCatalog::Remove(const std::string& name) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const EngineEntry& e) { return e.name == name; });
    if (it == m_entries.end()) return false;
    m_entries.erase(it);
    return true;
}

}  // namespace quendric
