/*
 * Holds an INI file as plain lines without their line ends and answers each lookup by scanning
 * them again, so no index has to follow the edits. Load reads the file and hands it to SetText;
 * Text joins the lines again for the caller to write out. Reading and changing both start at
 * FindSection, whose span of line numbers bounds the walk for keys. Such a span holds only until
 * lines are inserted or erased, so it must be looked up again after that.
 */
#include "app/settings/IniLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace quendric {

namespace {

// Every lookup walks the lines of the file, so the line tests below look at the lines in
// place instead of copying them.
std::string_view Trim(std::string_view text) {
    const char* blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Folds only A to Z, whatever the locale: "ENGINES" matches "Engines", while bytes outside ASCII
// must be equal as they stand.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The name of a section header line, or no value for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
    // Text after the first ']' is ignored, so " [ Engines ] x" names the section "Engines". A '['
    // without a ']' makes an ordinary line that ends no section.
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(trimmed.substr(1, close - 1));
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Reading drops the blanks around a value and one pair of enclosing quotes.
std::string_view ReadValue(std::string_view text) {
    std::string_view value = Trim(text);
    // The size test keeps a lone quote character from being taken as both ends of a pair. Blanks
    // inside the quotes survive, because nothing is trimmed after the pair is gone.
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

// The value as its line holds it: in quotes where reading would otherwise change it, as it is
// everywhere else.
std::string WrittenValue(const std::string& value) {
    // Asks the reader itself, so the two stay in step: " a " would come back as "a" and is
    // therefore quoted, and a value already in quotes gets a second pair, of which reading removes
    // only the outer one.
    if (value.empty() || ReadValue(value) == value) return value;
    return '"' + value + '"';
}

std::optional<std::string_view> KeyName(std::string_view line) {
    // The first '=' separates, so "1.Value2=a=b" has the key "1.Value2" and the value "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, equals));
}

// Reads an opened descriptor to its end, giving up past the limit.
bool ReadAll(int fd, std::size_t limit, std::string& text) {
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) return false;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked again while reading, since the file can grow after its size was taken; text
        // passes the limit by at most one buffer before this stops it.
        if (text.size() > limit) return false;
    }
}

}  // namespace

bool IniLines::Load(const std::string& path) {
    m_lines.clear();
    if (path.empty()) return false;
    // Non-blocking, so that a pipe put in the file's place cannot hold the program.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    std::string text;
    // The order matters: the type and size are known before the first read, so nothing is read
    // from a pipe or device.
    const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    static_cast<std::size_t>(info.st_size) <= kMaxFileSize && ReadAll(fd, kMaxFileSize, text);
    close(fd);
    if (!ok) return false;
    SetText(text);
    return true;
}

void IniLines::SetText(const std::string& text) {
    m_lines.clear();
    // One more than the line feeds, for a last line that has none.
    m_lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        m_lines.push_back(std::move(line));
        // Text ending in a line feed gives no extra empty line: for "a\n" start becomes 2, the
        // size, and the loop ends. Without the final line feed, start goes one past the size,
        // which ends it too.
        start = end + 1;
    }
}

std::string IniLines::Text() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        // Every line gets CR LF, so a file that came with bare line feeds changes its line ends
        // throughout once it is written back.
        text += "\r\n";
    }
    return text;
}

std::optional<IniLines::Span> IniLines::FindSection(const std::string& section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i]);
        if (!name || !SameName(*name, section)) continue;
        // The span runs to the next header of any name or to the end of the file: in "[A]", "x=1",
        // "[B]" section A has header 0 and end 2.
        std::size_t end = i + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end])) ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniLines::FindKey(const Span& span, const std::string& key) const {
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const auto name = KeyName(m_lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniLines::Value(const std::string& section, const std::string& key) const {
    // Values returns one place for each key asked for, even when the section is missing, so
    // front() always exists here.
    return Values(section, {key}).front();
}

std::vector<std::optional<std::string>> IniLines::Values(const std::string& section, const std::vector<std::string>& keys) const {
    std::vector<std::optional<std::string>> values(keys.size());
    const auto span = FindSection(section);
    if (!span) return values;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const std::string_view line = m_lines[i];
        const auto name = KeyName(line);
        if (!name) continue;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // A key's first line in the section counts, as in FindKey.
            if (values[k] || !SameName(*name, keys[k])) continue;
            // KeyName gave a name, so the line has an '=' and find cannot fail. The loop goes on
            // after a match, so a key asked for twice is filled in both places.
            values[k] = std::string(ReadValue(line.substr(line.find('=') + 1)));
        }
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> IniLines::Entries(const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const auto span = FindSection(section);
    if (!span) return entries;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const std::string_view line = m_lines[i];
        const auto name = KeyName(line);
        if (!name) continue;
        // Unlike Values, a key that stands on several lines is listed once for each of them.
        entries.emplace_back(std::string(*name), std::string(ReadValue(line.substr(line.find('=') + 1))));
    }
    return entries;
}

void IniLines::RemoveSection(const std::string& section) {
    // Searches anew after each erase because the line numbers have shifted. Each round removes at
    // least the header, so the loop ends.
    while (const auto span = FindSection(section))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(span->header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(span->end));
}

void IniLines::Set(const std::string& section, const std::string& key, const std::string& value) {
    const std::string line = key + "=" + WrittenValue(value);
    auto span = FindSection(section);
    if (!span) {
        m_lines.push_back("[" + section + "]");
        m_lines.push_back(line);
        return;
    }
    if (const auto existing = FindKey(*span, key)) {
        // The whole line is replaced, including any blanks around its '='. Later lines with the
        // same key stay, and lookups still pass over them.
        m_lines[*existing] = line;
        return;
    }
    // Steps back over blank lines so that the gap before the next section stays below the new key.
    // With "[A]", "x=1", "", "[B]" last goes from 3 to 2, right after "x=1"; in a section of blank
    // lines only, it stops just below the header.
    std::size_t last = span->end;
    while (last > span->header + 1 && Trim(m_lines[last - 1]).empty()) --last;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last), line);
}

}  // namespace quendric
