/*
 * Draws the chess board into an image, copies it to the screen and passes mouse and keys on to the
 * game. Commands that change what is seen call Redraw, and DrawCanvas then fills m_canvas, the
 * side panels and the move model in one pass; paintEvent copies what is ready. m_input works with
 * the geometry DrawCanvas last gave it, so the mouse and key handlers call FollowSize first. While
 * m_bConverting is set, Redraw does nothing and the canvas shows the progress instead. The comment
 * box, Add button and move list are made when the extended view first needs them.
 */
#include "view/CQuendricView.h"

#include "core/LostPieces.h"
#include "notation/MoveTextPlayer.h"
#include "view/BoardDescription.h"
#include "view/BoardPrinter.h"
#include "view/BoardRenderer.h"
#include "view/CMoveListView.h"
#include "view/SidePanelRenderer.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace quendric {

namespace {

constexpr int kClockPeriodMs = 1000;
// The chess clock shows tenths, and a flag falls within a tenth of a second.
constexpr int kChessClockPeriodMs = 100;

quendric::BoardInput::Key InputKey(int key) {
    using Key = quendric::BoardInput::Key;
    switch (key) {
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    default: return Key::Other;
    }
}

// The colour of a mark drawn with the right button: Shift green, Ctrl red, Alt yellow, Shift and
// Ctrl blue; none without them (the right button then places a piece).
char MarkColorOf(Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // The pair is tested before its single keys, which would otherwise win: Shift with Ctrl gives
    // 'B'. Further down the first match counts, so Ctrl with Alt gives 'R'.
    if (shift && ctrl) return 'B';
    if (shift) return 'G';
    if (ctrl) return 'R';
    if (modifiers & Qt::AltModifier) return 'Y';
    return 0;
}

}  // namespace

// Several members take references to others here. C++ builds members in the order of their
// declaration, not in the order of this list, so a member handed to another should be declared
// before it.
CQuendricView::CQuendricView(quendric::BoardGame& board, QWidget* parent)
    : QWidget(parent),
      m_board(board),
      m_game(board.Game()),
      m_clock(board.Clock()),
      m_moveWriter(board.MoveWriter()),
      m_promptRelay(board.Prompts()),
      m_events(board.Events()),
      m_hooks(board.Hooks()),
      m_ownPrompts(this),
      m_ownDialogs(this),
      m_ownTextDialogs(this, m_promptRelay),
      m_textDialogs(m_ownTextDialogs),
      m_input(m_game, m_clock, m_promptRelay, *this),
      m_comments(m_game, m_promptRelay, m_textDialogs),
      m_treeSource(board),
      m_moveModel(m_treeSource) {
    // The format is asked for at every Sync, so a change of it is picked up by the next one
    // without another call here.
    m_moveModel.SetNumberSpacing([this] { return m_board.MoveWriter().PgnMailFormat(); });
    m_promptRelay.SetTarget(m_ownPrompts);
    m_board.Display().SetTarget(this);
    m_hooks.SetRestartClockTimers([this] { RestartClockTimers(); });
    SetViewLimits();
    resize(kNormalWidth, kNormalHeight);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Chess board"));
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_elapsedTimer.setInterval(kClockPeriodMs);
    m_countdownTimer.setInterval(kClockPeriodMs);
    connect(&m_elapsedTimer, &QTimer::timeout, this, [this] { m_clock.ElapsedTick(); });
    connect(&m_countdownTimer, &QTimer::timeout, this, [this] { m_clock.CountdownTick(); });
    m_chessClockTimer.setInterval(kChessClockPeriodMs);
    connect(&m_chessClockTimer, &QTimer::timeout, this, [this] { m_clock.FineTick(); });
}

// The timers' handlers use m_clock, which comes from the board, so they are stopped before the
// view is detached from it.
CQuendricView::~CQuendricView() {
    m_elapsedTimer.stop();
    m_countdownTimer.stop();
    m_chessClockTimer.stop();
    m_board.DetachView();
}

