// Record layouts, the bounds-checked parsing and the frame reader.
#include "net/PeerRecords.h"
#include "net/FrameReader.h"
#include "net/PeerRecordCodec.h"
#include "net/PeerRecordParser.h"

#include <gtest/gtest.h>

#include <climits>

namespace quendric {
namespace {

// Checks the wire format from both ends: builders produce bytes, which are compared with literal
// layouts, decoded and encoded again, cut short, or filled with values out of range. FrameReader
// then has to find the records in a stream of length prefixes, whatever pieces it arrives in. The
// helper turns a list of numbers into a record, keeping the low eight bits of each, so that
// layouts can be written down without the builders. A change to a builder needs the matching
// change in parser and validator, or one of these tests fails.
PeerRecord Bytes(std::initializer_list<int> values) {
    PeerRecord out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

// Every record that carries a game event, as a peer writes it: read into the event and written
// back, it is the same bytes, so passing a game on through typed events changes nothing on the wire.
TEST(EventRecords, AGameEventReadFromThePeerIsWrittenBackByteForByte) {
    GameTags tags;
    tags[GameTag::White] = "Ann Lee";
    tags[GameTag::Event] = "Club";
    // Flags appear with both values, and the odd contents are deliberate: an emptied square, an
    // empty name, move number -1 and a position text that ends in a line break. A decoder that
    // tidied up any of them would change the bytes.
    const PeerRecord records[] = {
        MakeMoveEvent(false, 6, 4, 4, 4),
        MakeMoveEvent(true, 1, 3, 3, 3),
        MakePieceMoveEvent(kPromotionMove, true, 1, 0, 0, 0, PieceCode{'n', kBlack, kKnight}),
        MakePieceMoveEvent(kPlacement, false, 4, 4, 4, 4, PieceCode{'Q', kWhite, kQueen}),
        MakePieceMoveEvent(kPlacement, false, 7, 0, 7, 0, kEmptyPiece),
        MakeChatEvent("Ann: hello"),
        MakeObserverChatEvent(202, "Obs: hi"),
        MakeResetBoardEvent(),
        MakeByteEvent(EventUndo, 1), MakeByteEvent(EventUndo, 0),
        MakeByteEvent(EventRedo, 1), MakeByteEvent(EventRedo, 0),
        MakeByteEvent(EventFirstMove, 0), MakeByteEvent(EventLastMove, 0),
        MakeBareEvent(EventNewGame),
        MakeNameEvent(EventPlayerName, "Ann"),
        MakeNameEvent(EventResign, "Ann"),
        MakeNameEvent(EventDrawOffer, "Ann"),
        MakeNameEvent(EventDrawRejected, "Bob"), MakeNameEvent(EventDrawAccepted, "Bob"),
        MakeNameEvent(EventEditRequest, "Ann"), MakeNameEvent(EventEditOff, "Ann"),
        MakeBareEvent(EventClearBoard),
        MakeBareEvent(EventEditAccepted), MakeBareEvent(EventEditRejected),
        MakeLegalCheckEvent(true, "Ann"), MakeLegalCheckEvent(false, ""),
        MakeByteEvent(EventTurn, 1), MakeByteEvent(EventTurn, 0),
        MakeNameEvent(EventReplayRequest, "Cli"),
        MakeBareEvent(EventReplayAccepted), MakeBareEvent(EventReplayRejected), MakeBareEvent(EventReplayOver),
        MakeGoToMoveEvent(7), MakeGoToMoveEvent(-1),
        MakeGameInfoEvent(tags),
        MakeByteEvent(EventPause, 1), MakeByteEvent(EventPause, 0),
        MakeIdEvent(EventObserverJoin, 201),
        MakeFenEvent("8/8/8/3k4/8/8/4P3/4K3 b - - 0 50\r\n"),
        MakeIdEvent(EventAreYouOk, 100), MakeIdEvent(EventFine, 100),
        MakeEngineLineEvent("result 0-1 {Black mates}"),
    };
    for (const PeerRecord& record : records) {
        const auto event = DecodeRecord(record.data(), static_cast<int>(record.size()));
        // Stops here when nothing was decoded, because the next line dereferences the event.
        ASSERT_TRUE(event.has_value()) << "type " << int(record[0]);
        EXPECT_EQ(EncodeRecord(*event), record) << "type " << int(record[0]);
    }
}

// The records of the connection itself (and broken ones) are no game event: the network reads
// them where they arrive and nothing else sees them.
TEST(EventRecords, ConnectionRecordsAndBrokenOnesAreNoGameEvent) {
    // The last three rows are a move without its target column and kind, a move number with one
    // byte of four, and an unknown type. The unknown one passes IsWellFormedRecord further down,
    // so being well formed does not make a record a game event.
    const PeerRecord records[] = {
        MakeRejectedEvent(), MakeAcceptedEvent(2, 7, "Ann"), MakeObserverAcceptedEvent(7, "Ann"),
        MakeObserverGameEvent(7, "1. e4 *"), MakeByteEvent(EventReplayPosition, 3),
        MakeSetPositionEvent({}), Bytes({EventMove, 0, 6, 4, 4}), Bytes({EventGoToMove, 1}), Bytes({200, 1}),
    };
    for (const PeerRecord& record : records)
        EXPECT_FALSE(DecodeRecord(record.data(), static_cast<int>(record.size())).has_value()) << int(record[0]);
}

TEST(EventRecords, LayoutsAreByteExact) {
    // Numbers take four bytes, lowest first: 0x01020304 is written 4, 3, 2, 1. The colour stands
    // before the id, and a zero ends the name.
    EXPECT_EQ(MakeAcceptedEvent(2, 0x01020304, "Ann"), Bytes({11, 2, 4, 3, 2, 1, 'A', 'n', 'n', 0}));
    // Negative ids are two's complement, so -2 becomes FE FF FF FF. There is no colour byte here,
    // and the id starts right after the type.
    EXPECT_EQ(MakeObserverAcceptedEvent(-2, "Al"), Bytes({35, 0xFE, 0xFF, 0xFF, 0xFF, 'A', 'l', 0}));
    EXPECT_EQ(MakeObserverChatEvent(7, "a: b"), Bytes({2, 7, 0, 0, 0, 'a', ':', ' ', 'b', 0}));
    // Player chat has no ending zero: the length of the record ends the text. Observer chat above
    // has both an id and a zero.
    EXPECT_EQ(MakeChatEvent("a: b"), Bytes({1, 'a', ':', ' ', 'b'}));
    // Without a name the record is the type alone, not a type followed by an empty string.
    EXPECT_EQ(MakeRejectedEvent(), Bytes({10}));
    EXPECT_EQ(MakeRejectedEvent("S"), Bytes({10, 'S', 0}));
    EXPECT_EQ(MakeIdEvent(EventAreYouOk, 5), Bytes({40, 5, 0, 0, 0}));
    EXPECT_EQ(MakeObserverGameEvent(1, "*"), Bytes({37, 1, 0, 0, 0, '*', 0}));
    EXPECT_EQ(MakeEngineLineEvent("resign"), Bytes({42, 'r', 'e', 's', 'i', 'g', 'n', 0}));
    // After the type come the count in four bytes and then eight bytes for each piece: row,
    // column, kind, colour and the letter in four bytes. One piece makes 1+4+8=13 bytes.
    EXPECT_EQ(MakeSetPositionEvent({{7, 4, PieceCode{'K', kWhite, kKing}}}),
              Bytes({38, 1, 0, 0, 0, 7, 4, kKing, kWhite, 'K', 0, 0, 0}));
}

TEST(EventRecords, SendersKeepTheSizeLimits) {
    const std::string longText(5000, 'x');
    // The text is cut so that the whole record, with type, id and ending zero, comes to exactly
    // the limit; 5000 characters are meant to be well beyond it.
    EXPECT_EQ(MakeObserverChatEvent(1, longText).size(), static_cast<std::size_t>(kMaxObserverChatLength));
    EXPECT_EQ(MakeEngineLineEvent(longText).size(), static_cast<std::size_t>(kMaxEngineLineLength));
    // The cut must spare the ending zero, since an engine line without it is refused as truncated.
    EXPECT_EQ(MakeEngineLineEvent(longText).back(), 0);
    const std::string huge(kMaxRecordLength * 2, 'p');
    // Twice the limit goes in. Only the upper bound is checked, so the builder may stop short of
    // it.
    EXPECT_LE(MakeObserverGameEvent(1, huge).size(), static_cast<std::size_t>(kMaxRecordLength));
}

TEST(EventRecords, ParsersReadBackWhatTheBuildersWrote) {
    GameTags tags;
    // Tag number i gets i copies of its own letter: the first is empty, the second "b", the third
    // "cc". Lengths and letters all differ, so swapped or shifted tags cannot compare equal.
    for (std::size_t i = 0; i < kGameTagCount; ++i) tags[GameTags::At(i)] = std::string(i, static_cast<char>('a' + i));
    const PeerRecord info = MakeGameInfoEvent(tags);
    const auto parsed = ParseGameInfo(info.data(), static_cast<int>(info.size()));
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(*parsed == tags);

    const std::vector<PlacedPiece> pieces = {{0, 0, PieceCode{'r', kBlack, kRook}}, {6, 3, PieceCode{'P', kWhite, kPawn}}};
    const PeerRecord position = MakeSetPositionEvent(pieces);
    const auto placed = ParseSetPosition(position.data(), static_cast<int>(position.size()));
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->size(), 2u);
    // The second piece is the one to look at: a wrong size for a piece entry would still read the
    // first correctly and go wrong here.
    EXPECT_EQ((*placed)[1].row, 6);
    EXPECT_EQ((*placed)[1].piece, (PieceCode{'P', kWhite, kPawn}));

    // The start column, 2, differs from both rows, 1 and 0, so mixed-up coordinates have a chance
    // to show, and the turned flag is set so that it cannot pass as a default.
    const PeerRecord promotion = MakePieceMoveEvent(kPromotionMove, true, 1, 2, 0, 2, PieceCode{'N', kWhite, kKnight});
    const auto move = ParseMoveEvent(promotion.data(), static_cast<int>(promotion.size()));
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->senderFlipped);
    EXPECT_EQ(move->kind, kPromotionMove);
    EXPECT_EQ(move->piece, (PieceCode{'N', kWhite, kKnight}));
}

// Every record of the table is well formed at full length and at every length from
// `shortest` on; every shorter prefix is refused.
TEST(EventRecords, TruncatedRecordsOfEveryTypeAreRefused) {
    struct Case {
        PeerRecord record;
        std::size_t shortest;
    };
    GameTags tags;
    tags[GameTag::Event] = "Club";
    // The shortest lengths follow from the layouts. A move takes 7 bytes, and 13 with a piece,
    // whose letter adds four and colour and kind one each. "Bob" with type and zero takes 5, an
    // acceptance for "Srv" 1+1+4+3+1=10, and two placed pieces 1+4+2*8=21. Where the shortest is
    // 1, whatever follows the type may be missing; an undo, by contrast, needs its second byte.
    const Case cases[] = {
        {MakeMoveEvent(false, 6, 4, 4, 4), 7},
        {MakePieceMoveEvent(kPromotionMove, false, 1, 0, 0, 0, PieceCode{'Q', kWhite, kQueen}), 13},
        {MakePieceMoveEvent(kPlacement, false, 3, 3, 3, 3, kEmptyPiece), 13},
        {MakeChatEvent("a: hi"), 1},
        {MakeObserverChatEvent(9, "a: hi"), 11},
        {MakeByteEvent(EventResetBoard, 1), 1},
        {MakeByteEvent(EventUndo, 1), 2},
        {MakeByteEvent(EventRedo, 1), 2},
        {MakeByteEvent(EventFirstMove, 0), 1},
        {MakeByteEvent(EventLastMove, 0), 1},
        {MakeBareEvent(EventNewGame), 1},
        {MakeRejectedEvent("Srv"), 1},
        {MakeAcceptedEvent(2, 77, "Srv"), 10},
        {MakeNameEvent(EventPlayerName, "Bob"), 5},
        {MakeNameEvent(EventResign, "Bob"), 5},
        {MakeNameEvent(EventDrawOffer, "Bob"), 5},
        {MakeNameEvent(EventDrawRejected, "Bob"), 5},
        {MakeNameEvent(EventDrawAccepted, "Bob"), 5},
        {MakeNameEvent(EventEditRequest, "Bob"), 5},
        {MakeNameEvent(EventEditOff, "Bob"), 5},
        {MakeBareEvent(EventClearBoard), 1},
        {MakeBareEvent(EventEditAccepted), 1},
        {MakeLegalCheckEvent(true, "Bob"), 2},
        {MakeBareEvent(EventEditRejected), 1},
        {MakeByteEvent(EventTurn, 1), 2},
        {MakeNameEvent(EventReplayRequest, "Bob"), 5},
        {MakeBareEvent(EventReplayAccepted), 1},
        {MakeBareEvent(EventReplayRejected), 1},
        {MakeBareEvent(EventReplayOver), 1},
        {MakeByteEvent(EventReplayPosition, 3), 2},
        {MakeGoToMoveEvent(12), 5},
        {MakeGameInfoEvent(tags), 18},
        {MakeByteEvent(EventPause, 1), 2},
        {MakeObserverAcceptedEvent(5, "Srv"), 9},
        {MakeIdEvent(EventObserverJoin, 5), 5},
        {MakeObserverGameEvent(5, "1. e4 *"), 13},
        {MakeSetPositionEvent({{7, 4, PieceCode{'K', kWhite, kKing}}, {0, 4, PieceCode{'k', kBlack, kKing}}}), 21},
        {MakeFenEvent("8/8/8/8/8/8/8/8 w - - 0 1"), 1},
        {MakeIdEvent(EventAreYouOk, 5), 5},
        {MakeIdEvent(EventFine, 5), 5},
        {MakeEngineLineEvent("resign"), 8},
    };
    for (const Case& c : cases) {
        // Comparing against n >= shortest tests both directions: a validator that is too strict
        // fails as surely as one that reads past the cut. Length 0 has no type byte to name in the
        // message and is checked after the loop.
        for (std::size_t n = 1; n <= c.record.size(); ++n) {
            EXPECT_EQ(IsWellFormedRecord(c.record.data(), static_cast<int>(n)), n >= c.shortest)
                << "type " << int(c.record[0]) << " cut to " << n;
        }
    }
    // An empty record must be refused before its type is read, as there may be no memory behind
    // the pointer.
    EXPECT_FALSE(IsWellFormedRecord(nullptr, 0));
    // Types the program does not know are ignored later, not refused here.
    EXPECT_TRUE(IsWellFormedRecord(Bytes({9}).data(), 1));
    EXPECT_TRUE(IsWellFormedRecord(Bytes({200, 1, 2}).data(), 3));
}

TEST(EventRecords, ValuesOffTheBoardOrOutOfRangeAreRefused) {
    // Rows and columns run from 0 to 7. The first two rows show that the move builder does not
    // check this, so the receiving side has to. Counts need a check before they are used: 2^31 - 1
    // pieces of eight bytes would overflow a 32-bit length, and -1 could pass a test that looks
    // only for too many.
    const PeerRecord bad[] = {
        MakeMoveEvent(false, 8, 4, 4, 4),
        MakeMoveEvent(false, 6, 4, 4, 255),
        Bytes({0, 0, 6, 4, 4, 4, 3}),                                       // kind 3
        Bytes({0, 0, 1, 0, 0, 0, 1, 'Q', 0, 0, 0, kBlack, kQueen}),         // colour does not match the letter
        Bytes({0, 0, 1, 0, 0, 0, 1, 'X', 0, 0, 0, kWhite, kQueen}),         // no such piece
        Bytes({0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}),         // promotion to nothing
        Bytes({33, 5, 'a'}),                                                // value runs past the end
        Bytes({38, 0xFF, 0xFF, 0xFF, 0xFF}),                                // count -1
        Bytes({38, 0xFF, 0xFF, 0xFF, 0x7F}),                                // count 2^31 - 1
        Bytes({38, 65, 0, 0, 0}),                                           // more pieces than squares
        Bytes({38, 1, 0, 0, 0, 9, 0, kKing, kWhite, 'K', 0, 0, 0}),         // row 9
        Bytes({38, 1, 0, 0, 0, 0, 0, 7, kWhite, 'K', 0, 0, 0}),             // kind 7
    };
    for (const PeerRecord& record : bad)
        EXPECT_FALSE(IsWellFormedRecord(record.data(), static_cast<int>(record.size()))) << int(record[0]);
    // An emptied square in a placement carries whatever the dialog left in colour and kind.
    const PeerRecord emptied = Bytes({0, 0, 3, 3, 3, 3, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    // Kind 2 is a placement, and the letter of four FF bytes means no piece, so colour and kind
    // are not looked at. The same letter in a promotion, kind 1, is refused above.
    EXPECT_TRUE(IsWellFormedRecord(emptied.data(), static_cast<int>(emptied.size())));
}

// The prefix is given separately from the body and never computed from it, so that a test can
// announce a length that is zero, negative or far larger than what follows.
PeerRecord Frame(std::int32_t prefix, const PeerRecord& body = {}) {
    PeerRecord out;
    AppendInt32(out, prefix);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

TEST(FrameReader, CollectsRecordsFromAnyPiecesAndSkipsEmptyPrefixes) {
    // The stream holds 26 bytes: a prefix and a 7-byte move, a prefix of 0, a prefix of -1, and a
    // prefix with a 3-byte chat record. The two empty prefixes must be skipped without yielding a
    // record or losing the place in the stream.
    PeerRecord stream = Frame(7, MakeMoveEvent(false, 6, 4, 4, 4));
    const PeerRecord zero = Frame(0);
    const PeerRecord negative = Frame(-1);
    stream.insert(stream.end(), zero.begin(), zero.end());
    stream.insert(stream.end(), negative.begin(), negative.end());
    const PeerRecord chat = Frame(3, MakeChatEvent("hi"));
    stream.insert(stream.end(), chat.begin(), chat.end());

    // Pieces of 1, 3 and 5 bytes cut through prefixes as well as bodies; the last size delivers
    // everything at once.
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{5}, stream.size()}) {
        FrameReader reader;
        std::vector<PeerRecord> records;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // The last piece may be shorter: with pieces of 5, one byte is left after 25. Next is
            // then called until it yields nothing, because one piece can complete more than one
            // record.
            reader.Append(stream.data() + at, std::min(piece, stream.size() - at));
            while (auto r = reader.Next()) records.push_back(*r);
        }
        ASSERT_EQ(records.size(), 2u) << "pieces of " << piece;
        EXPECT_EQ(records[0], MakeMoveEvent(false, 6, 4, 4, 4));
        EXPECT_EQ(records[1], MakeChatEvent("hi"));
        // Nothing may be left over: no length still waited for, no bytes kept and no failure from
        // the prefix of -1.
        EXPECT_EQ(reader.PendingLength(), 0);
        EXPECT_EQ(reader.Buffered(), 0u);
        EXPECT_FALSE(reader.Failed());
    }
}

TEST(FrameReader, OversizedPrefixFailsWithoutWaitingOrKeepingData) {
    for (std::int32_t prefix : {INT_MAX, kMaxRecordLength + 1}) {
        FrameReader reader;
        // Only 100 bytes follow the huge prefix. The reader must fail on the number itself, since
        // waiting for the rest would let a peer make it buffer without end.
        const PeerRecord frame = Frame(prefix, PeerRecord(100, 1));
        reader.Append(frame.data(), frame.size());
        EXPECT_FALSE(reader.Next());
        EXPECT_TRUE(reader.Failed());
        EXPECT_EQ(reader.RefusedLength(), prefix);
        // A failed reader drops what it is given afterwards, so its buffer stays at 0 bytes. The
        // refused length remains available for a message.
        reader.Append(frame.data(), frame.size());
        EXPECT_EQ(reader.Buffered(), 0u);
    }
    // A new reader, since a failed one takes no more data. A record of exactly kMaxRecordLength is
    // still accepted, so the limit is inclusive.
    FrameReader reader;
    const PeerRecord largest = Frame(kMaxRecordLength, PeerRecord(static_cast<std::size_t>(kMaxRecordLength), 1));
    reader.Append(largest.data(), largest.size());
    const auto record = reader.Next();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), static_cast<std::size_t>(kMaxRecordLength));
}

TEST(FrameReader, NextMayBeCalledAgainWhileARecordIsBeingHandled) {
    FrameReader reader;
    PeerRecord stream = Frame(2, MakeByteEvent(EventUndo, 1));
    const PeerRecord second = Frame(2, MakeByteEvent(EventRedo, 1));
    stream.insert(stream.end(), second.begin(), second.end());
    // Both records are in the buffer before the first is taken, so the second call needs no new
    // data.
    reader.Append(stream.data(), stream.size());
    const auto first = reader.Next();
    // As a modal question would: the next record is taken before the first is finished.
    const auto inner = reader.Next();
    ASSERT_TRUE(first && inner);
    // The first record still reads as the undo after the second was taken: a result of Next must
    // not be disturbed by later calls, as the outer handler goes on using it.
    EXPECT_EQ((*first)[0], EventUndo);
    EXPECT_EQ((*inner)[0], EventRedo);
    // Neither record is delivered twice.
    EXPECT_FALSE(reader.Next());
}

}  // namespace
}  // namespace quendric
