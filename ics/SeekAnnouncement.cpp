#include "ics/SeekAnnouncement.h"

#include "ics/IcsText.h"

#include <vector>

namespace quendric {

namespace {

// Where the server's hint "play N" starts. The quoted hint is looked for first, so that a
// handle such as "foreplay" is not taken for it.
std::size_t FindPlay(const std::string& line) {
    const std::size_t quoted = line.find("\"play ");
    if (quoted != std::string::npos) return quoted + 1;
    return line.find("play");
}

}  // namespace

SeekAnnouncement ParseSeekAnnouncement(const std::string& line) {
    SeekAnnouncement seek;
    const std::vector<std::string> words = SplitWords(line, 7);
    const std::string w6 = words.size() > 5 ? words[5] : std::string();
    const std::string w7 = words.size() > 6 ? words[6] : std::string();
    seek.description = CutTo(w6 + " " + w7, SeekAnnouncement::kDescriptionSize);

    const std::size_t play = FindPlay(line);
    if (play == std::string::npos) return seek;
    seek.hasPlay = true;
    const std::size_t start = play + 5;
    if (start >= line.size()) return seek;
    const std::size_t quote = line.find('"', start);
    const std::string text = line.substr(start, quote == std::string::npos ? std::string::npos : quote - start);
    seek.numberText = CutTo(text, SeekAnnouncement::kNumberTextSize);
    seek.number = ReadIcsInt(seek.numberText);
    return seek;
}

}  // namespace quendric
