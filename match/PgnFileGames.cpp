/*
 * Cuts PGN text into views of its games and loads a regular file whole into a string. The views
 * point into the caller's text, which must stay alive and unchanged while they are used. No state
 * is kept between calls, and a failed read returns false with its reason in the error string.
 */
#include "match/PgnFileGames.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace quendric {

std::vector<std::string_view> SplitPgnFileGames(std::string_view text) {
    std::vector<std::string_view> games;
    std::size_t start = std::string_view::npos;
    bool inMoves = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::size_t first = at;
        while (first < end && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r')) ++first;
        const bool blank = first == end;
        const bool tag = !blank && text[first] == '[';
        // Later tags of the same header change nothing, because no movetext has been seen yet.
        // With the lines "[A]", "", "1. e4" and "[B]" the second tag stands at offset 11, so the
        // first game is characters 0 to 10.
        if (tag && (start == std::string_view::npos || inMoves)) {
            if (start != std::string_view::npos) games.push_back(text.substr(start, at - start));
            start = at;
            inMoves = false;
        } else if (!blank && !tag && start != std::string_view::npos) {
            inMoves = true;
        }
        // On a last line without a newline this steps past the size, which ends the loop.
        at = end + 1;
    }
    if (start != std::string_view::npos) games.push_back(text.substr(start));
    return games;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error, std::size_t maxBytes) {
    // Looked at before it is opened: a folder is no file, and a pipe or device would block
    // or never end.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = "Could not read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "Could not read " + path + ": " + std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "Could not read " + path + ": not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Could not read " + path + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        error = "Could not read " + path + ": read error";
        return false;
    }
    // The cast comes after the test for a negative size, which would turn into a huge unsigned
    // number. A file of exactly maxBytes passes.
    if (static_cast<std::size_t>(size) > maxBytes) {
        error = "Could not read " + path + ": the file is too large";
        return false;
    }
    in.seekg(0);
    text.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(text.data(), size)) {
        error = "Could not read " + path + ": read error";
        return false;
    }
    return true;
}

}  // namespace quendric
