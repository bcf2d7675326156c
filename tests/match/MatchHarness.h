#pragma once
// Runs a whole match from its words on the event loop and keeps what it printed and wrote.
#include "match/CMatchRunner.h"
#include "match/PgnFileGames.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>

namespace quendric::test {

struct MatchRun {
    int status = -1;
    std::string out;
    std::string err;
    std::set<qint64> enginePids;
};

inline std::vector<std::string> MatchWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// onStarted runs once the match is under way (to interrupt it, for one).
inline MatchRun RunMatch(const std::string& line, std::function<void(CMatchRunner&)> onStarted = {}) {
    MatchRun run;
    const MatchOptionsRead read = ParseMatchOptions(MatchWords(line));
    if (!read.options) {
        ADD_FAILURE() << read.error;
        return run;
    }
    std::ostringstream out, err;
    {
        CMatchRunner runner(*read.options, out, err);
        runner.onEngineStopping = [&run](qint64 pid) { run.enginePids.insert(pid); };
        if (runner.Prepare()) {
            QEventLoop loop;
            runner.Run([&](int status) {
                run.status = status;
                loop.quit();
            });
            if (onStarted) QTimer::singleShot(0, &runner, [&] { onStarted(runner); });
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
                ADD_FAILURE() << "the match did not end";
                runner.Interrupt();
            });
            guard.start(100000);
            if (run.status < 0) loop.exec();
        }
    }
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Whether a process of that id still runs (a zombie counts as ended).
inline bool ProcessAlive(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

inline std::string ReadText(const std::string& path) {
    std::string text, error;
    ReadWholeFile(path, text, error);
    return text;
}

}  // namespace quendric::test
