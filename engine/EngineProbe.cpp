/*
 * Finds out what a program speaks by a small state machine that never goes back a stage. Output
 * enters through OnLine, which gathers the name and options in m_result until the closing word of
 * the current protocol; time limits and exits enter through OnNoAnswer, which OnLine also calls
 * for a refusal or too much output. The driver writes Questions() after each start of the program,
 * restarts it when the stage becomes AskingXboard, and takes Result() as the verdict once the
 * stage is Done.
 */
#include "engine/EngineProbe.h"

#include <cstddef>

namespace quendric {

namespace {

constexpr std::size_t kMaxOptions = 500;
constexpr std::size_t kMaxNameLength = 100;

// The word must end the line or be followed by a space: "uciok" matches, "uciokay" does not.
bool StartsWithWord(const std::string& line, const std::string& word) {
    return line.compare(0, word.size(), word) == 0 && (line.size() == word.size() || line[word.size()] == ' ');
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The quoted value of key="..." in a feature line, or empty.
std::string QuotedFeature(const std::string& line, const std::string& key) {
    const std::string pattern = key + "=\"";
    const std::size_t at = line.find(pattern);
    // The key must begin a word, so that a longer key ending in the same letters is not taken for
    // it.
    if (at == std::string::npos || (at > 0 && line[at - 1] != ' ')) return {};
    const std::size_t start = at + pattern.size();
    const std::size_t end = line.find('"', start);
    return end == std::string::npos ? std::string() : line.substr(start, end - start);
}

// "Error (unknown command): uci", "Illegal move: uci": the program said it does not know the
// question, so its answer need not be waited for.
bool RefusesUci(const std::string& line) {
    std::string lower;
    for (char ch : line) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    const std::size_t at = lower.rfind("uci");
    // The line has to end in the separate word "uci", as an echo of the question does; a banner
    // that mentions UCI earlier is no refusal.
    if (at == std::string::npos || at + 3 != lower.size() || (at > 0 && lower[at - 1] != ' ')) return false;
    for (const char* word : {"error", "illegal", "invalid", "unknown"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

bool HasDone(const std::string& line) {
    const std::size_t at = line.find("done=1");
    return at != std::string::npos && (at == 0 || line[at - 1] == ' ');
}

}  // namespace

std::vector<std::string> EngineProbe::Questions() const {
    switch (m_stage) {
        case Stage::AskingUci:
            return {"uci"};
        case Stage::AskingXboard:
            return {"xboard", "protover 2"};
        case Stage::Done:
            break;
    }
    return {};
}

bool EngineProbe::OnLine(const std::string& raw) {
    if (m_stage == Stage::Done) return false;
    if (++m_lines > kMaxLines) {
        OnNoAnswer("it wrote too much without answering");
        return true;
    }
    const std::string line = Trimmed(raw);
    if (m_stage == Stage::AskingUci) {
        if (StartsWithWord(line, "uciok")) {
            Finish(EngineProbeResult::Kind::Uci);
            return true;
        }
        if (RefusesUci(line)) {
            OnNoAnswer("it does not speak UCI");
            return true;
        }
        if (StartsWithWord(line, "id") && line.compare(0, 8, "id name ") == 0)
            m_result.name = Trimmed(line.substr(8)).substr(0, kMaxNameLength);
        else if (StartsWithWord(line, "option") && m_result.options.size() < kMaxOptions) {
            if (std::optional<EngineOption> option = ReadUciOption(line)) m_result.options.push_back(std::move(*option));
        }
        return false;
    }
    // Other output before the features is passed over, but it has already counted towards the
    // limit.
    if (!StartsWithWord(line, "feature")) return false;
    // Read before the test for the end, because the line with done=1 can carry features too.
    ReadFeatures(line);
    if (HasDone(line)) {
        Finish(EngineProbeResult::Kind::Xboard);
        return true;
    }
    return false;
}

void EngineProbe::ReadFeatures(const std::string& line) {
    m_featureSeen = true;
    const std::string name = QuotedFeature(line, "myname");
    if (!name.empty()) m_result.name = name.substr(0, kMaxNameLength);
    for (EngineOption& option : ReadXboardOptions(line)) {
        // The limit holds for all feature lines together, since each one adds to the same list.
        if (m_result.options.size() >= kMaxOptions) break;
        m_result.options.push_back(std::move(option));
    }
}

void EngineProbe::OnNoAnswer(const std::string& why) {
    if (m_stage == Stage::AskingUci) {
        // What the UCI question gathered belongs to no engine.
        m_result = EngineProbeResult();
        m_stage = Stage::AskingXboard;
        // The restarted program gets the full number of lines again.
        m_lines = 0;
        return;
    }
    // A timer or exit reported after Done leaves the verdict as it is.
    if (m_stage != Stage::AskingXboard) return;
    // An xboard engine that listed features but never said done=1 still speaks the protocol.
    if (m_featureSeen) {
        Finish(EngineProbeResult::Kind::Xboard);
        return;
    }
    // A fresh result is already of kind NotAnEngine, so only the reason is filled in.
    m_result = EngineProbeResult();
    m_result.why = why;
    m_stage = Stage::Done;
}

void EngineProbe::Finish(EngineProbeResult::Kind kind) {
    m_result.kind = kind;
    m_stage = Stage::Done;
}

}  // namespace quendric
