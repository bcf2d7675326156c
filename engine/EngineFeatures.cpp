/*
 * Picks feature values out of an engine's collected lines. ReadFeatureValues splits one line into
 * pairs, FindFeature runs it over the lines that start with "feature", and HasFeature tests the
 * result for "1". NameFeature and MyNameFeature search the raw text instead and accept a line with
 * any beginning.
 */
#include "engine/EngineFeatures.h"

namespace quendric {

namespace {

// Runs to the end without stopping, so the last of several equal keys wins. value is untouched
// when none matches.
bool FindInLine(const std::string& line, const std::string& key, std::string& value) {
    bool found = false;
    for (const FeatureValue& feature : ReadFeatureValues(line)) {
        if (feature.first != key) continue;
        value = feature.second;
        found = true;
    }
    return found;
}

}  // namespace

// For example, ping=1 myname="A B" done gives (ping, 1) and (myname, A B); the bare word done is
// dropped.
std::vector<FeatureValue> ReadFeatureValues(const std::string& line) {
    // name=value pairs in order; values may be quoted. Words without "=" are skipped.
    std::vector<FeatureValue> features;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && line[i] == ' ') ++i;
        const std::size_t nameStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ') ++i;
        std::string name = line.substr(nameStart, i - nameStart);
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string v;
        if (i < n && line[i] == '"') {
            // Without a closing quote the value is the rest of the line, and the scan ends there.
            const std::size_t close = line.find('"', i + 1);
            const std::size_t end = close == std::string::npos ? n : close;
            v = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? n : close + 1;
        } else {
            const std::size_t start = i;
            while (i < n && line[i] != ' ') ++i;
            v = line.substr(start, i - start);
        }
        features.emplace_back(std::move(name), std::move(v));
    }
    return features;
}

bool FindFeature(const std::vector<std::string>& lines, const std::string& key, std::string& value) {
    bool found = false;
    for (const std::string& line : lines) {
        if (line.rfind("feature", 0) != 0) continue;
        std::string v;
        // Skips the seven letters of "feature". A later line overwrites an earlier one's value.
        if (FindInLine(line.substr(7), key, v)) {
            value = v;
            found = true;
        }
    }
    return found;
}

bool HasFeature(const std::vector<std::string>& lines, const std::string& key) {
    std::string value;
    return FindFeature(lines, key, value) && value == "1";
}

// The first line with " name" decides, even when it yields 0. Only one digit is read: " name=12"
// gives 1.
int NameFeature(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.find(" name") == std::string::npos) continue;
        const std::size_t at = line.find(" name=");
        if (at == std::string::npos || at + 6 >= line.size()) return 0;
        const char digit = line[at + 6];
        return digit >= '0' && digit <= '9' ? digit - '0' : 0;
    }
    return 0;
}

std::string MyNameFeature(const std::vector<std::string>& lines) {
    const std::string* last = nullptr;
    for (const std::string& line : lines)
        if (line.find("myname") != std::string::npos) last = &line;
    if (last == nullptr) return {};
    const std::size_t key = last->find("myname");
    // Searching from the key on skips quoted values of features that stand before it.
    const std::size_t open = last->find('"', key);
    if (open == std::string::npos) return {};
    const std::size_t close = last->find('"', open + 1);
    if (close == std::string::npos) return {};
    return last->substr(open + 1, close - open - 1);
}

}  // namespace quendric
