#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quendric {

// The lines of an INI-style file, read and changed the way the platform's private profile
// functions do: sections and keys match without regard to case, blanks around keys and values
// do not count, and changing one key leaves every other line as it was.
class IniLines {
public:
    // A settings file is small; anything larger is not read as one.
    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    // Reads a regular file of at most kMaxFileSize bytes. false, with no lines, when the file
    // is missing, not a regular file, too large or unreadable.
    bool Load(const std::string& path);
    // Splits text at line feeds; a carriage return before the line feed is dropped.
    void SetText(const std::string& text);
    // The lines joined with CR LF, the last one ended too.
    std::string Text() const;

    // The value of key in the first section of that name: trimmed, one pair of enclosing
    // quotes removed. No value when the section or the key is missing.
    std::optional<std::string> Value(const std::string& section, const std::string& key) const;
    // The values of several keys of one section, in the order of keys, read as Value reads
    // them, in one pass over the file.
    std::vector<std::optional<std::string>> Values(const std::string& section, const std::vector<std::string>& keys) const;
    // Replaces the key's first line in the section, or adds a line after the section's last
    // non-empty line; a missing section is added at the end. A value that Value would not give
    // back as it is (blanks at either end, or enclosed in quotes) is written in double quotes.
    void Set(const std::string& section, const std::string& key, const std::string& value);
    // Every key of the first section of that name with its value (read as Value reads it), in
    // file order; empty when the section is missing.
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;
    // Takes out every section of that name with its lines.
    void RemoveSection(const std::string& section);

private:
    struct Span {
        std::size_t header;  // the section's own line
        std::size_t end;     // one past its last line
    };
    std::optional<Span> FindSection(const std::string& section) const;
    std::optional<std::size_t> FindKey(const Span& span, const std::string& key) const;

    std::vector<std::string> m_lines;
};

}  // namespace quendric
