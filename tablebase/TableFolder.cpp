/*
 * Builds a temporary folder of symbolic links to chosen files, and lists and samples the files to
 * choose from. Link drops the earlier folder first and then either links every file or leaves no
 * folder behind. An empty m_path means that there is no folder, which is what makes Remove
 * harmless to repeat.
 */
#include "tablebase/TableFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace quendric {

namespace fs = std::filesystem;

bool TableFolder::Link(const std::vector<std::string>& files, std::string* error) {
    Remove();
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "quendric-tables-XXXXXX").string();
    if (ec) pattern = "/tmp/quendric-tables-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern afterwards holds the real folder
    // name.
    if (mkdtemp(pattern.data()) == nullptr) {
        if (error) *error = "Cannot make a folder for the table links in " + fs::path(pattern).parent_path().string();
        return false;
    }
    m_path = pattern;
    for (const std::string& file : files) {
        // A relative target would be resolved from the link's own folder, so it is made absolute
        // first.
        const fs::path target = fs::absolute(file, ec);
        fs::create_symlink(target, fs::path(m_path) / target.filename(), ec);
        if (ec) {
            if (error) *error = "Cannot link " + file + ": " + ec.message();
            Remove();
            return false;
        }
    }
    return true;
}

void TableFolder::Remove() {
    if (m_path.empty()) return;
    std::error_code ec;
    // remove_all deletes the links without following them; the table files stay.
    fs::remove_all(m_path, ec);
    m_path.clear();
}

std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& suffix, std::string* error) {
    std::vector<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = "The folder " + folder + " does not exist";
        return found;
    }
    fs::directory_iterator it(folder, ec);
    if (ec) {
        if (error) *error = "Cannot read the folder " + folder + ": " + ec.message();
        return found;
    }
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            entry.is_regular_file(ec))
            found.push_back(entry.path().string());
    }
    // Directory order is unspecified; sorting gives callers the same order each time.
    std::sort(found.begin(), found.end());
    return found;
}

std::string FirstBytes(const std::string& file, std::size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // A short read sets the fail state, and gcount then tells how much came: 3 bytes for a 3-byte
    // file when 4 were asked.
    bytes.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

}  // namespace quendric