void CQuendricView::FlipBoardCommand() {
    m_bTurned = !m_bTurned;
    m_game.ClearLastMoveMarkers();
    Redraw();
}

void CQuendricView::SetPrompts(quendric::GamePromptsPort* prompts) {
    m_promptRelay.SetTarget(prompts != nullptr ? *prompts : static_cast<quendric::GamePromptsPort&>(m_ownPrompts));
}

void CQuendricView::SetActionLog(quendric::ActionLogPort* log) {
    // Null is replaced by the view's own m_noLog, so LogAction can be called through m_log without
    // a test.
    m_log = log != nullptr ? log : &m_noLog;
    m_ownPrompts.SetActionLog(log);
}

void CQuendricView::SetNotificationPort(quendric::NotificationPort* port) {
    m_notice = port != nullptr ? port : &m_noNotice;
    m_input.SetNotificationPort(port);
    m_hooks.SetNotificationPort(port);
}

// A null comment box stands for all three controls being unmade. LayoutSideControls calls this
// method and is called at its end; that stops after one round because m_commentBox is set by then.
void CQuendricView::EnsureSideControls() {
    if (m_commentBox != nullptr) return;
    m_commentBox = new QTextEdit(this);
    m_commentBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_commentBox->setAcceptRichText(false);
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_moveList = new CMoveListView(this);
    m_moveList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The rows are read before the model is attached, so that SetMoveModel finds the move shown
    // and scrolls to it at once.
    m_moveModel.Sync();
    m_moveList->SetMoveModel(&m_moveModel);
    connect(m_addButton, &QPushButton::clicked, this, &CQuendricView::AddCommentCommand);
    connect(m_moveList, &CMoveListView::nodeClicked, this, &CQuendricView::GoToNode);
    m_moveList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_moveList, &CMoveListView::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowMoveMenu(*m_moveList, at); });
    LayoutSideControls();
}

void CQuendricView::LayoutSideControls() {
    // The normal view shows none of them, so they are made when the extended view first needs
    // them.
    if (m_commentBox == nullptr) {
        if (!m_bExtended) return;
        EnsureSideControls();
    }
    const quendric::ExtendedLayout layout = quendric::ExtendedLayout::For(width(), height());
    m_commentBox->setGeometry(layout.commentBox);
    m_addButton->setGeometry(layout.addButton);
    m_moveList->setGeometry(layout.moveList);
    // In the normal view the controls are hidden, so the present scale is passed again and their
    // fonts stay as they are.
    ScaleSideFonts(m_bExtended ? layout.Scale() : m_sideFontScale);
    // They belong to the extended view's area; the normal view has no room for them.
    m_commentBox->setVisible(m_bExtended);
    m_addButton->setVisible(m_bExtended);
    m_moveList->setVisible(m_bExtended && !m_bConverting);
}

// The controls must exist. The scale is applied to the view's own font, not to that of the
// controls, so repeated resizes do not add up: with a 10 point font, scales 1.5 and then 2 give 15
// and then 20 points.
void CQuendricView::ScaleSideFonts(qreal scale) {
    if (scale == m_sideFontScale) return;
    m_sideFontScale = scale;
    QFont font;
    if (scale != 1) {
        // The window's font grown with the board; at the first size they keep the window's own.
        font = this->font();
        // A font set in pixels reports its point size as -1; its pixel size is scaled instead, 13
        // at 1.5 giving 20.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * scale);
        else
            font.setPixelSize(qRound(font.pixelSize() * scale));
    }
    for (QWidget* control : {static_cast<QWidget*>(m_commentBox), static_cast<QWidget*>(m_addButton),
                             static_cast<QWidget*>(m_moveList)})
        control->setFont(font);
}

quendric::BoardGeometry CQuendricView::Geometry() const {
    return m_bExtended ? quendric::ExtendedLayout::For(width(), height()).board : quendric::BoardGeometry::Fitting(width(), height());
}

void CQuendricView::FollowSize() {
    // A hidden view is resized without a resize event: the board is laid out again before the
    // mouse or a key is taken on it.
    if (!CanvasFits()) DrawCanvas();
}

