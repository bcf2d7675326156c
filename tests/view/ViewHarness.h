#pragma once

// A board view wired to scripted prompts and dialogs, recorded events and a clock the test
// sets, with the mouse moves a user makes.

#include "clock/WallClockPort.h"
#include "tests/support/FakeWallClock.h"
#include "core/EnginePort.h"
#include "tests/support/TestPorts.h"
#include "view/CQuendricView.h"
#include "view/ViewDialogsPort.h"

#include <QEvent>
#include <QImage>
#include <QPoint>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quendric::test {

class ScriptedDialogs : public ViewDialogsPort {
public:
    bool AskMoveText(std::string& text) override;
    void ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) override;
    bool EditGameState(GameStateValues& values) override;
    void ShowLostPieces(const std::vector<PieceCode>& lost) override { lostShown = lost; }

    std::deque<std::string> moveTexts;      // Cancel when empty
    std::vector<int> goToSelections;        // lines the user clicks, in order
    std::vector<std::string> goToLines;     // what the dialog listed
    std::function<bool(GameStateValues&)> gameState;  // Cancel when unset
    GameStateValues gameStateShown;
    std::vector<PieceCode> lostShown;
};

// The sides the engines play, as the test sets them.
class FakeEngineSides : public NullEnginePort {
public:
    bool IsEngineSide(int color) const override { return color == kWhite ? white : color == kBlack && black; }
    bool IsAnalyzeOnly(int color) const override {
        return color == kWhite ? whiteAnalyzes : color == kBlack && blackAnalyzes;
    }
    bool white = false, black = false, whiteAnalyzes = false, blackAnalyzes = false;
};

// Sends mouse events to a widget as the window system delivers them.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);

class ViewHarness {
public:
    // The view is set up as at program start; with started, Pause clock has opened the board.
    explicit ViewHarness(bool started = true);

    ChessGame& Game() { return view.Game(); }
    // The centre of a square given by name, on the board as displayed.
    QPoint Centre(const std::string& square) const;
    char LetterAt(const std::string& square) const;
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void MoveTo(QPoint at);
    void Release(QPoint at);
    // Press on one square, drag across the board and release on the other, as a user does.
    void Drag(const std::string& from, const std::string& to);
    QImage Grab();

    ScriptedPrompts prompts;
    RecordingEvents events;
    ScriptedDialogs dialogs;
    FakeWallClock wall;
    // The network's and the replay's answers, and the engines' sides.
    RecordingHooks hooks;
    FakeEngineSides engines;
    BoardGame board;
    CQuendricView view{board};
};

// Pixel helpers for grabbed images.
bool HasColor(const QImage& image, const QRect& area, const QColor& color);
int CountColor(const QImage& image, const QRect& area, const QColor& color);

}  // namespace quendric::test
