/*
 * Drives a board view from tests through the same mouse events a user would cause. The constructor
 * plugs the scripted prompts, dialogs, hooks and clock into the view, square names are turned into
 * widget pixels, and the events are sent synchronously. A test can therefore check the game or a
 * grabbed image as soon as a gesture returns.
 */
#include "tests/view/ViewHarness.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace quendric::test {

// Each call uses up one queued text; with none left, text stays as it was.
bool ScriptedDialogs::AskMoveText(std::string& text) {
    if (moveTexts.empty()) return false;
    text = moveTexts.front();
    moveTexts.pop_front();
    return true;
}

void ScriptedDialogs::ShowGoToMove(const std::vector<std::string>& lines, const std::function<void(int)>& onSelect) {
    goToLines = lines;
    // The callback runs before this returns, once per scripted line, with no check against the
    // lines offered.
    for (int k : goToSelections) onSelect(k);
}

bool ScriptedDialogs::EditGameState(GameStateValues& values) {
    // Copied before the script runs, so the test sees the values as they were offered.
    gameStateShown = values;
    return gameState ? gameState(values) : false;
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

ViewHarness::ViewHarness(bool started) {
    // The ports are set before InitialUpdate and the pause command, so both already run against
    // the fakes.
    view.SetPrompts(&prompts);
    view.Events().Add(events);
    view.SetDialogs(&dialogs);
    view.SetOtherHooks(&hooks);
    view.Input().SetEnginePort(&engines);
    view.SetWallClock(&wall);
    view.InitialUpdate();
    if (started) view.PauseClockCommand();
}

QPoint ViewHarness::Centre(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    // A turned board mirrors both axes: row 6, column 4 is shown at row 1, column 3.
    if (view.IsBoardTurned()) {
        r = 7 - r;
        c = 7 - c;
    }
    const Rect rect = view.Geometry().SquareRect(r, c);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

char ViewHarness::LetterAt(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    const ChessGame& game = view.Game();
    const BoardSquare& sq = game.At(r, c);
    return sq.m_nLetter > 0 ? static_cast<char>(sq.m_nLetter) : '.';
}

void ViewHarness::Press(QPoint at, Qt::MouseButton button) {
    SendMouse(view, QEvent::MouseButtonPress, at, button, button);
}

void ViewHarness::MoveTo(QPoint at) { SendMouse(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }

void ViewHarness::Release(QPoint at) { SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

void ViewHarness::Drag(const std::string& from, const std::string& to) {
    const QPoint start = Centre(from);
    const QPoint end = Centre(to);
    Press(start);
    MoveTo((start + end) / 2);
    MoveTo(end);
    Release(end);
}

QImage ViewHarness::Grab() { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int CountColor(const QImage& image, const QRect& area, const QColor& color) {
    int count = 0;
    // Clipping keeps pixelColor inside the image; an area wholly outside leaves an empty rectangle
    // and a count of 0.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (image.pixelColor(x, y).rgb() == color.rgb()) ++count;
    return count;
}

bool HasColor(const QImage& image, const QRect& area, const QColor& color) { return CountColor(image, area, color) > 0; }

}  // namespace quendric::test
