#pragma once

#include <string>
#include <vector>

namespace quendric {

// A private folder of links to the table files that passed their checks, so that a probing
// library that reads whole folders never opens a refused file. Removed with the object.
class TableFolder {
public:
    TableFolder() = default;
    ~TableFolder() { Remove(); }
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    // Replaces any earlier links; false with a message in error when the folder cannot be made.
    bool Link(const std::vector<std::string>& files, std::string* error);
    void Remove();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The regular files of folder whose names end in suffix, sorted; a message in error when the
// folder cannot be listed.
std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& suffix, std::string* error);

// The first bytes of a file, at most count; fewer when the file is shorter or unreadable.
std::string FirstBytes(const std::string& file, std::size_t count);

}  // namespace quendric
