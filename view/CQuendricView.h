#pragma once

#include "games/GameCommentCommands.h"
#include "view/ActionLogPort.h"
#include "view/BoardGame.h"
#include "view/BoardInput.h"
#include "view/BoardStyle.h"
#include "view/CGameTextDialogs.h"
#include "view/CMoveListModel.h"
#include "view/CMoveListView.h"
#include "view/CViewDialogs.h"
#include "view/CWindowPrompts.h"
#include "view/NotificationPort.h"
#include "view/ExtendedLayout.h"
#include "view/GameTreeAdapter.h"
#include "view/TextDialogsRelay.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QPrinter;
class QPushButton;
class QTextEdit;

namespace quendric {

// The board view: draws the game it is given, turns mouse and keys into moves, runs the clock
// timers and carries the board commands of the menus. The game and its clock belong to whoever
// built them (the session); the view plugs its prompts, drawing and timers into them, and must
// go before they do.
class CQuendricView : public QWidget, public quendric::GameDisplayPort {
    Q_OBJECT

public:
    static constexpr int kNormalWidth = 380;
    static constexpr int kNormalHeight = 380;
    static constexpr int kExtendedWidth = quendric::ExtendedLayout::kFirstWidth;
    static constexpr int kExtendedHeight = quendric::ExtendedLayout::kFirstHeight;


    explicit CQuendricView(quendric::BoardGame& board, QWidget* parent = nullptr);
    ~CQuendricView() override;

    quendric::ChessGame& Game() { return m_game; }
    quendric::BoardGame& Board() { return m_board; }
    const quendric::ChessGame& Game() const { return m_game; }
    quendric::GameClock& Clock() { return m_clock; }
    quendric::BoardInput& Input() { return m_input; }
    quendric::BoardStyle& Style() { return m_style; }
    // Where the squares are drawn, for the view's present size.
    quendric::BoardGeometry Geometry() const;
    const quendric::MoveTextWriterPort& MoveWriter() const { return m_moveWriter; }
    // PGNMailFormat: no space after the move numbers of the move list.
    void SetPgnMailFormat(bool on) { m_board.MoveWriter().SetPgnMailFormat(on); }

    // --- ports; nullptr puts back the window's own (or none)
    void SetPrompts(quendric::GamePromptsPort* prompts);
    quendric::GamePromptsPort& Prompts() { return m_promptRelay; }
    // Where the game's events go: the session adds its listeners here.
    quendric::GameEventHub& Events() { return m_events; }
    void SetDialogs(quendric::ViewDialogsPort* dialogs) { m_dialogs = dialogs != nullptr ? dialogs : &m_ownDialogs; }
    // The "Comment" and "Enter PGN data" dialogs.
    void SetTextDialogs(quendric::GameTextDialogsPort* dialogs) { m_textDialogs.SetTarget(dialogs); }
    quendric::GameTextDialogsPort& TextDialogs() { return m_textDialogs; }
    // What the "Open" button of the window's own "Enter PGN data" dialog reads.
    void SetPgnEntryFileText(std::function<bool(std::string&)> fileText) {
        m_ownTextDialogs.SetEntryFileText(std::move(fileText));
    }
    void SetStatusPanes(quendric::StatusPanesPort* panes) { m_ownPrompts.SetStatusPanes(panes); }
    void SetActionLog(quendric::ActionLogPort* log);
    void SetNotificationPort(quendric::NotificationPort* port);
    void SetOtherHooks(quendric::GameHooksPort* hooks) { m_hooks.SetOtherHooks(hooks); }
    void SetWallClock(const quendric::WallClockPort* clock) { m_clock.SetWallClock(clock); }

    // Welcome line, side controls, board reset; done once, when the view is first shown.
    void InitialUpdate();
    void SetExtendedView(bool extended);
    // The widest the view makes use of at that height: more width only adds background.
    int UsefulWidth(int height) const;
    // The canvas is drawn for this many device pixels a pixel; 0 (the default) follows the
    // screen the view is on.
    void SetCanvasPixelRatio(qreal ratio);
    const QImage& Canvas() const { return m_canvas; }
    bool IsExtendedView() const { return m_bExtended; }
    bool ShowsLetters() const { return m_bShowLetters; }
    bool ShowsNumbers() const { return m_bShowNumbers; }
    void SetPlayerNames(const QString& white, const QString& black);
    // The names over the move list are read from here at each redraw (the game's White and
    // Black tags); an empty source leaves those of SetPlayerNames.
    using PlayerNameSource = std::function<std::pair<std::string, std::string>()>;
    void SetPlayerNameSource(PlayerNameSource source) { m_playerNames = std::move(source); }
    // Whether this program watches someone else's game (the network knows); false until set.
    void SetObservingSource(std::function<bool()> source) { m_observing = std::move(source); }
    bool IsObserving() const { return m_observing && m_observing(); }
    void SetConversionProgress(bool running, int game, int total);
    // Data arrived from the peer or the server while the user may not be looking.
    void NotifyReceivedData() { m_notice->StartReceivedNotice(); }

    // --- GameDisplayPort
    void Redraw() override;
    void ClearMoveList() override;
    int MoveListCount() const override;
    void AppendMoveListLine(const std::string& line) override;
    void SelectMoveListEntry(int index) override;
    void TurnBoard(bool turned) override { m_bTurned = turned; }
    bool IsBoardTurned() const override { return m_bTurned; }

