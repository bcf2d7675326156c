#pragma once

// A PGN file written game by game: the text goes to a temporary file beside the target, which
// takes the target's place only when every game is written, so a failure or an interrupt leaves
// an earlier file as it was.

#include <string>

namespace quendric {

class PgnOutputFile {
public:
    PgnOutputFile() = default;
    ~PgnOutputFile();
    PgnOutputFile(const PgnOutputFile&) = delete;
    PgnOutputFile& operator=(const PgnOutputFile&) = delete;

    // False with why in error.
    bool Open(const std::string& path, std::string& error);
    bool Write(const std::string& text, std::string& error);
    // Puts the file in place.
    bool Finish(std::string& error);

private:
    bool Fail(std::string& error, int code);
    std::string m_path;
    std::string m_temporary;
    std::string m_buffer;
    int m_fd = -1;
};

}  // namespace quendric
