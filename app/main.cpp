#include "app/CMainFrame.h"
#include "app/CommandLine.h"
#include "app/FontConfigWarmUp.h"
#include "app/SessionBusAutolaunch.h"
#include "games/ConvertCommandLine.h"
#include "book/BookMaker.h"
#include "database/DatabaseCommandLine.h"
#include "match/MatchCommandLine.h"
#include "match/MatchHelp.h"
#include "view/CQuendricView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace quendric {
namespace {

// For the start-up benchmark: prints a line once the board has been painted, then ends.
class FirstPaintReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_bReported) {
            m_bReported = true;
            QTimer::singleShot(0, [] {
                std::printf("first-paint\n");
                std::fflush(stdout);
                QTimer::singleShot(500, qApp, &QApplication::quit);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_bReported = false;
};

// The help of one mode, or of them all.
const char* HelpText(CommandLine::Mode topic) {
    switch (topic) {
    case CommandLine::Mode::Match:
        return MatchHelp();
    case CommandLine::Mode::MatchMerge:
        return MatchMergeHelp();
    default:
        return CommandLine::ModeUsage(topic);
    }
}

}  // namespace

int RunProgram(int argc, char* argv[]) {
    // A file size limit must make a save fail with its message, not end the program and its game.
    std::signal(SIGXFSZ, SIG_IGN);
    // The work without a window is done before Qt is started, so it needs no display.
    const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.mode) {
    case CommandLine::Mode::Help:
        std::cout << HelpText(line.helpTopic);
        return 0;
    case CommandLine::Mode::Version:
        std::cout << "quendric " QUENDRIC_VERSION "\n";
        return 0;
    case CommandLine::Mode::Error:
        std::cerr << "quendric: " << line.error << "\n" << CommandLine::Usage();
        return 2;
    case CommandLine::Mode::Convert:
        return RunConvertCommandLine(line.input, line.output, std::cout, std::cerr);
    case CommandLine::Mode::MakeBook:
        return RunMakeBookCommandLine(line.input, line.output, BookLimits{line.maxPly, line.minGames},
                                      std::cout, std::cerr);
    case CommandLine::Mode::Match:
        return RunMatchCommandLine(argc, argv, line.rest, std::cout, std::cerr);
    case CommandLine::Mode::MatchMerge:
        return RunMatchMergeCommandLine(line.rest, std::cout, std::cerr);
    case CommandLine::Mode::Database:
        return RunDatabaseCommandLine(line.input, line.rest, std::cout, std::cerr);
    case CommandLine::Mode::Window:
        break;
    }

    session_bus::SkipFutileAutolaunch();
    const FontConfigWarmUp fontConfigWarmUp;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quendric"));
    QApplication::setApplicationVersion(QStringLiteral(QUENDRIC_VERSION));
    // The desktop entry's name, so that the desktop finds the window's icon and entry.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDRIC_APP_ID));
    CMainFrame frame;
    if (std::getenv("QUENDRIC_EXIT_AFTER_FIRST_PAINT") != nullptr)
        frame.View()->installEventFilter(new FirstPaintReporter(&frame));
    frame.show();
    frame.OfferRecovery();
    // The standard handling of a single document: a file named on the command line opens.
    if (!line.file.empty()) frame.OpenFromCommandLine(line.file);
    return app.exec();
}

}  // namespace quendric

int main(int argc, char* argv[]) { return quendric::RunProgram(argc, argv); }
