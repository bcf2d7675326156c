/*
 * Turns entries, from the collection or handed in one by one, into numbered files. Start and
 * StartStream both go through Begin, which resets the counts and opens a save batch. Step passes
 * the collection's next entry to ConvertEntry, which a streaming caller calls itself. Each entry
 * is checked, then loaded and saved, or written from quick FEN lines. m_done counts the entries
 * handled and numbers the next file; when it reaches Total(), Stop closes the batch and corrects
 * the written count.
 */
#include "games/CollectionConverter.h"

#include "games/ControlBytes.h"
#include "notation/GameFileFormat.h"
#include "notation/PgnFenLines.h"
#include "notation/PositionCheck.h"

#include <optional>
#include <sys/stat.h>

namespace quendric {

namespace {

// The same file on disk, whatever the names (links, "./", other spellings).
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat first {};
    struct stat second {};
    // An output that does not exist yet fails stat and so counts as a different file, which lets
    // it be written.
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
    // Inode numbers are unique within one device only, so both values must agree.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Binary bytes are named: "no game or position" would not tell what is wrong with a text that
// looks like a game.
std::string RefusalReason(const std::string& text, const GameTextCheck& check) {
    if (!check.invalidPosition.empty()) return InvalidPositionMessage(check.invalidPosition);
    constexpr std::size_t kLook = 64 * 1024;
    // The search for binary bytes covers at most the first 64 KiB, which bounds the work on a huge
    // entry.
    const std::string binary = ControlByteReason(std::string_view(text).substr(0, kLook));
    return binary.empty() ? "no game or position" : "it " + binary;
}

}  // namespace

bool CollectionConverter::HasConvertExtension(const std::string& name) {
    return FormatOfDotExtension(name) != GameFileFormat::Other;
}

std::string CollectionConverter::OutputName(const std::string& name, int k) {
    const std::size_t slash = name.rfind('/');
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = name.substr(0, fileStart);
    const std::string file = name.substr(fileStart);
    // The extension is taken to be three characters after a dot: "out/games.fen" with k = 3 gives
    // "out/games3.fen". A file part too short for that has an empty stem, so "ab" with k = 1 gives
    // "1.ab".
    const std::string extension = file.size() >= 3 ? file.substr(file.size() - 3) : file;
    const std::string stem = file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string();
    return folder + stem + std::to_string(k) + "." + extension;
}

void CollectionConverter::Start(const std::string& outputName, const std::string& inputPath) {
    Begin(outputName, inputPath, -1);
}

void CollectionConverter::StartStream(const std::string& outputName, const std::string& inputPath, int total) {
    Begin(outputName, inputPath, total);
}

void CollectionConverter::Begin(const std::string& outputName, const std::string& inputPath, int streamTotal) {
    // A conversion still running is closed first, because putting its files in place changes
    // m_written and m_failures, which are reset below.
    Stop();
    m_outputName = outputName;
    m_inputPath = inputPath;
    m_lastOutput.clear();
    m_lastFailure.clear();
    m_failures.clear();
    m_done = m_written = m_skipped = 0;
    m_streamTotal = streamTotal;
    // Total() reads m_streamTotal, so that must be set before this line. With no entries, no batch
    // is opened.
    m_running = Total() > 0;
    // Positions need none of a game's variations and comments: they are not read then.
    const GameFileFormat format = FormatOfLastThree(outputName);
    m_loader.SetReadsTree(format != GameFileFormat::Fen && format != GameFileFormat::Epd);
    if (m_running) m_save.BeginBatch();
}

void CollectionConverter::Stop() {
    if (!m_running) return;
    m_running = false;
    // The loader is shared, so later loads must read variations and comments again.
    m_loader.SetReadsTree(true);
    PutFilesInPlace();
}

void CollectionConverter::PutFilesInPlace() {
    for (const FileWriteFailure& failure : m_save.EndBatch()) {
        // WriteEntry counted this file when its save succeeded. Taking it back keeps Failed()
        // right: 10 done and 10 written with 2 failures here gives 8 written and 2 failed.
        --m_written;
        m_failures.push_back(CouldNotSaveMessage(failure.path, failure.result));
    }
}

bool CollectionConverter::Step() {
    if (!m_running || m_done >= Total()) {
        m_running = false;
        return false;
    }
    m_collection.SetCurrentIndex(m_done);
    ConvertEntry(m_collection.Entry(m_done), m_collection.HoldsPositions());
    // ConvertEntry calls Stop after the last entry, so the step that converts it already returns
    // false.
    return m_running;
}

bool CollectionConverter::WritesQuickFenLines() const {
    return m_quickFenLines && FormatOfLastThree(m_outputName) == GameFileFormat::Fen;
}

void CollectionConverter::ConvertEntry(const std::string& text, bool isPositionLine) {
    std::optional<std::string> quickLines;
    // An empty result means that the game has to be loaded and saved the usual way.
    if (WritesQuickFenLines() && !isPositionLine) quickLines = PgnGameFenLines(text);
    ConvertReplayedEntry(text, isPositionLine, quickLines);
}

void CollectionConverter::ConvertReplayedEntry(const std::string& text, bool isPositionLine,
                                               const std::optional<std::string>& quickLines) {
    m_lastOutput = OutputName(m_outputName, m_done + 1);
    m_lastFailure.clear();
    // Checked even when the lines were replayed elsewhere: garbage must not be written as a game.
    // The entry keeps its number, so that the files written still count as the entries do.
    const GameTextCheck check = CheckGameText(text, isPositionLine);
    if (!check.Accepted()) {
        ++m_skipped;
        m_lastFailure = "Entry " + std::to_string(m_done + 1) + " skipped: " + RefusalReason(text, check);
    } else {
        if (!quickLines) m_loader.LoadCheckedEntry(text, check, false, nullptr);
        WriteEntry(quickLines);
    }
    // Recorded before Stop can run below, so that failures from putting files in place come after
    // those of the entries.
    if (!m_lastFailure.empty()) m_failures.push_back(m_lastFailure);
    ++m_done;
    if (m_done >= Total()) Stop();
}

void CollectionConverter::WriteEntry(const std::optional<std::string>& quickLines) {
    if (SameFile(m_lastOutput, m_inputPath)) {
        // Keeps CurrentFileName on the last name, as if it had been written.
        m_save.SetCurrentFileName(m_lastOutput);
        m_lastFailure = "Not written over the file being converted: " + m_lastOutput;
    } else if (const FileWriteResult written =
                   quickLines ? m_save.SaveTextTo(m_lastOutput, *quickLines) : m_save.SaveTo(m_lastOutput)) {
        ++m_written;
    } else {
        // The result declared in the condition above is still in scope here and tells why the save
        // failed.
        m_lastFailure = CouldNotSaveMessage(m_lastOutput, written);
    }
}

}  // namespace quendric