int CQuendricView::UsefulWidth(int height) const {
    if (m_bExtended) return quendric::ExtendedLayout::UsefulWidth(height);
    return std::max(kNormalWidth, height);
}

// showEvent calls this at every showing, and the flag lets the board be reset once, so a view
// hidden and shown again keeps its game. It is set first, so a call that comes back in during
// ResetBoard does nothing.
void CQuendricView::InitialUpdate() {
    if (m_bInitialised) return;
    m_bInitialised = true;
    m_log->LogAction("Welcome to Orvell's Quendric game!");
    m_game.ResetBoard();
    Redraw();
}

void CQuendricView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    InitialUpdate();
}

// Starting a timer that already runs begins its interval anew, so the first ticks come a whole
// period after this call.
void CQuendricView::RestartClockTimers() {
    m_elapsedTimer.start();
    m_countdownTimer.start();
    m_chessClockTimer.start();
}

void CQuendricView::SetExtendedView(bool extended) {
    m_bExtended = extended;
    // The limits change before the size, because Qt holds resize to the minimum: still under the
    // extended minimum, the view could not shrink to the normal size.
    SetViewLimits();
    resize(extended ? kExtendedWidth : kNormalWidth, extended ? kExtendedHeight : kNormalHeight);
    // Redraw does nothing while converting, so the controls are laid out here too.
    LayoutSideControls();
    Redraw();
}

void CQuendricView::SetViewLimits() {
    // Both views grow with the window, and the board with them; the window keeps them no wider
    // than they use (UsefulWidth).
    if (m_bExtended)
        setMinimumSize(kExtendedWidth, kExtendedHeight);
    else
        setMinimumSize(kNormalWidth, kNormalHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CQuendricView::SetPlayerNames(const QString& white, const QString& black) {
    m_strWhiteName = white;
    m_strBlackName = black;
    Redraw();
}

void CQuendricView::SetConversionProgress(bool running, int game, int total) {
    m_bConverting = running;
    m_nConvertingGame = game;
    m_nConvertingTotal = total;
    // Redraw would do nothing with running set, so the progress is drawn directly. A call with
    // running false draws the board again and syncs the move model.
    DrawCanvas();
}

void CQuendricView::Redraw() {
    // While converting, the screen shows only the progress: the games loaded one after another
    // are not drawn (that would cost more than converting them).
    if (!m_bConverting) DrawCanvas();
}

void CQuendricView::DrawCanvas() {
    if (!CanvasFits()) {
        const qreal ratio = CanvasPixelRatio();
        // The image is made in device pixels: a view of 400 by 300 at ratio 1.5 gets 600 by 450.
        // An image that still fits is drawn over instead of made anew.
        m_canvas = QImage(size() * ratio, QImage::Format_RGB32);
        m_canvas.setDevicePixelRatio(ratio);
    }
    // The mouse is read with the same geometry the board is drawn with, so a click lands on the
    // square seen under it.
    m_input.SetGeometry(Geometry());
    quendric::BoardScene scene;
    scene.geometry = m_input.Geometry();
    scene.width = width();
    scene.height = height();
    scene.extended = m_bExtended;
    scene.showLetters = m_bShowLetters;
    scene.showNumbers = m_bShowNumbers;
    scene.style = &m_style;
    scene.drag = m_input.Drag();
    scene.turned = m_bTurned;
    if (m_input.CursorOn()) {
        // The cursor is kept in the game's rows and columns; on a turned board both are mirrored,
        // so row 6, column 4 is drawn at row 1, column 3.
        scene.cursorRow = m_bTurned ? 7 - m_input.CursorRow() : m_input.CursorRow();
        scene.cursorCol = m_bTurned ? 7 - m_input.CursorCol() : m_input.CursorCol();
    }
    const quendric::MoveMarks* marks = m_board.Tree().ShownMarks(m_game);
    if (marks != nullptr && (!marks->arrows.empty() || !marks->squares.empty())) scene.marks = marks;
    scene.converting = m_bConverting;
    scene.convertingGame = m_nConvertingGame;
    scene.convertingTotal = m_nConvertingTotal;
    {
        QPainter painter(&m_canvas);
        quendric::BoardRenderer renderer(painter, m_game, scene);
        if (m_bConverting)
            renderer.DrawConversion();
        else
            renderer.DrawCanvas();
    }
    LayoutSideControls();
    // Sync compares before it reads, so a redraw that follows no change of the moves does not
    // rebuild the rows. While converting, the games passing through would cost a rebuild for
    // nothing.
    if (!m_bConverting) m_moveModel.Sync();
    if (m_bExtended && !m_bConverting) {
        if (m_playerNames) {
            const auto names = m_playerNames();
            m_strWhiteName = QString::fromLatin1(names.first.c_str());
            m_strBlackName = QString::fromLatin1(names.second.c_str());
        }
        // Drawn for the screen's pixels, as the canvas is.
        const quendric::ExtendedLayout layout = quendric::ExtendedLayout::For(width(), height());
        const qreal ratio = CanvasPixelRatio();
        m_headerPanel = quendric::SidePanelRenderer::Header(m_strWhiteName, m_strBlackName,
                                                            {layout.header.size(), layout.Scale(), ratio});
        m_lostPanel = quendric::SidePanelRenderer::LostPieces(quendric::LostPieces(m_game), m_bTurned, m_style,
                                                              {layout.lostPieces.size(), layout.Scale(), ratio});
        ShowCurrentComment();
    }
    if (!m_bConverting) UpdateAccessibleDescription();
    update();
    emit redrawn();
}

// A ratio set by SetCanvasPixelRatio goes before the screen's; zero or less returns to the
// screen's.
qreal CQuendricView::CanvasPixelRatio() const { return m_canvasRatio > 0 ? m_canvasRatio : devicePixelRatioF(); }

// Comparing in view units rounds off the fractions: width 101 at ratio 1.5 makes 152 pixels, and
// 152 / 1.5 is 101.3, which rounds back to 101.
bool CQuendricView::CanvasFits() const {
    return !m_canvas.isNull() && m_canvas.devicePixelRatio() == CanvasPixelRatio() &&
           m_canvas.deviceIndependentSize().toSize() == size();
}

void CQuendricView::SetCanvasPixelRatio(qreal ratio) {
    m_canvasRatio = ratio;
    DrawCanvas();
}

void CQuendricView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!CanvasFits()) Redraw();
}

