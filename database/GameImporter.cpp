/*
 * Moves games from text files to the database through a pipeline run by the calling thread.
 * ImportFile cuts each chunk into raw games and hands them in jobs of 256 to two parsing threads;
 * TakeParsed collects the results in file order, and TakeGame rejects, skips or stores each one.
 * Stored games gather in m_batch and, side by side, in m_batchIndex, until CommitBatch commits
 * them and then appends them to the position index. An error or a cancel is recorded in m_report,
 * which the loops consult through Stopped; Finish must follow the last file to commit the open
 * batch.
 */
#include "database/GameImporter.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "database/GameFileStream.h"
#include "database/GameParsePool.h"
#include "database/PositionIndex.h"
#include "database/SqliteStatement.h"
#include "notation/GameCollection.h"

namespace quendric {

namespace {

// One step of 64-bit FNV-1a. The hash is passed in and updated, so successive calls hash their
// pieces as one byte sequence.
void Mix(std::uint64_t& hash, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= p[i];
        hash *= 0x100000001b3ull;
    }
}

// Holds the digest of every stored game in memory, so that a duplicate is found without a query
// per game.
std::unordered_set<std::uint64_t> StoredDigests(GameDatabase& db) {
    std::unordered_set<std::uint64_t> digests;
    SqliteStatement s(db.Handle(), "SELECT digest FROM games");
    while (s.Step() == SQLITE_ROW) digests.insert(static_cast<std::uint64_t>(s.Int(0)));
    return digests;
}

// One import: the batch being filled, the counts, and where the text of the file stands.
class ImportRun {
public:
    // The options are kept by reference and must outlive the run.
    ImportRun(GameDatabase& db, const ImportOptions& options) : m_db(db), m_options(options), m_pool(2) {
        if (options.skipDuplicates) m_digests = StoredDigests(db);
    }

    void ImportFile(const std::string& path);
    // Commits the last batch; false on an error.
    bool Finish() { return CommitBatch(); }
    ImportReport& Report() { return m_report; }
    bool Stopped() const { return !m_report.error.empty() || m_report.cancelled; }

private:
    // With six jobs in flight the pool holds at most 6 * 256 = 1536 games, parsed or not.
    static constexpr std::size_t kJobGames = 256;
    static constexpr int kJobsInFlight = 6;

    void Submit(std::vector<RawGame>& games);
    void TakeParsed();
    void TakeGame(ParsedGame& game);
    bool CommitBatch();
    bool Cancelled() const { return m_options.cancelled && m_options.cancelled(); }
    // The count goes on past kMaxProblems; the list of messages stops there.
    void Problem(int line, const std::string& why) {
        ++m_report.unreadable;
        if (m_report.problems.size() < ImportReport::kMaxProblems)
            m_report.problems.push_back(m_file + ":" + std::to_string(line) + ": " + why);
    }

