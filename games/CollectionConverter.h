#pragma once

#include "games/GameLoader.h"
#include "games/GameSaveCommands.h"
#include "notation/GameCollection.h"

#include <optional>
#include <string>
#include <vector>

namespace quendric {

// Convert: every entry of the collection loaded in turn (without the Interval's waits) and
// saved to a file of its own, numbered from 1 after the name the user gave ("games.fen" gives
// games1.fen, games2.fen, ...), in the format of the name's last three characters. One entry
// per Step, so that the window can answer and be cancelled between entries. The files are
// written as one job: each goes to disk as it is converted, and they are put in place in
// batches (every thousand files or every second, with one flush to disk for each batch) and
// the last ones when the conversion ends or is stopped.
class CollectionConverter {
public:
    CollectionConverter(GameCollection& collection, GameLoader& loader, GameSaveCommands& save)
        : m_collection(collection), m_loader(loader), m_save(save) {}

    // True when the name ends in a dot and PGN, pgn, FEN, fen, EPD or epd.
    static bool HasConvertExtension(const std::string& name);
    // The k-th output name (k from 1): the name without its last four characters, k, a dot and
    // its last three characters. Only the file part is cut, so the file stays in the folder the
    // name gives.
    static std::string OutputName(const std::string& name, int k);

    // Begins a conversion to outputName. inputPath (may be empty) is the collection's own file,
    // which is never written over.
    void Start(const std::string& outputName, const std::string& inputPath);
    // Converts the next entry of the collection; false when none is left.
    bool Step();
    // For entries that are not kept in the collection (the command line reads them as they
    // come): total is how many will follow, each given to ConvertEntry in turn.
    void StartStream(const std::string& outputName, const std::string& inputPath, int total);
    // Loads one entry and writes it to the next numbered file.
    void ConvertEntry(const std::string& text, bool isPositionLine);
    // .fen output of PGN games is written from a replay on a Position, without loading each game
    // into the game (the command line, where no board shows them and nothing is connected). A
    // game that replay leaves alone is loaded as always.
    void UseQuickFenLines(bool on) { m_quickFenLines = on; }
    // Whether quick .fen lines are used for this conversion's output.
    bool WritesQuickFenLines() const;
    // ConvertEntry with the quick lines already replayed elsewhere (nothing: load the game).
    void ConvertReplayedEntry(const std::string& text, bool isPositionLine,
                              const std::optional<std::string>& fenLines);
    bool IsRunning() const { return m_running; }
    // Ends the conversion where it is (Cancel); what was written is put in place.
    void Stop();

    int Total() const { return m_streamTotal >= 0 ? m_streamTotal : m_collection.Count(); }
    // The name the conversion was started with.
    const std::string& OutputBaseName() const { return m_outputName; }
    // Entries handled so far, written or not.
    int Done() const { return m_done; }
    int Written() const { return m_written; }
    int Failed() const { return m_done - m_written; }
    // Entries that were neither a game nor a valid position: not written, and counted in Failed.
    int Skipped() const { return m_skipped; }
    // The output name of the entry handled last, and why it was not written (empty when it was).
    const std::string& LastOutput() const { return m_lastOutput; }
    const std::string& LastFailure() const { return m_lastFailure; }
    // Every file not written so far and why, in order: those that failed while converting, then
    // those that could not be put in place at the end.
    const std::vector<std::string>& Failures() const { return m_failures; }

private:
    // streamTotal: the entries that will follow, or -1 for the collection's own.
    void Begin(const std::string& outputName, const std::string& inputPath, int streamTotal);
    void PutFilesInPlace();
    // Writes the game (or the lines replayed) to m_lastOutput, or sets m_lastFailure.
    void WriteEntry(const std::optional<std::string>& quickLines);

    GameCollection& m_collection;
    GameLoader& m_loader;
    GameSaveCommands& m_save;
    std::string m_outputName;
    std::string m_inputPath;
    std::string m_lastOutput;
    std::string m_lastFailure;
    std::vector<std::string> m_failures;
    bool m_running = false;
    bool m_quickFenLines = false;
    int m_streamTotal = -1;
    int m_done = 0;
    int m_written = 0;
    int m_skipped = 0;
};

}  // namespace quendric