void CQuendricView::UpdateAccessibleDescription() {
    const int index = m_game.HistoryIndex();
    const std::string lastMove = index >= 0 ? m_moveWriter.MoveText(index) : std::string();
    const bool cursor = m_input.CursorOn();
    const QString text = QString::fromStdString(quendric::DescribeBoard(
        m_game, lastMove, cursor ? m_input.CursorRow() : -1, cursor ? m_input.CursorCol() : -1));
    // DrawCanvas comes here at every redraw outside a conversion; stopping on equal text keeps
    // screen readers from being told the same position again.
    if (text == accessibleDescription()) return;
    setAccessibleDescription(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    emit accessibleDescriptionChanged(text);
}

void CQuendricView::paintEvent(QPaintEvent*) {
    if (!CanvasFits()) DrawCanvas();
    QPainter painter(this);
    painter.fillRect(rect(), quendric::colors::kBackground);
    if (m_bConverting) {
        painter.drawImage(0, 0, m_canvas);
        return;
    }
    // The canvas's last three columns have always been left to the background.
    const quendric::ExtendedLayout layout = quendric::ExtendedLayout::For(width(), height());
    const QRect shown = m_bExtended ? layout.canvasShown : QRect(0, 0, width() - 3, height());
    // The target is in view units, the source in the canvas's pixels: at ratio 2 and a width of
    // 400, 794 pixels go into 397 units.
    const qreal ratio = m_canvas.devicePixelRatio();
    painter.drawImage(QRectF(shown), m_canvas,
                      QRectF(shown.left() * ratio, shown.top() * ratio, shown.width() * ratio, shown.height() * ratio));
    if (m_bExtended) {
        painter.drawImage(layout.header.topLeft(), m_headerPanel);
        painter.drawImage(layout.lostPieces.topLeft(), m_lostPanel);
    }
}

void CQuendricView::ShowCurrentComment() {
    const int index = m_game.HistoryIndex();
    if (m_commentBox == nullptr) return;
    // A comment typed here is the record's; one read from a file is the move's in the tree. At
    // the start there is no move, and no comment to edit: the box is empty (a new game's too).
    std::string comment;
    if (index >= 0) {
        const quendric::MoveNode* node = m_board.Tree().ShownMoveNode(m_game);
        const std::string& typed = m_game.Record(index).comment;
        comment = typed.empty() && node != nullptr ? node->commentAfter : typed;
    }
    // Only a change of move or comment replaces the box's text, so typing survives a redraw.
    if (index == m_nCommentShownFor && comment == m_strCommentShown) return;
    m_nCommentShownFor = index;
    m_strCommentShown = comment;
    m_commentBox->setPlainText(QString::fromLatin1(comment.c_str()));
}

void CQuendricView::AddCommentCommand() {
    const std::string text = m_commentBox->toPlainText().toLatin1().toStdString();
    // A comment that came with the file is edited where it is, so that it is saved as it was.
    if (quendric::MoveNode* node = m_board.Tree().ShownMoveNode(m_game); node != nullptr && !node->commentAfter.empty()) {
        node->commentAfter = text;
        m_board.Tree().NoteChanged();
    }
    m_comments.AddComment(text);
    m_moveModel.Sync();
    // The box keeps what was typed: it now is the move's comment.
    if (m_game.HistoryIndex() < 0) return;
    // Noting index and comment as already shown makes the next ShowCurrentComment leave the box
    // alone, and with it the text cursor.
    m_nCommentShownFor = m_game.HistoryIndex();
    m_strCommentShown = m_game.Record(m_nCommentShownFor).comment;
}

void CQuendricView::ClearMoveList() {
    m_nMoveListLines = 0;
    m_treeSource.NoteRecordsChanged();
}

int CQuendricView::MoveListCount() const { return m_nMoveListLines; }

// The text is not kept: the list's rows come from the tree through m_moveModel. The count goes up,
// and the source is told that the records changed, for the next Sync.
void CQuendricView::AppendMoveListLine(const std::string&) {
    ++m_nMoveListLines;
    m_treeSource.NoteRecordsChanged();
}

// Nothing to select here: the list follows shownMoved, which Sync sends when the move shown
// changes.
void CQuendricView::SelectMoveListEntry(int) {}

void CQuendricView::mousePressEvent(QMouseEvent* event) {
    FollowSize();
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) m_input.LeftButtonDown(at.x(), at.y());
    if (event->button() == Qt::RightButton) m_input.RightButtonDown(at.x(), at.y(), MarkColorOf(event->modifiers()));
}

