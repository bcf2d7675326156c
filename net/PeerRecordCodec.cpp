/*
 * Translates between GameEvent values and the byte records sent over a connection. EncodeRecord
 * picks a record builder by the event's type, and DecodeRecord checks a record and rebuilds the
 * event from its type byte. Several events share one shape in both directions: a flag in byte 1, a
 * name from byte 1 or an id in bytes 1 to 4. The two are not full mirrors, as one event has no
 * record and some record types have no event. Nothing is kept between calls.
 */
#include "net/PeerRecordCodec.h"

#include "net/PeerRecordParser.h"
#include "net/PeerRecords.h"
#include "net/RecordReader.h"

namespace quendric {

namespace {

// Merges several lambdas into one object by inheriting from them all. The using declaration brings
// their call operators into one overload set, so that std::visit can choose by argument type.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
// Lets the compiler deduce the lambda types from the braces, as their names cannot be written out.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

PeerRecord FlagRecord(EventType type, bool on) { return MakeByteEvent(type, on ? 1 : 0); }

PeerRecord EncodeMove(const MoveEvent& m) {
    // A plain move is built without its piece; only promotions and placements need one.
    if (m.kind == MoveEvent::Kind::Plain) return MakeMoveEvent(m.senderTurned, m.fromRow, m.fromCol, m.toRow, m.toCol);
    const MoveEventKind kind = m.kind == MoveEvent::Kind::Promotion ? kPromotionMove : kPlacement;
    return MakePieceMoveEvent(kind, m.senderTurned, m.fromRow, m.fromCol, m.toRow, m.toCol, m.piece);
}

// The squares stay as the sender saw them, with the flag beside them. Whoever uses the event must
// mirror them, as PeerEventHandler::ApplyMove does for the raw record.
std::optional<GameEvent> DecodeMove(const std::uint8_t* record, int length) {
    const auto f = ParseMoveEvent(record, length);
    if (!f) return std::nullopt;
    // Any kind other than promotion or placement is read as a plain move.
    const auto kind = f->kind == kPromotionMove ? MoveEvent::Kind::Promotion
                      : f->kind == kPlacement   ? MoveEvent::Kind::Placement
                                                : MoveEvent::Kind::Plain;
    return MoveEvent{f->senderFlipped, f->fromRow, f->fromCol, f->toRow, f->toCol, kind, f->piece};
}

}  // namespace

// GameEndEvent has no record form and gives an empty vector, so a result without bytes means there
// is nothing to send.
PeerRecord EncodeRecord(const GameEvent& event) {
    // Every alternative needs a handler that accepts it, otherwise std::visit does not compile.
    // All handlers must also return the same type, which is why the empty case names PeerRecord
    // explicitly.
    return std::visit(
        Overloaded{
            [](const MoveEvent& e) { return EncodeMove(e); },
            [](const UndoEvent& e) { return FlagRecord(EventUndo, e.redraw); },
            [](const RedoEvent& e) { return FlagRecord(EventRedo, e.redraw); },
            [](const FirstMoveEvent&) { return MakeByteEvent(EventFirstMove, 0); },
            [](const LastMoveEvent&) { return MakeByteEvent(EventLastMove, 0); },
            [](const GoToMoveEvent& e) { return MakeGoToMoveEvent(e.halfMoves); },
            [](const ResetBoardEvent&) { return MakeResetBoardEvent(); },
            [](const NewGameEvent&) { return MakeBareEvent(EventNewGame); },
            [](const FenEvent& e) { return MakeFenEvent(e.text); },
            [](const GameInfoEvent& e) { return MakeGameInfoEvent(e.tags); },
            [](const EditRequestEvent& e) { return MakeNameEvent(EventEditRequest, e.name); },
            [](const EditOffEvent& e) { return MakeNameEvent(EventEditOff, e.name); },
            [](const EditAnswerEvent& e) { return MakeBareEvent(e.accepted ? EventEditAccepted : EventEditRejected); },
            [](const ClearBoardEvent&) { return MakeBareEvent(EventClearBoard); },
            [](const TurnEvent& e) { return FlagRecord(EventTurn, e.changed); },
            [](const LegalCheckEvent& e) { return MakeLegalCheckEvent(e.checking, e.name); },
            [](const PauseEvent& e) { return FlagRecord(EventPause, e.paused); },
            [](const ReplayRequestEvent& e) { return MakeNameEvent(EventReplayRequest, e.name); },
            [](const ReplayAnswerEvent& e) {
                // The answer is carried by the record type alone, with no flag byte. DecodeRecord
                // turns the two types back into true and false.
                return MakeBareEvent(e.accepted ? EventReplayAccepted : EventReplayRejected);
            },
            [](const ReplayOverEvent&) { return MakeBareEvent(EventReplayOver); },
            [](const ChatEvent& e) { return MakeChatEvent(e.line); },
            [](const ObserverChatEvent& e) { return MakeObserverChatEvent(e.id, e.line); },
            [](const PlayerNameEvent& e) { return MakeNameEvent(EventPlayerName, e.name); },
            [](const ResignEvent& e) { return MakeNameEvent(EventResign, e.name); },
            [](const DrawOfferEvent& e) { return MakeNameEvent(EventDrawOffer, e.name); },
            [](const DrawAnswerEvent& e) {
                // A draw answer also splits into two types, but it keeps the name, which the
                // receiver shows in its message.
                return MakeNameEvent(e.accepted ? EventDrawAccepted : EventDrawRejected, e.name);
            },
            [](const AreYouOkEvent& e) { return MakeIdEvent(EventAreYouOk, e.id); },
            [](const FineEvent& e) { return MakeIdEvent(EventFine, e.id); },
            [](const ObserverJoinEvent& e) { return MakeIdEvent(EventObserverJoin, e.id); },
            [](const EngineLineEvent& e) { return MakeEngineLineEvent(e.line); },
            [](const GameEndEvent&) { return PeerRecord{}; },
        },
        event);
}

// Returns no event both for a malformed record and for a well-formed type without an event, so a
// caller cannot tell the two apart by the result.
std::optional<GameEvent> DecodeRecord(const std::uint8_t* record, int length) {
    if (!IsWellFormedRecord(record, length)) return std::nullopt;
    const RecordReader r(record, length);
    // These three readers cover the common layouts and start right after the type byte. A missing
    // field becomes an empty name, false or 0.
    const auto name = [&r] { return r.TerminatedText(1).value_or(std::string()); };
    const auto flag = [&r] { return r.Byte(1).value_or(0) != 0; };
    const auto id = [&r] { return r.Int32(1).value_or(0); };
    switch (*r.Byte(0)) {
        case EventMove: return DecodeMove(record, length);
        case EventChat: return ChatEvent{r.TextToEnd(1)};
        // The id fills bytes 1 to 4, which puts the text at byte 5.
        case EventObserverChat: return ObserverChatEvent{id(), r.TerminatedText(5).value_or(std::string())};
        case EventResetBoard: return ResetBoardEvent{};
        case EventUndo: return UndoEvent{flag()};
        case EventRedo: return RedoEvent{flag()};
        case EventFirstMove: return FirstMoveEvent{};
        case EventLastMove: return LastMoveEvent{};
        case EventNewGame: return NewGameEvent{};
        case EventPlayerName: return PlayerNameEvent{name()};
        case EventResign: return ResignEvent{name()};
        case EventDrawOffer: return DrawOfferEvent{name()};
        case EventDrawRejected: return DrawAnswerEvent{false, name()};
        case EventDrawAccepted: return DrawAnswerEvent{true, name()};
        case EventEditRequest: return EditRequestEvent{name()};
        case EventEditOff: return EditOffEvent{name()};
        case EventClearBoard: return ClearBoardEvent{};
        case EventEditAccepted: return EditAnswerEvent{true};
        case EventEditRejected: return EditAnswerEvent{false};
        // The flag takes byte 1, so the name starts at byte 2 and the common name reader would be
        // one byte off.
        case EventLegalCheck: return LegalCheckEvent{flag(), r.TerminatedText(2).value_or(std::string())};
        case EventTurn: return TurnEvent{flag()};
        case EventReplayRequest: return ReplayRequestEvent{name()};
        case EventReplayAccepted: return ReplayAnswerEvent{true};
        case EventReplayRejected: return ReplayAnswerEvent{false};
        case EventReplayOver: return ReplayOverEvent{};
        // The half-move count lies where other records keep their id, so the same reader serves.
        case EventGoToMove: return GoToMoveEvent{id()};
        case EventGameInfo: {
            const auto tags = ParseGameInfo(record, length);
            // Tags that cannot be parsed yield no event rather than one with empty tags.
            if (!tags) return std::nullopt;
            return GameInfoEvent{*tags};
        }
        case EventPause: return PauseEvent{flag()};
        case EventObserverJoin: return ObserverJoinEvent{id()};
        case EventFen: return FenEvent{r.TextToEnd(1)};
        case EventAreYouOk: return AreYouOkEvent{id()};
        case EventFine: return FineEvent{id()};
        case EventEngineLine: return EngineLineEvent{r.TerminatedText(1).value_or(std::string())};
        // Reached by types such as EventAccepted, EventObserverGame and EventSetPosition, which
        // PeerEventHandler applies straight from the record.
        default: return std::nullopt;
    }
}

}  // namespace quendric
