#include "database/GameImporter.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "database/GameFileStream.h"
#include "database/SqliteStatement.h"
#include "notation/GameCollection.h"
#include "notation/PgnTreeReader.h"

namespace quendric {

namespace {

void Mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
}

std::unordered_set<std::uint64_t> StoredDigests(GameDatabase& db) {
    std::unordered_set<std::uint64_t> digests;
    SqliteStatement s(db.Handle(), "SELECT digest FROM games");
    while (s.Step() == SQLITE_ROW) digests.insert(static_cast<std::uint64_t>(s.Int(0)));
    return digests;
}

// One import: the batch being filled, the counts, and where the text of the file stands.
class ImportRun {
public:
    ImportRun(GameDatabase& db, const ImportOptions& options) : m_db(db), m_options(options) {
        if (options.skipDuplicates) m_digests = StoredDigests(db);
    }

    void ImportFile(const std::string& path);
    // Commits the last batch; false on an error.
    bool Finish() { return CommitBatch(); }
    ImportReport& Report() { return m_report; }
    bool Stopped() const { return !m_report.error.empty() || m_report.cancelled; }

private:
    void TakeGame(const std::string& path, int line, const std::string& text);
    bool CommitBatch();
    bool Cancelled() const { return m_options.cancelled && m_options.cancelled(); }
    void Problem(const std::string& path, int line, const std::string& why) {
        ++m_report.unreadable;
        if (m_report.problems.size() < ImportReport::kMaxProblems)
            m_report.problems.push_back(path + ":" + std::to_string(line) + ": " + why);
    }

    GameDatabase& m_db;
    const ImportOptions& m_options;
    ImportReport m_report;
    std::unordered_set<std::uint64_t> m_digests;
    std::unique_ptr<ImportBatch> m_batch;
    std::int64_t m_inBatch = 0;
    // The file being read and how far, for the progress after a commit.
    std::string m_file;
    std::size_t m_fileBytes = 0;
    std::size_t m_fileSize = 0;
};

bool ImportRun::CommitBatch() {
    if (!m_batch) return m_report.error.empty();
    const bool committed = m_batch->Commit();
    if (committed) {
        m_report.imported += m_inBatch;
        if (m_options.progress) m_options.progress(ImportProgress{m_file, m_fileBytes, m_fileSize, m_report.imported});
    }
    else if (m_report.error.empty()) m_report.error = m_db.Path() + ": " + m_batch->Error();
    m_batch.reset();
    m_inBatch = 0;
    return committed;
}

void ImportRun::TakeGame(const std::string& path, int line, const std::string& text) {
    PgnTreeGame game = ReadPgnGameTree(text);
    if (game.read.warningCount > 0) {
        Problem(path, line, game.read.warnings.empty() ? "not a game" : game.read.warnings.front());
        return;
    }
    const GameBytes moves = EncodeMoveTree(game.read.tree);
    const std::uint64_t digest = GameDigest(game.tags, moves);
    if (m_options.skipDuplicates && !m_digests.insert(digest).second) {
        ++m_report.duplicates;
        return;
    }
    if (!m_batch) {
        m_batch = std::make_unique<ImportBatch>(m_db);
        if (!m_batch->Begun()) {
            m_report.error = m_db.Path() + ": " + m_batch->Error();
            m_batch.reset();
            return;
        }
    }
    if (m_batch->Add(game.tags, game.read.tree, moves, digest) == 0) {
        m_report.error = m_db.Path() + ": " + m_batch->Error();
        m_batch.reset();
        return;
    }
    if (++m_inBatch >= m_options.batchGames) CommitBatch();
}

void ImportRun::ImportFile(const std::string& path) {
    GameFileStream stream;
    if (!stream.Open(path, m_report.error)) return;
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    m_file = path;
    m_fileSize = stream.FileSize();
    std::string chunk;
    // Lines are counted up to countedTo, which only moves forward through text still held.
    std::size_t countedTo = 0;
    int line = 1;
    bool more = true;
    while (more && !Stopped()) {
        more = stream.Read(chunk);
        m_fileBytes = stream.FileBytesRead();
        if (more) splitter.Feed(chunk);
        else splitter.Finish();
        for (int i = 0; i < collection.Count() && !Stopped(); ++i) {
            const std::size_t begin = collection.EntryBegin(i);
            const std::string_view skipped = collection.TextFrom(countedTo).substr(0, begin - countedTo);
            line += static_cast<int>(std::count(skipped.begin(), skipped.end(), '\n'));
            countedTo = begin;
            TakeGame(path, line, collection.Entry(i));
            if (Cancelled()) m_report.cancelled = true;
        }
        collection.DropFront(collection.Count(), std::min(splitter.KeepFrom(), countedTo));
        if (m_options.progress)
            m_options.progress(ImportProgress{path, stream.FileBytesRead(), stream.FileSize(), m_report.imported + m_inBatch});
    }
    if (!stream.Error().empty() && m_report.error.empty()) m_report.error = path + ": " + stream.Error();
}

}  // namespace

std::uint64_t GameDigest(const TagList& tags, const GameBytes& moves) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const auto& [name, value] : tags) {
        Mix(hash, name.data(), name.size() + 1);
        Mix(hash, value.data(), value.size() + 1);
    }
    Mix(hash, moves.data(), moves.size());
    return hash;
}

ImportReport ImportGameFiles(GameDatabase& db, const std::vector<std::string>& files, const ImportOptions& options) {
    ImportRun run(db, options);
    for (const std::string& path : files) {
        if (run.Stopped()) break;
        run.ImportFile(path);
    }
    run.Finish();
    return std::move(run.Report());
}

}  // namespace quendric