void CQuendricView::mouseMoveEvent(QMouseEvent* event) {
    FollowSize();
    const QPoint at = event->position().toPoint();
    m_input.MouseMove(at.x(), at.y());
}

void CQuendricView::mouseReleaseEvent(QMouseEvent* event) {
    FollowSize();
    // Qt keeps the mouse with the view while a button is down, so a release outside the view
    // arrives here as well and puts the lifted piece back.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) m_input.RightButtonUp(at.x(), at.y());
    if (event->button() != Qt::LeftButton) return;
    m_input.LeftButtonUp(at.x(), at.y());
}

// The board cursor has first claim on a key, then a typed move, then a variation; what is left
// goes to m_input and to the base class.
void CQuendricView::keyPressEvent(QKeyEvent* event) {
    FollowSize();
    if (CursorKey(*event)) return;
    // Shift is allowed, since capitals such as N need it; with Ctrl, Alt or Meta a letter does not
    // open the entry.
    const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    const QString text = event->text();
    // A move is typed from its first letter: a file for a pawn, a piece, or O for castling.
    if (plain && text.size() == 1 && QStringLiteral("abcdefghNBRQKO").contains(text.at(0))) {
        OpenMoveEntry(text);
        return;
    }
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && EnterVariation(key == Qt::Key_Down ? 1 : -1)) return;
    m_input.KeyPressed(InputKey(event->key()));
    QWidget::keyPressEvent(event);
}