    // The game's moves as the move lists show them (the extended view's, the Moves panel).
    quendric::CMoveListModel& MoveListModel() { return m_moveModel; }
    // The extended view's controls, made on first use.
    CMoveListView* MoveListControl() {
        EnsureSideControls();
        return m_moveList;
    }
    QTextEdit* CommentBox() {
        EnsureSideControls();
        return m_commentBox;
    }
    QPushButton* AddButton() {
        EnsureSideControls();
        return m_addButton;
    }
    // The small line over the board where a move typed on the board is written; null until the
    // first letter is typed.
    QLineEdit* MoveEntry() const { return m_moveEntry; }
    QTimer& ElapsedTimer() { return m_elapsedTimer; }
    QTimer& CountdownTimer() { return m_countdownTimer; }

    // Draws one page of the board on the printer.
    void PrintTo(QPrinter& printer);
    // Both one-second clock timers start again (a board reset, a position read from FEN).
    void RestartClockTimers();

public slots:
    void NewGameCommand();
    // View > Flip Board: the drawing turns round (the game's squares stay) and the last move's
    // frames are cleared.
    void FlipBoardCommand();
    void LetterCommand();
    void NumberCommand();
    void LearningCommand();
    void UndoCommand() { m_game.UndoCommand(); }
    void RedoCommand() { m_game.RedoCommand(); }
    void MoveFirstCommand() { m_game.MoveFirst(); }
    void MoveLastCommand() { m_game.MoveLast(); }
    void StartEditingCommand() { m_game.StartEditing(); }
    void EmptyCommand() { m_game.EmptyBoard(); }
    void PlayerTurnCommand() { m_game.PlayerTurn(); }
    void CheckLegalMoveCommand() { m_game.CheckLegalMoveCommand(); }
    void PauseClockCommand() { m_clock.PauseClockCommand(); }
    void GameStateCommand();
    void EnterMoveCommand();
    void GoToMoveCommand();
    void LostPiecesCommand();
    void AddCommentCommand();
    // Edit > Comment; the comment box then shows what the dialog set.
    void CommentCommand() {
        m_comments.Comment();
        Redraw();
    }
    // A move clicked in a move list: shown, as Undo and Redo would, while the board is open to
    // moves.
    void GoToNode(int node);
    // The menu of a move list's move at a point of its viewport: Promote variation, Make main
    // line, Delete variation, Delete from here.
    void ShowMoveMenu(CMoveListView& list, const QPoint& at);

signals:
    // The board was drawn anew: menu and toolbar states may have changed.
    void redrawn();
    // The board's words for screen readers changed (screen readers get their own event).
    void accessibleDescriptionChanged(const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the board, or the progress screen while converting, and shows it.
    void DrawCanvas();
    void SetViewLimits();
    qreal CanvasPixelRatio() const;
    bool CanvasFits() const;
    void FollowSize();
    void EnsureSideControls();
    // Space, Enter, Escape and the arrows for the keyboard cursor; true when the key was its.
    bool CursorKey(const QKeyEvent& event);
    // A letter that begins a move opens the move entry with it.
    void OpenMoveEntry(const QString& text);
    void CloseMoveEntry();
    void PlayEnteredMove();
    // The board in words for screen readers, told to them when it changes.
    void UpdateAccessibleDescription();
    void LayoutSideControls();
    // The move list, the comment box and the button take a font scaled with the board.
    void ScaleSideFonts(qreal scale);
    void ShowCurrentComment();
    // Down and Up: into the next or previous variation that starts at the shown move.
    bool EnterVariation(int step);

    quendric::BoardGame& m_board;
    quendric::ChessGame& m_game;
    quendric::GameClock& m_clock;
    const quendric::GameMoveWriter& m_moveWriter;
    quendric::PromptRelay& m_promptRelay;
    quendric::GameEventHub& m_events;
    quendric::ViewGameHooks& m_hooks;
    CWindowPrompts m_ownPrompts;
    CViewDialogs m_ownDialogs;
    quendric::ViewDialogsPort* m_dialogs = &m_ownDialogs;
    CGameTextDialogs m_ownTextDialogs;
    quendric::TextDialogsRelay m_textDialogs;
    quendric::NullNotificationPort m_noNotice;
    quendric::NotificationPort* m_notice = &m_noNotice;
    quendric::BoardInput m_input;
    quendric::GameCommentCommands m_comments;
    quendric::NullActionLog m_noLog;
    quendric::ActionLogPort* m_log = &m_noLog;

    quendric::BoardStyle m_style;
    bool m_bShowLetters = true;
    bool m_bShowNumbers = true;
    bool m_bExtended = false;
    bool m_bTurned = false;  // Black at the bottom (Flip Board); only the drawing turns
    bool m_bInitialised = false;
    bool m_bConverting = false;
    int m_nConvertingGame = 0;
    int m_nConvertingTotal = 0;
    QString m_strWhiteName;
    QString m_strBlackName;
    PlayerNameSource m_playerNames;
    std::function<bool()> m_observing;

    QImage m_canvas;
    qreal m_canvasRatio = 0;
    QImage m_headerPanel;
    QImage m_lostPanel;
    qreal m_sideFontScale = 1;
    QTimer m_elapsedTimer;
    QTimer m_countdownTimer;
    QTimer m_chessClockTimer;
    QTextEdit* m_commentBox = nullptr;
    QPushButton* m_addButton = nullptr;
    CMoveListView* m_moveList = nullptr;
    QLineEdit* m_moveEntry = nullptr;
    quendric::GameTreeAdapter m_treeSource;
    quendric::CMoveListModel m_moveModel;
    // The lines the game has put in its move list (it asks how many there are); the lists
    // themselves show the model.
    int m_nMoveListLines = 0;
    int m_nCommentShownFor = -2;
    std::string m_strCommentShown;
};

}  // namespace quendric
