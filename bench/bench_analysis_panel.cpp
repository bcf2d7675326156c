// The analysis panel under a flood: a UCI engine analysing the position after 1. e4 writes
// 100,000 info lines of a MultiPV 5 search with 20-move lines. Printed: the longest time the event
// loop did not run (target: under 50 ms), how often the panel drew, and the rows it shows at the
// end, which must be the newest lines.
#include "analysis/AnalysisBoardPort.h"
#include "analysis/CAnalysisPanel.h"
#include "engine/AnalysisRowText.h"
#include "engine/CEngines.h"
#include "engine/EngineMenus.h"
#include "notation/MoveTextPlayer.h"
#include "tests/engine/EnginesHarness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace quendric;
using namespace quendric::test;

namespace {

// The harness's game as the panel sees it.
class HarnessBoard : public AnalysisBoardPort {
public:
    explicit HarnessBoard(EnginesHarness& h) : m_h(h) {}
    std::string CurrentFen() const override { return m_h.engines->Pair().Game().CurrentFen(); }
    bool IsEngineSide(int color) const override { return m_h.engines->Pair().Game().IsEngineSide(color); }
    bool UserMayMove(int) const override { return false; }
    void PlayUserMove(const std::string& text) override { EnterMove(m_h.game, text); }
    std::vector<std::string> MoveComments() const override { return {}; }
    int HistoryIndex() const override { return m_h.game.HistoryIndex(); }
    void GoToMove(int) override {}

private:
    EnginesHarness& m_h;
};

void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long lines = argc > 1 ? std::atol(argv[1]) : 100000;
    EnginesHarness h;
    if (!h.StartEngine(kBlack, std::string(QUENDRIC_TEST_ENGINE) + " --uci --moves e7e5 --multipv-flood " + std::to_string(lines),
                       kUci1)) {
        std::printf("the test engine did not start\n");
        return 1;
    }
    HarnessBoard board(h);
    CAnalysisPanel panel(h.engines->Pair(), board);
    panel.resize(470, 700);
    panel.show();
    Spin(500);
    h.Move("e2", "e4");
    Spin(100);

    QElapsedTimer sinceTick;
    long long longestGap = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });
    const int redrawsBefore = panel.RedrawCount();
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticker.start(1);
    // Analyze on: "go infinite" for the position after 1. e4; the flood follows.
    h.engines->Menus().AnalyzeCommand(kBlack);
    // The newest line of the first variation: its time is its number in milliseconds.
    const QString newest = QString::fromStdString(DurationText((lines - 1) / 5 * 5));
    bool done = false;
    while (!done && clock.elapsed() < 120000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const QTableWidget* rows = panel.LinesTable(kBlack);
        done = rows->rowCount() == 5 && rows->item(0, 2) && rows->item(0, 2)->text() == newest;
    }
    ticker.stop();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    Spin(200);
    const QTableWidget* rows = panel.LinesTable(kBlack);
    std::printf("panel flood  %ld info lines (MultiPV 5, 20-move lines) in %.2f s (%.0f lines/s)\n", lines, seconds,
                lines / seconds);
    std::printf("longest time the event loop did not run: %.1f ms (target: under 50 ms); panel redraws: %d\n",
                static_cast<double>(longestGap) / 1e6, panel.RedrawCount() - redrawsBefore);
    std::printf("header: %s\n", panel.Header(kBlack)->text().toStdString().c_str());
    for (int r = 0; r < rows->rowCount(); ++r) {
        std::printf("  %s  %s  %s  %s\n", rows->item(r, 0)->text().toStdString().c_str(),
                    rows->item(r, 1)->text().toStdString().c_str(), rows->item(r, 2)->text().toStdString().c_str(),
                    rows->item(r, 4)->text().toStdString().c_str());
    }
    if (!done) {
        std::printf("the panel never showed the newest lines (time %s)\n", newest.toStdString().c_str());
        return 1;
    }
    std::printf("the panel shows the newest lines (time %s)\n", newest.toStdString().c_str());
    return 0;
}