// Gives true when the key is used up. Space and Enter start the cursor or, when it is on, select
// its square; Escape with no cursor gives false, so the key goes on.
bool CQuendricView::CursorKey(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return false;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_input.CursorOn())
            m_input.CursorSelect();
        else
            m_input.StartCursor();
        return true;
    case Qt::Key_Escape:
        if (!m_input.CursorOn()) return false;
        m_input.StopCursor();
        return true;
    default: break;
    }
    // Without the cursor the arrows keep their meaning: Undo, Redo, the games and the variations.
    if (!m_input.CursorOn()) return false;
    switch (event.key()) {
    case Qt::Key_Left: m_input.MoveCursor(-1, 0); return true;
    case Qt::Key_Right: m_input.MoveCursor(1, 0); return true;
    case Qt::Key_Up: m_input.MoveCursor(0, -1); return true;
    case Qt::Key_Down: m_input.MoveCursor(0, 1); return true;
    default: return false;
    }
}

void CQuendricView::OpenMoveEntry(const QString& text) {
    if (m_moveEntry == nullptr) {
        m_moveEntry = new QLineEdit(this);
        m_moveEntry->setAccessibleName(QStringLiteral("Move"));
        m_moveEntry->setPlaceholderText(QStringLiteral("Move (e4, Nf3, O-O, e2e4)"));
        // Its Enter and Escape are taken in eventFilter: a line edit passes Enter on to the
        // board, which would switch the cursor on.
        m_moveEntry->installEventFilter(this);
    }
    // Across the middle of the board, over the fourth and fifth ranks.
    const quendric::Rect top = Geometry().SquareRect(3, 0);
    const quendric::Rect bottom = Geometry().SquareRect(4, 7);
    const int height = m_moveEntry->sizeHint().height();
    // Centred on the line between the two ranks: with squares of 40 from 0, top 120, bottom 200
    // and a height of 24 give 148, so the entry covers 148 to 172 around 160.
    m_moveEntry->setGeometry(top.left, (top.top + bottom.bottom - height) / 2, bottom.right - top.left, height);
    m_moveEntry->setText(text);
    m_moveEntry->show();
    m_moveEntry->raise();
    // The key that opened the entry is already its first letter. This focus reason does not select
    // the text, so the next key is added to it instead of replacing it.
    m_moveEntry->setFocus(Qt::OtherFocusReason);
}

void CQuendricView::CloseMoveEntry() {
    if (m_moveEntry == nullptr) return;
    m_moveEntry->hide();
    setFocus(Qt::OtherFocusReason);
}

void CQuendricView::PlayEnteredMove() {
    const std::string text = m_moveEntry->text().trimmed().toStdString();
    CloseMoveEntry();
    if (text.empty()) return;
    if (!quendric::EnterMove(m_game, text))
        m_promptRelay.ShowStatus(0, "Not a move on this board: " + text, false);
}

// Returning true ends the event here, so neither the line edit nor the board sees Enter or Escape;
// other keys go on to the line edit.
bool CQuendricView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_moveEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            CloseMoveEntry();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PlayEnteredMove();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CQuendricView::GoToNode(int node) {
    // As Undo and Redo: only while the board is open to moves.
    if (!m_game.IsEditing() || node < 0) return;
    m_treeSource.ShowNode(node);
    Redraw();
}

// False tells keyPressEvent that the arrow was not used, and Up or Down then goes to m_input. Down
// asks for step 1, Up for step -1.
bool CQuendricView::EnterVariation(int step) {
    quendric::GameTree& tree = m_board.Tree();
    if (!m_game.IsEditing() || !tree.HasExtras()) return false;
    const int target = tree.AlternativeAtShown(m_game, step);
    if (target < 0) return false;
    tree.ShowNode(m_game, target);
    Redraw();
    return true;
}

