/*
 * Drives a main window for the tests: commands run through the frame's actions, and a drag is sent
 * to the view as mouse events at the pixels of named squares. Letters and placement are read from
 * the game, not the screen, so they do not depend on how the board is turned, while a drag must
 * allow for it. The two file functions pass bytes through unchanged, which lets tests compare
 * files exactly.
 */
#include "tests/app/WindowDriver.h"

#include "app/GameFilesAdapter.h"
#include "notation/FenPosition.h"
#include "tests/view/ViewHarness.h"
#include "view/CQuendricView.h"

#include <QAction>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quendric::test {

// The frame keeps pointers to prompts and fileDialogs; both are declared before it, so they are
// destroyed after it.
Window::Window() {
    frame.View()->SetPrompts(&prompts);
    frame.Files().SetFileDialogs(&fileDialogs);
    frame.View()->InitialUpdate();
    frame.View()->PauseClockCommand();
}

void Window::Run(const char* command) { frame.Action(command)->trigger(); }

bool Window::Enabled(const char* command) {
    frame.UpdateCommandStates();
    return frame.Action(command)->isEnabled();
}

bool Window::Checked(const char* command) {
    frame.UpdateCommandStates();
    return frame.Action(command)->isChecked();
}

CQuendricView& Window::View() const { return *frame.View(); }

ChessGame& Window::Game() const { return frame.View()->Game(); }

namespace {

QPoint DisplayedCentre(const CQuendricView& view, const std::string& square) {
    int r, c;
    SquareOf(square, r, c);
    // A turned board mirrors row and column: row 6, column 4 is displayed at row 1, column 3.
    if (view.IsBoardTurned()) {
        r = 7 - r;
        c = 7 - c;
    }
    const Rect rect = view.Geometry().SquareRect(r, c);
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

}  // namespace

void Window::Drag(const std::string& from, const std::string& to) {
    CQuendricView& view = View();
    const QPoint start = DisplayedCentre(View(), from);
    const QPoint end = DisplayedCentre(View(), to);
    SendMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Qt gives a move no button of its own, just the left one held.
    SendMouse(view, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

char Window::LetterAt(const std::string& square) const {
    int r, c;
    SquareOf(square, r, c);
    const ChessGame& game = Game();
    const BoardSquare& sq = game.At(r, c);
    return sq.m_nLetter > 0 ? static_cast<char>(sq.m_nLetter) : '.';
}

std::string Window::Placement() const {
    // The side comes after the first space of a FEN, so this value is cut off below.
    char side = 'w';
    const std::string fen = WritePosition(Game(), PositionFormat::Fen, side, false, false);
    return fen.substr(0, fen.find(' '));
}

bool Window::HasMessage(const std::string& text) const {
    return std::find(prompts.messages.begin(), prompts.messages.end(), text) != prompts.messages.end();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quendric::test