    GameDatabase& m_db;
    const ImportOptions& m_options;
    ImportReport m_report;
    GameParsePool m_pool;
    std::unordered_set<std::uint64_t> m_digests;
    std::unique_ptr<ImportBatch> m_batch;
    // One entry for each game added to m_batch, so its size is also the number of games not yet
    // committed.
    std::vector<IndexGameEntry> m_batchIndex;
    // The file being read and how far, for the progress after a commit.
    std::string m_file;
    std::size_t m_fileBytes = 0;
    std::size_t m_fileSize = 0;
};

// With no batch open there is nothing to commit, and the result tells whether an earlier step
// failed.
bool ImportRun::CommitBatch() {
    if (!m_batch) return m_report.error.empty();
    const bool committed = m_batch->Commit();
    if (committed) {
        m_report.imported += static_cast<std::int64_t>(m_batchIndex.size());
        std::string error;
        // The index is put right when next opened should this fail.
        AppendToIndex(m_db.Path(), m_batchIndex, error);
        // The imported count already includes this batch, so m_batchIndex, though still filled, is
        // not added to it.
        if (m_options.progress) m_options.progress(ImportProgress{m_file, m_fileBytes, m_fileSize, m_report.imported});
    } else if (m_report.error.empty()) {
        m_report.error = m_db.Path() + ": " + m_batch->Error();
    }
    m_batch.reset();
    m_batchIndex.clear();
    return committed;
}

void ImportRun::TakeGame(ParsedGame& game) {
    if (!game.problem.empty()) {
        Problem(game.line, game.problem);
        return;
    }
    // The insert both tests and records, so a second copy within the same import counts as a
    // duplicate too.
    if (m_options.skipDuplicates && !m_digests.insert(game.digest).second) {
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
    // An id of 0 means the game was not added. The batch is then dropped uncommitted with its
    // index entries, and none of its games count as imported.
    const std::int64_t id = m_batch->Add(game.tags, game.tree, game.moves, game.digest);
    if (id == 0) {
        m_report.error = m_db.Path() + ": " + m_batch->Error();
        m_batch.reset();
        m_batchIndex.clear();
        return;
    }
    const SplitTags split = SplitGameTags(game.tags);
    const GameHeader& h = split.header;
    m_batchIndex.push_back(IndexGameEntry{
        id, game.digest,
        IndexRecordOf(h.result.value_or(0), h.whiteElo.value_or(0), h.blackElo.value_or(0), h.date.value_or(""),
                      HoldsWholeTree(game.moves)),
        std::move(game.mainLine)});
    if (static_cast<int>(m_batchIndex.size()) >= m_options.batchGames) CommitBatch();
}

// The cancel question comes after a game is taken, so that game stays in the batch for Finish to
// commit; the rest of the job is dropped.
void ImportRun::TakeParsed() {
    std::vector<ParsedGame> games = m_pool.Take();
    for (ParsedGame& game : games) {
        if (Stopped()) return;
        TakeGame(game);
        if (Cancelled()) m_report.cancelled = true;
    }
}

void ImportRun::Submit(std::vector<RawGame>& games) {
    if (games.empty()) return;
    m_pool.Submit(std::move(games));
    // A moved-from vector has no guaranteed contents, so it is cleared before the caller fills it
    // again.
    games.clear();
    while (m_pool.InFlight() >= kJobsInFlight && !Stopped()) TakeParsed();
}

void ImportRun::ImportFile(const std::string& path) {
    GameFileStream stream;
    if (!stream.Open(path, m_report.error)) return;
    m_file = path;
    m_fileSize = stream.FileSize();
    GameCollection collection;
    PgnCollectionSplitter splitter(collection);
    std::string chunk;
    std::vector<RawGame> pending;
    // Lines are counted up to countedTo, which only moves forward through text still held.
    std::size_t countedTo = 0;
    int line = 1;
    bool more = true;
    while (more && !Stopped()) {
        more = stream.Read(chunk);
        m_fileBytes = stream.FileBytesRead();
        // At the end of the text Finish takes the place of Feed, and the games it completes go
        // through the same loop below.
        if (more) splitter.Feed(chunk);
        else splitter.Finish();
        for (int i = 0; i < collection.Count() && !Stopped(); ++i) {
            const std::size_t begin = collection.EntryBegin(i);
            const std::string_view skipped = collection.TextFrom(countedTo).substr(0, begin - countedTo);
            line += static_cast<int>(std::count(skipped.begin(), skipped.end(), '\n'));
            countedTo = begin;
            pending.push_back(RawGame{line, collection.Entry(i)});
            if (pending.size() >= kJobGames) Submit(pending);
        }
        // Text from countedTo on must stay even where the splitter no longer needs it, because the
        // next line count starts there.
        collection.DropFront(collection.Count(), std::min(splitter.KeepFrom(), countedTo));
        // Games waiting in the open batch are included here, so the figure moves between commits.
        if (m_options.progress)
            m_options.progress(ImportProgress{path, m_fileBytes, m_fileSize, m_report.imported + static_cast<std::int64_t>(m_batchIndex.size())});
    }
    // Sends the last games, fewer than a full job. All jobs are then drained before returning,
    // since Problem names m_file and the next file would change it.
    Submit(pending);
    while (m_pool.InFlight() > 0 && !Stopped()) TakeParsed();
    // What was read but not stored when the import stopped is dropped with the pool's jobs.
    while (m_pool.InFlight() > 0) m_pool.Take();
    if (!stream.Error().empty() && m_report.error.empty()) m_report.error = path + ": " + stream.Error();
}

}  // namespace

// Each string is hashed with its terminating zero, so the boundaries count: "ab" then "c" differs
// from "a" then "bc". Digests are compared with those stored in the database, so another byte
// order or constant would no longer match games already there.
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
    // Runs after a cancel or an unreadable file as well, so games already in the open batch are
    // still committed.
    run.Finish();
    return std::move(run.Report());
}

}  // namespace quendric