void CQuendricView::ShowMoveMenu(CMoveListView& list, const QPoint& at) {
    quendric::GameTree& tree = m_board.Tree();
    const int node = list.NodeAt(at);
    if (node <= quendric::MoveTree::kRoot || !tree.IsActive()) return;
    // The four entries stay visible but are greyed when editing is off or a peer is connected; the
    // first three also need the node to lie in a variation.
    const bool mayEdit = m_game.IsEditing() && !m_game.PeerConnected();
    const bool inVariation = tree.IsInVariation(node);
    QMenu menu(this);
    QAction* promote = menu.addAction(QStringLiteral("Promote variation"));
    QAction* mainLine = menu.addAction(QStringLiteral("Make main line"));
    QAction* deleteVariation = menu.addAction(QStringLiteral("Delete variation"));
    QAction* deleteFrom = menu.addAction(QStringLiteral("Delete from here"));
    promote->setEnabled(mayEdit && inVariation);
    mainLine->setEnabled(mayEdit && inVariation);
    deleteVariation->setEnabled(mayEdit && inVariation);
    deleteFrom->setEnabled(mayEdit);
    // exec gives null when the menu is dismissed, which matches none of the entries.
    QAction* chosen = menu.exec(list.viewport()->mapToGlobal(at));
    if (chosen == promote) tree.PromoteVariation(node);
    else if (chosen == mainLine) tree.MakeMainLine(node);
    else if (chosen == deleteVariation) tree.DeleteVariation(m_game, node);
    else if (chosen == deleteFrom) tree.DeleteFrom(m_game, node);
    Redraw();
}

void CQuendricView::NewGameCommand() {
    m_clock.ZeroForNewGame();
    m_game.NewGameCommand();
}

void CQuendricView::LetterCommand() {
    m_bShowLetters = !m_bShowLetters;
    Redraw();
}

void CQuendricView::NumberCommand() {
    m_bShowNumbers = !m_bShowNumbers;
    Redraw();
}

void CQuendricView::LearningCommand() {
    m_game.SetLearning(!m_game.IsLearning());
    Redraw();
}

void CQuendricView::GameStateCommand() {
    quendric::GameStateValues values = quendric::GameStateValues::FromGame(m_game);
    // The dialog works on a copy of the values, so cancelling leaves the game as it was.
    if (!m_dialogs->EditGameState(values)) return;
    values.ApplyTo(m_game);
    m_promptRelay.MessageBox("Changed game state, Use Edit->Manual Edit->Player Turn to chage Player's turn");
}

void CQuendricView::EnterMoveCommand() {
    std::string text;
    if (m_dialogs->AskMoveText(text)) quendric::EnterMove(m_game, text);
}

void CQuendricView::GoToMoveCommand() {
    const quendric::ReplayState replay = m_game.Replay();
    if (!((replay.running && replay.paused) || m_game.IsEditing())) {
        m_promptRelay.MessageBox("Start and pause the Replay or enable editing!");
        return;
    }
    std::vector<std::string> lines;
    for (int i = 0; i <= m_game.LastMoveIndex(); ++i) lines.push_back(m_moveWriter.MoveListLine(i));
    if (lines.empty()) {
        m_promptRelay.MessageBox("No data found!");
        return;
    }
    // Lines are counted from 0 and GoToMove is given one more: the first line, k = 0, asks for
    // GoToMove(1).
    m_dialogs->ShowGoToMove(lines, [this](int k) { m_game.GoToMove(k + 1); });
}

void CQuendricView::LostPiecesCommand() { m_dialogs->ShowLostPieces(quendric::LostPieces(m_game)); }

void CQuendricView::PrintTo(QPrinter& printer) {
    // The painter starts the print job when it opens on the printer and ends it when it goes out
    // of scope. The page is measured in the printer's own pixels, and the board is printed the way
    // round it is shown.
    QPainter painter(&printer);
    quendric::BoardPrinter::PrintPage(painter, QRect(0, 0, printer.width(), printer.height()), m_game, m_style,
                                        m_bTurned);
}

}  // namespace quendric
