/*
 * Applies incoming records to the local game, display and ports, and answers those that ask
 * something. HandlePeerEvent checks the record, and Apply offers it to one group method after
 * another until one returns true. Only then is the record forwarded to the observers and the
 * arrival announced. Answers leave through Dispatch as local events, while moves and navigation
 * are played with Origin::Peer. The group methods read fields without testing for their presence,
 * so they must run only after the check.
 */
#include "net/PeerEventHandler.h"
#include "net/PeerRecords.h"

#include "net/PeerRecordCodec.h"
#include "net/PeerRecordParser.h"
#include "net/SessionRules.h"

namespace quendric {

bool PeerEventHandler::HandlePeerEvent(const std::uint8_t* record, int length, int mode) {
    // Chess-server input is plain text, so it skips the record check and is never forwarded to
    // observers.
    if (mode == kIcsTextMode) {
        const RecordReader text(record, length);
        m_ports.notices.HandleIcsText(text.TextToEnd(0));
        m_ports.notices.NotifyReceivedData();
        return true;
    }
    // The group methods dereference the reader's optional fields directly and rely on this check.
    // A new record type with fields needs its layout covered there before a group reads it.
    if (!IsWellFormedRecord(record, length)) return false;
    Apply(RecordReader(record, length));
    // Forwarding follows Apply, so observers get the record only after any question or message box
    // in Apply has returned.
    m_links.ForwardToObservers(record, length);
    m_ports.notices.NotifyReceivedData();
    return true;
}

void PeerEventHandler::Apply(const RecordReader& r) {
    // The order of the groups does not affect the result, since each type is handled in one group
    // only. A group must return false for a type it does not know, or the later groups never see
    // it.
    if (ApplyNavigation(r) || ApplyConversation(r) || ApplyEditing(r) || ApplyReplay(r) ||
        ApplyObserverRecords(r) || ApplyPositionRecords(r))
        return;
    // Unknown types are ignored.
}

// Undo and redo leave the switch and reach the common Redraw below; the other three return at once
// and skip it.
bool PeerEventHandler::ApplyNavigation(const RecordReader& r) {
    switch (*r.Byte(0)) {
        case EventUndo:
            m_game.TakeBack(*r.Byte(1) != 0);
            break;
        case EventRedo:
            m_game.StepForward(*r.Byte(1) != 0);
            break;
        case EventFirstMove:
            m_game.MoveFirst(Origin::Peer);
            return true;
        case EventLastMove:
            m_game.MoveLast(Origin::Peer);
            return true;
        case EventGoToMove:
            m_game.GoToMove(*r.Int32(1), Origin::Peer);
            return true;
        default:
            return false;
    }
    m_display.Redraw();
    return true;
}

bool PeerEventHandler::ApplyConversation(const RecordReader& r) {
    // Read before the type is known, so a record without text here must yield an empty name
    // instead of failing. Only the cases that carry a name use it.
    const std::string name = r.TerminatedText(1).value_or(std::string());
    switch (*r.Byte(0)) {
        case EventChat:
            m_ports.notices.AppendChatLine(r.TextToEnd(1));
            m_display.Redraw();
            break;
        case EventObserverChat:
            // Bytes 1 to 4 hold the writer's id, so the line starts at byte 5.
            m_ports.notices.AppendChatLine(*r.TerminatedText(5));
            m_display.Redraw();
            break;
        case EventNewGame:
            ApplyNewGame(r);
            break;
        case EventRejected:
            m_prompts.MessageBox("server not accepted");
            break;
        case EventAccepted:
            ApplyAccepted(r);
            break;
        case EventPlayerName:
            m_ports.files.SetTag(m_game.TurnColor() == kWhite ? GameTag::Black : GameTag::White, name);
            break;
        // Both endings lead to a new game. The engines get the record only after it, the same
        // order as in PeerCommands::ResignCommand.
        case EventResign:
        case EventDrawAccepted:
            m_prompts.MessageBox(name + (*r.Byte(0) == EventResign ? " resigned from the game" : " accepted for draw"));
            NewGameCommand();
            PassToEngines(r);
            break;
        case EventDrawOffer:
            // The question is asked while the event is being built, so the offer is answered only
            // once the user has chosen. Anything but Yes is sent as a rejection.
            Dispatch(DrawAnswerEvent{m_prompts.Ask(name + " requested for draw, Accept", Buttons::YesNo) == Answer::Yes,
                                     m_game.LocalPlayerName()});
            break;
        case EventDrawRejected:
            m_prompts.MessageBox(name + " rejected for draw");
            break;
        case EventAreYouOk:
            // The id goes back unchanged so that the asker can recognise its own question: one
            // sent with id 7 returns as 7 and matches the asker's peer id in the EventFine case.
            Dispatch(FineEvent{*r.Int32(1)});
            break;
        case EventFine:
            if (m_links.Peer() != nullptr && *r.Int32(1) == m_links.Peer()->Id()) m_prompts.MessageBox("Yes. I am fine!");
            break;
        default:
            return false;
    }
    return true;
}

void PeerEventHandler::PassToEngines(const RecordReader& r) {
    // A record that DecodeRecord has no event for is silently left out. Origin::Peer tells the
    // engines that the event did not start here.
    if (const auto event = DecodeRecord(r.Data(), r.Length())) m_ports.engines.Dispatch(*event, Origin::Peer);
}

void PeerEventHandler::NewGameCommand() {
    m_ports.clocks.ZeroClocks();
    m_game.NewGameCommand();
}

void PeerEventHandler::ApplyNewGame(const RecordReader& r) {
    m_display.Redraw();
    m_ports.clocks.ZeroClocks();
    // An observer gets no message, because the request was not addressed to it.
    if (!m_links.IsObserving()) m_prompts.MessageBox("Your opponent has requested for new game");
    m_game.StartNewGame();
    PassToEngines(r);
}

// The record holds the server's colour in byte 1, the assigned id in bytes 2 to 5 and the server's
// name from byte 6. If the server has White, its name goes into the White tag and the local side
// is set up as Black.
void PeerEventHandler::ApplyAccepted(const RecordReader& r) {
    const int color = *r.Byte(1);
    const std::string serverName = *r.TerminatedText(6);
    const bool known = color == kWhite || color == kBlack;
    if (known) {
        // Before the redraw of the set-up, which shows both names.
        m_ports.files.SetTag(color == kWhite ? GameTag::White : GameTag::Black, serverName);
        m_links.m_nMyId = *r.Int32(2);
        // The peer connection carries the same id as m_nMyId, because chat, questions and the
        // matching of replies read it from the peer.
        if (m_links.Peer() != nullptr) m_links.Peer()->SetId(m_links.m_nMyId);
    }
    // The client plays the other colour; an unknown colour gets the common steps only.
    SetUpLocalSide(m_game, m_prompts, m_display, m_ports.files, m_ports.clocks, m_ports.replay,
                   known ? OtherColor(color) : kNoColor);
    // Answers the acceptance with the local name, which the server stores as a tag in its
    // EventPlayerName case.
    Dispatch(PlayerNameEvent{m_game.LocalPlayerName()});
    m_prompts.MessageBox(serverName + " Accepted for playing chess with " + (color == kWhite ? "White" : "Black") + "Side");
}

bool PeerEventHandler::ApplyEditing(const RecordReader& r) {
    const std::string name = r.TerminatedText(1).value_or(std::string());
    switch (*r.Byte(0)) {
        case EventEditRequest: {
            const bool yes = m_prompts.Ask(name + " " + " Requested for Manual editing. Accept?", Buttons::YesNo) == Answer::Yes;
            // The answer sets the local mode before it is sent, so both sides agree; a refusal
            // also ends editing that was already on.
            m_game.SetEditing(yes);
            Dispatch(EditAnswerEvent{yes});
            break;
        }
        case EventEditOff:
            m_prompts.MessageBox("Manual editing disabled!");
            m_game.SetEditing(false);
            break;
        case EventClearBoard:
            // A board may be cleared only in editing mode. Otherwise the record still counts as
            // handled and changes nothing.
            if (!m_game.IsEditing()) break;
            m_game.ClearBoard();
            m_display.Redraw();
            break;
        case EventEditAccepted:
            m_game.SetEditing(true);
            m_prompts.MessageBox("Manual editing request accepted!");
            break;
        case EventLegalCheck:
            m_game.SetCheckLegalMoves(*r.Byte(1) != 0);
            // The text follows the game's state after the change, not the byte in the record.
            m_prompts.MessageBox(m_game.ChecksLegalMoves() ? "Enabled checking valid move" : "Disabled checking valid move");
            break;
        case EventEditRejected:
            m_game.SetEditing(false);
            m_prompts.MessageBox("Manual editing request rejected!");
            break;
        case EventTurn:
            m_game.SetMayMove(*r.Byte(1) != 0);
            m_prompts.MessageBox("Player turn changed!");
            break;
        default:
            return false;
    }
    return true;
}

bool PeerEventHandler::ApplyReplay(const RecordReader& r) {
    switch (*r.Byte(0)) {
        case EventReplayRequest: {
            const std::string name = *r.TerminatedText(1);
            const bool yes = m_prompts.Ask(name + " " + " Requested for Replay, Accept?", Buttons::YesNo) == Answer::Yes;
            m_ports.replay.SetReplayRunning(yes);
            // Replay and manual editing exclude each other: accepting a replay ends editing here,
            // and the requesting side does the same in the EventReplayAccepted case.
            if (yes) m_game.SetEditing(false);
            Dispatch(ReplayAnswerEvent{yes});
            break;
        }
        case EventReplayAccepted:
            m_ports.replay.SetReplayRunning(true);
            m_game.SetEditing(false);
            // The game is rewound and the step set to 0 before the timer starts, so that the first
            // tick finds the replay at its beginning.
            m_game.MoveFirst();
            m_ports.replay.SetReplayStep(0);
            m_ports.replay.StartReplayTimer();
            break;
        case EventReplayRejected:
            m_ports.replay.SetReplayRunning(false);
            m_prompts.MessageBox("Replay request rejected!");
            break;
        case EventReplayOver:
            m_prompts.MessageBox("Demo stopped/over: Result-" + m_ports.files.Tag(GameTag::Result));
            m_ports.replay.SetReplayRunning(false);
            break;
        case EventReplayPosition:
            // The step travels in a single byte, so it ranges from 0 to 255.
            m_ports.replay.SetReplayStep(*r.Byte(1));
            m_display.Redraw();
            break;
        case EventPause:
            m_ports.clocks.ApplyPause(*r.Byte(1) != 0);
            break;
        case EventEngineLine: {
            const std::string line = *r.TerminatedText(1);
            // The line goes to each side an engine plays, so it is written twice when engines play
            // both colours and not at all when none does.
            if (m_ports.engines.IsEngineSide(kWhite)) m_ports.engines.WriteLine(kWhite, line);
            if (m_ports.engines.IsEngineSide(kBlack)) m_ports.engines.WriteLine(kBlack, line);
            break;
        }
        default:
            return false;
    }
    return true;
}

bool PeerEventHandler::ApplyObserverRecords(const RecordReader& r) {
    switch (*r.Byte(0)) {
        case EventObserverAccepted:
            m_links.m_nMyId = *r.Int32(1);
            if (m_links.Peer() != nullptr) m_links.Peer()->SetId(m_links.m_nMyId);
            // From here on chat goes out as ObserverChatEvent with the id stored above. The join
            // sent below carries that id too, and the server addresses the game to it.
            m_links.SetObserving(true);
            m_game.SetEditing(false);
            m_prompts.MessageBox(*r.TerminatedText(5) + " Accepted you as observer");
            Dispatch(ObserverJoinEvent{m_links.m_nMyId});
            break;
        case EventObserverJoin: {
            // The joining observer's id is put into the game record, and the PGN text is closed
            // with the asterisk that marks an unfinished game.
            const PeerRecord game = MakeObserverGameEvent(*r.Int32(1), m_ports.files.WritePgn() + "*\r\n\r\n");
            // The record goes to all observers, and each one loads the game only if the id is its
            // own. A join request itself is not a forwarded type.
            m_links.ForwardToObservers(game.data(), static_cast<int>(game.size()));
            break;
        }
        case EventObserverGame:
            if (m_links.Peer() != nullptr && *r.Int32(1) == m_links.Peer()->Id())
                m_ports.files.ReadPgn(*r.TerminatedText(5));
            break;
        default:
            return false;
    }
    return true;
}

bool PeerEventHandler::ApplyPositionRecords(const RecordReader& r) {
    switch (*r.Byte(0)) {
        case EventMove:
            ApplyMove(r.Data(), r.Length());
            break;
        case EventResetBoard:
            m_game.ResetBoard();
            break;
        case EventGameInfo:
            m_ports.files.SetGameTags(*ParseGameInfo(r.Data(), r.Length()));
            break;
        case EventSetPosition:
            ApplySetPosition(r.Data(), r.Length());
            break;
        case EventFen:
            m_ports.files.ReadFenPosition(r.TextToEnd(1));
            break;
        default:
            return false;
    }
    return true;
}

void PeerEventHandler::ApplyMove(const std::uint8_t* record, int length) {
    // The result is used untested, which relies on the check in HandlePeerEvent.
    const MoveEventFields f = *ParseMoveEvent(record, length);
    // The record holds the squares as the sender's board shows them.
    const auto normal = [&f](int n) { return f.senderFlipped ? 7 - n : n; };
    // On a turned board both coordinates are mirrored: row 6, column 4 becomes row 1, column 3. An
    // unturned sender's squares pass unchanged.
    const BoardMove move{normal(f.fromRow), normal(f.fromCol), normal(f.toRow), normal(f.toCol), kNoPiece};
    // A placement uses only the target square and the piece. Unlike a played move it does not give
    // the local player the right to move.
    if (f.kind == kPlacement) {
        m_game.ForgetLiftedPiece();
        m_game.PlaceChosenPiece(move.toRow, move.toCol, f.piece, Origin::Peer);
    } else {
        // The sender's promotion piece is the piece of this very move.
        m_game.PlayMove(move, f.kind == kPromotionMove ? f.piece : kEmptyPiece, Origin::Peer);
        m_game.SetMayMove(true);
    }
}

void PeerEventHandler::ApplySetPosition(const std::uint8_t* record, int length) {
    const std::vector<PlacedPiece> pieces = *ParseSetPosition(record, length);
    // The board is reset, turned to its normal side and emptied before the pieces go down, so
    // nothing of the old position remains. An empty list leaves an empty board.
    m_game.ResetBoard();
    m_display.TurnBoard(false);
    m_game.ClearBoard();
    for (const PlacedPiece& p : pieces) m_game.PutPiece(p.row, p.col, p.piece);
    // One redraw after the last piece shows the finished position.
    m_display.Redraw();
}

}  // namespace quendric
