// The piece generators: children in walking order, the castling bytes they write, the hit counters of
// a counting pass, the captures-only mode and the space sums.

#include "movegen/generators.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/movegen/movegenFixture.h"

namespace {

using namespace movegenTest;
using Moves = std::vector<std::string>;

const std::string INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// One square's children from generateFromSquare, all moves, with the hits they leave behind.
struct WalkCase {
    const char* name;
    std::string placement;
    int         origin;
    Moves       moves;  // walking order
    Hits        black;  // non-zero hitCount[0] afterwards
    Hits        white;  // non-zero hitCount[1] afterwards
};

class Generators : public MovegenTest {
protected:
    // Castling bytes no move below touches, so every child must carry them unchanged.
    static constexpr uint8_t PARENT_BLACK = CASTLE_NO_KING_SIDE, PARENT_WHITE = CASTLE_NO_QUEEN_SIDE;

    void expectWalk(const WalkCase& c) {
        SCOPED_TRACE(c.name);
        engine->generators.clearHits();
        auto        list = std::make_unique<TlistMove>();
        const Tnode node = nodeFrom(c.placement, PARENT_BLACK, PARENT_WHITE);
        const int   found =
            generateFromSquare(engine->generators, c.origin, list.get(), CaptureMode::ALL_MOVES, node);
        EXPECT_EQ(found, static_cast<int>(c.moves.size()));
        EXPECT_EQ(list->total, list->count[c.origin]);  // every child sits in its origin's bucket
        EXPECT_EQ(walk(*list, node), c.moves);
        for (int k = 0; k < list->count[c.origin]; ++k) {
            EXPECT_EQ(list->buckets[c.origin][k].blackCastling, PARENT_BLACK);
            EXPECT_EQ(list->buckets[c.origin][k].whiteCastling, PARENT_WHITE);
        }
        EXPECT_EQ(nonZeroHits(BLACK), c.black);
        EXPECT_EQ(nonZeroHits(WHITE), c.white);
    }
};

// Rays in table order: rook N S E W; bishop NE SE NW SW; queen N S E NE SE NW W SW, on rank 1 N E NE W NW.
// A slider hits [opponent][t] for the first opponent piece of a ray and for one right behind it.
const WalkCase SLIDER_CASES[] = {
    {"RookOnA1OfTheInitialPosition", INITIAL, 56, {}, {}, {}},  // a2 and b1 are its own pieces
    // N d2..d7 (capture, then d8 is only looked at); E meets the own king; NE e2..h5; W c1..a1; NW c2..a4.
    {"WhiteQueenD1FacingD7",
     "4k3/3p4/8/8/8/8/8/3QK3",
     59,
     {"d1d2", "d1d3", "d1d4", "d1d5", "d1d6", "d1d7x", "d1e2", "d1f3", "d1g4", "d1h5", "d1c1", "d1b1", "d1a1",
      "d1c2", "d1b3", "d1a4"},
     {{11, 1}},
     {}},
    {"BlackQueenOnD8BehindTheCapture",
     "3qk3/3p4/8/8/8/8/8/3QK3",
     59,
     {"d1d2", "d1d3", "d1d4", "d1d5", "d1d6", "d1d7x", "d1e2", "d1f3", "d1g4", "d1h5", "d1c1", "d1b1", "d1a1",
      "d1c2", "d1b3", "d1a4"},
     {{3, 1}, {11, 1}},
     {}},
    {"OwnRookOnD8BehindTheCapture",  // an own piece is never counted by a slider
     "3Rk3/3p4/8/8/8/8/8/3QK3",
     59,
     {"d1d2", "d1d3", "d1d4", "d1d5", "d1d6", "d1d7x", "d1e2", "d1f3", "d1g4", "d1h5", "d1c1", "d1b1", "d1a1",
      "d1c2", "d1b3", "d1a4"},
     {{11, 1}},
     {}},
    // N d6..d8; S d4, d3, d2 (capture, d1 behind is empty); E e5..h5; NE e6 then own f7; SE e4, f3, g2
    // (capture, h1 behind empty); NW c6..a8; W c5..a5; SW c4..a2.
    {"BlackQueenD5",
     "4k3/5p2/8/3q4/8/8/3R2K1/8",
     27,
     {"d5d6", "d5d7",  "d5d8", "d5d4", "d5d3", "d5d2x", "d5e5", "d5f5", "d5g5", "d5h5", "d5e6", "d5e4",
      "d5f3", "d5g2x", "d5c6", "d5b7", "d5a8", "d5c5",  "d5b5", "d5a5", "d5c4", "d5b3", "d5a2"},
     {},
     {{51, 1}, {54, 1}}},
    // NE e5, f6 (capture; g7 behind is empty); SE e3..g1; NW c5..a7; SW c3, then its own pawn on b2.
    {"WhiteBishopD4",
     "4k3/8/5p2/8/3B4/8/1P6/4K3",
     35,
     {"d4e5", "d4f6x", "d4e3", "d4f2", "d4g1", "d4c5", "d4b6", "d4a7", "d4c3"},
     {{21, 1}},
     {}},
    // NE f8; SE f6, g5 (capture; h4 behind is empty); NW d8; SW d6..a3.
    {"BlackBishopE7",
     "4k3/4b3/8/6N1/8/8/8/4K3",
     12,
     {"e7f8", "e7f6", "e7g5x", "e7d8", "e7d6", "e7c5", "e7b4", "e7a3"},
     {},
     {{30, 1}}},
    // b8 walks W, S, E: a8; b7..b1; c8, d8, then the king e8 (capture; f8 behind is empty).
    {"WhiteRookB8",
     "1R2k3/8/8/8/8/8/8/4K3",
     1,
     {"b8a8", "b8b7", "b8b6", "b8b5", "b8b4", "b8b3", "b8b2", "b8b1", "b8c8", "b8d8", "b8e8x"},
     {{4, 1}},
     {}},
    // g7 walks S, N, E, W: g6..g1; g8; h7; f7..a7.
    {"BlackRookG7",
     "4k3/6r1/8/8/8/8/8/4K3",
     14,
     {"g7g6", "g7g5", "g7g4", "g7g3", "g7g2", "g7g1", "g7g8", "g7h7", "g7f7", "g7e7", "g7d7", "g7c7", "g7b7",
      "g7a7"},
     {},
     {}},
};

TEST_F(Generators, SliderChildrenInRayOrder) {
    for (const auto& c : SLIDER_CASES) expectWalk(c);
}

// Knight b1: a3, c3, d2; knight g1: f3, e2, h3; king e1: d1, d2, e2, f2, f1; king e8: d8, f8, f7, e7, d7.
// A leaper hits [own][t] for its own pieces and jumps over them.
const WalkCase LEAPER_CASES[] = {
    {"WhiteKnightB1OfTheInitialPosition", INITIAL, 57, {"b1a3", "b1c3"}, {}, {{51, 1}}},
    {"WhiteKnightG1OfTheInitialPosition", INITIAL, 62, {"g1f3", "g1h3"}, {}, {{52, 1}}},
    {"BlackKnightB1", "4k3/8/8/8/8/P1p5/3P4/1n2K3", 57, {"b1a3x", "b1d2x"}, {{42, 1}}, {}},
    {"WhiteKingE1", "4k3/8/8/8/8/8/3pP3/4K3", 60, {"e1d1", "e1d2x", "e1f2", "e1f1"}, {}, {{52, 1}}},
    {"BlackKingE8", "3Qk3/4p3/8/8/8/8/8/4K3", 4, {"e8d8x", "e8f8", "e8f7", "e8d7"}, {{12, 1}}, {}},
};

TEST_F(Generators, LeaperChildrenInTableOrder) {
    for (const auto& c : LEAPER_CASES) expectWalk(c);
}

// Double push first, then the single push, then the captures (white: -7 then -9; black: +9 then +7).
// Promotion is to the queen only; pushes never touch hitCount.
const WalkCase PAWN_CASES[] = {
    {"WhiteE2Free", "4k3/8/8/8/8/8/4P3/4K3", 52, {"e2e4", "e2e3"}, {}, {}},
    {"WhiteE2WithE4Occupied", "4k3/8/8/8/4n3/8/4P3/4K3", 52, {"e2e3"}, {}, {}},
    {"WhiteE2WithE3Occupied", "4k3/8/8/8/8/4N3/4P3/4K3", 52, {}, {}, {}},
    {"WhiteE3HasNoDoublePush", "4k3/8/8/8/8/4P3/8/4K3", 44, {"e3e4"}, {}, {}},
    {"WhiteE2PushesThenCaptures", "4k3/8/8/8/8/3r4/4P3/4K3", 52, {"e2e4", "e2e3", "e2d3x"}, {}, {}},
    {"WhiteE2GuardsOwnPieces", "4k3/8/8/8/8/3N1N2/4P3/4K3", 52, {"e2e4", "e2e3"}, {}, {{43, 1}, {45, 1}}},
    {"BlackE7Free", "4k3/4p3/8/8/8/8/8/4K3", 12, {"e7e5", "e7e6"}, {}, {}},
    {"BlackE7WithE5Occupied", "4k3/4p3/8/4P3/8/8/8/4K3", 12, {"e7e6"}, {}, {}},
    {"WhiteE7PromotesAndTakesD8", "3r3k/4P3/8/8/8/8/8/4K3", 12, {"e7e8=Q", "e7d8x=Q"}, {}, {}},
    {"WhiteE7TakesF8BeforeD8", "3r1b1k/4P3/8/8/8/8/8/4K3", 12, {"e7e8=Q", "e7f8x=Q", "e7d8x=Q"}, {}, {}},
    {"WhiteE7Blocked", "3rn2k/4P3/8/8/8/8/8/4K3", 12, {"e7d8x=Q"}, {}, {}},
    {"BlackD2TakesE1BeforeC1", "4k3/8/8/8/8/8/3p4/2R1R2K", 51, {"d2d1=Q", "d2e1x=Q", "d2c1x=Q"}, {}, {}},
    {"BlackH7OnlyTakesG6", "4k3/7p/6P1/8/8/8/8/4K3", 15, {"h7h5", "h7h6", "h7g6x"}, {}, {}},
    // On a player's own first rank the capture table lists the a-file side first (white -9, black +7).
    {"WhiteC1TakesB2BeforeD2", "4k3/8/8/8/8/8/1r1r4/2P1K3", 58, {"c1c2", "c1b2x", "c1d2x"}, {}, {}},
    {"BlackC8TakesB7BeforeD7", "2p1k3/1R1R4/8/8/8/8/8/4K3", 2, {"c8c7", "c8b7x", "c8d7x"}, {}, {}},
};

TEST_F(Generators, PawnChildrenPushesFirst) {
    for (const auto& c : PAWN_CASES) expectWalk(c);
}

// A rook arriving on a corner of its own side changes its own colour's byte (h-file 3, a-file 4) unless
// it is already 5; a king arriving on its own e-file home square makes it 5. Nothing else changes a byte.
struct StatusCase {
    const char* name;
    std::string placement;
    int         from, to;
    uint8_t     parentBlack, parentWhite;
    uint8_t     childBlack, childWhite;
};
const StatusCase STATUS_CASES[] = {
    {"BlackRookReturnsToH8", "4k3/8/8/7r/8/8/8/4K3", 31, 7, 0, 0, 3, 0},
    {"BlackRookToH8After4", "4k3/8/8/7r/8/8/8/4K3", 31, 7, 4, 4, 3, 4},
    {"BlackRookToH8Keeps5", "4k3/8/8/7r/8/8/8/4K3", 31, 7, 5, 0, 5, 0},
    {"BlackRookToA8", "4k3/8/8/r7/8/8/8/4K3", 24, 0, 0, 0, 4, 0},
    {"BlackRookToH1", "4k3/8/8/7r/8/8/8/4K3", 31, 63, 0, 0, 0, 0},
    {"WhiteRookToH1", "4k3/8/8/7R/8/8/8/4K3", 31, 63, 4, 0, 4, 3},
    {"WhiteRookToA1After3", "4k3/8/8/R7/8/8/8/4K3", 24, 56, 0, 3, 0, 4},
    {"WhiteRookToH8", "4k3/8/8/7R/8/8/8/4K3", 31, 7, 0, 0, 0, 0},
    {"BlackQueenToH8", "4k3/8/8/7q/8/8/8/4K3", 31, 7, 0, 0, 0, 0},
    {"WhiteKingF1ToE1", "4k3/8/8/8/8/8/8/5K2", 61, 60, 3, 0, 3, 5},
    {"WhiteKingF1ToE1After3", "4k3/8/8/8/8/8/8/5K2", 61, 60, 0, 3, 0, 5},
    {"WhiteKingE1ToF1", "4k3/8/8/8/8/8/8/4K3", 60, 61, 0, 3, 0, 3},
    {"BlackKingF8ToE8", "5k2/8/8/8/8/8/8/4K3", 5, 4, 4, 0, 5, 0},
    {"WhiteKingF8ToE8", "5K2/8/8/8/8/8/8/k7", 5, 4, 0, 0, 0, 0},
};

TEST_F(Generators, CastlingBytesOfTheChild) {
    for (const auto& c : STATUS_CASES) {
        SCOPED_TRACE(c.name);
        auto        list = std::make_unique<TlistMove>();
        const Tnode node = nodeFrom(c.placement, c.parentBlack, c.parentWhite);
        generateFromSquare(engine->generators, c.from, list.get(), CaptureMode::ALL_MOVES, node);
        const Tnode* child = childTo(*list, c.from, c.to);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->blackCastling, c.childBlack);
        EXPECT_EQ(child->whiteCastling, c.childWhite);
    }
}

// A reused slot keeps the ply stamp of its last occupant: neither the parent's stamp nor zero is written.
TEST_F(Generators, ChildKeepsThePlyOfItsSlot) {
    auto list = std::make_unique<TlistMove>();
    for (int k = 0; k < 5; ++k) list->buckets[60][k].ply = static_cast<int8_t>(10 + k);
    const Tnode node = nodeFrom("4k3/8/8/8/8/8/8/4K3", 0, 0, 3);
    ASSERT_EQ(generateFromSquare(engine->generators, 60, list.get(), CaptureMode::ALL_MOVES, node), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list->buckets[60][k].ply, 10 + k);
}

// One counting pass over every square (no list), as the driver and the evaluation run it. The same
// counts come out when the pass writes children.
struct CountCase {
    const char* name;
    std::string placement;
    Hits        black;
    Hits        white;
};
const CountCase COUNT_CASES[] = {
    // Only leapers touch their own pieces here: knight b8 (d7), knight g8 (e7) and king e8 (d8, f8, f7,
    // e7, d7); the same for White. Every slider's first squares are own pieces; no pawn guards anything.
    {"InitialPosition",
     INITIAL,
     {{3, 1}, {5, 1}, {11, 2}, {12, 2}, {13, 1}},
     {{51, 2}, {52, 2}, {53, 1}, {59, 1}, {61, 1}}},
    // Black squares: king e8 and knight e5 guard f7 (2); pawn f7 and knight e5 guard g6 (2); bishop b2
    // and rook d1 both take d4 (2), with the knight e5 behind one (1) and the bishop d5 behind the other (1).
    // White squares: rook h8 takes h2 and knight f3 guards it (2), h1 behind is empty; bishop d5 takes f3
    // (1), g2 behind is empty; knight f3 guards e1 (1); king e1 guards d1 (1). Nothing counts the pawns'
    // diagonals onto enemy pawns (d4 to e3, e3 to d4), the knight e5 reaching f3, or any push.
    {"Middlegame",
     "4k2r/5p2/6p1/3bn3/3p4/4PN2/1B5P/3RK3",
     {{13, 2}, {22, 2}, {27, 1}, {28, 1}, {35, 2}},
     {{45, 1}, {55, 2}, {59, 1}, {60, 1}}},
};

TEST_F(Generators, CountingPassHitCount) {
    for (const auto& c : COUNT_CASES) {
        for (const bool withList : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (withList ? " with a list" : " counting"));
            engine->generators.clearHits();
            auto        list = std::make_unique<TlistMove>();
            const Tnode node = nodeFrom(c.placement);
            for (int s = 0; s < 64; ++s)
                generateFromSquare(engine->generators, s, withList ? list.get() : nullptr,
                                   CaptureMode::ALL_MOVES, node);
            EXPECT_EQ(nonZeroHits(BLACK), c.black);
            EXPECT_EQ(nonZeroHits(WHITE), c.white);
        }
    }
}

// Captures-only mode through the dispatcher: sliders and leapers only count and return, writing nothing.
struct CaptureModeCase {
    const char* name;
    std::string placement;
    int         origin;
    int         found;
    Hits        black;
    Hits        white;
};
const CaptureModeCase CAPTURE_MODE_CASES[] = {
    // NE c3, d4 empty, then the knight on e5: found is set to 1, not 3; its hit stays counted.
    {"BishopFirstRayMeetsOpponent", "4k3/8/8/4n3/8/8/1B6/4K3", 49, 1, {{28, 1}}, {}},
    // N a2, a3, a4 then its own pawn; E its own king: three empty squares counted, no child.
    {"RookMeetsNoOpponent", "4k3/8/8/P7/8/8/8/RK6", 56, 3, {}, {}},
    // N blocked by its own pawn; E b1, c1, then the knight on d1.
    {"RookMeetsOpponentOnItsSecondRay", "4k3/8/8/8/8/8/P7/R2n3K", 56, 1, {{59, 1}}, {}},
    // Knight b1 looks at a3 alone: empty gives 0 though c3 holds a pawn it could take.
    {"KnightFirstTargetEmpty", "4k3/8/8/8/8/2p5/8/1N2K3", 57, 0, {}, {}},
    {"KnightFirstTargetOpponent", "4k3/8/8/8/8/p7/8/1N2K3", 57, 1, {}, {}},
    {"KnightFirstTargetOwn", "4k3/8/8/8/8/P1p5/8/1N2K3", 57, 1, {}, {{40, 1}}},
    // King e1 looks at d1 alone, so its own pawn on d2 is not counted.
    {"KingFirstTargetEmpty", "4k3/8/8/8/8/8/3P4/4K3", 60, 0, {}, {}},
};

TEST_F(Generators, CaptureModeReturnsEarlyAndWritesNothing) {
    for (const auto& c : CAPTURE_MODE_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.clearHits();
        auto        list = std::make_unique<TlistMove>();
        const Tnode node = nodeFrom(c.placement);
        EXPECT_EQ(
            generateFromSquare(engine->generators, c.origin, list.get(), CaptureMode::CAPTURES_ONLY, node),
            c.found);
        EXPECT_EQ(list->total, 0);
        EXPECT_EQ(list->count[c.origin], 0);
        EXPECT_EQ(nonZeroHits(BLACK), c.black);
        EXPECT_EQ(nonZeroHits(WHITE), c.white);
    }
}

TEST_F(Generators, CaptureModeLeavesPawnCapturesOnly) {
    auto        list = std::make_unique<TlistMove>();
    const Tnode node = nodeFrom("4k3/8/8/8/8/3r4/4P3/4K3");
    EXPECT_EQ(generateFromSquare(engine->generators, 52, list.get(), CaptureMode::CAPTURES_ONLY, node), 1);
    EXPECT_EQ(walk(*list, node), Moves{"e2d3x"});
}

// SPACE_TABLE rows, a to h. Colour 0: row 0 2 3 4 5 5 4 3 2 ... row 7 9 10 11 12 12 11 10 9; colour 1
// is the same rows reversed.
TEST_F(Generators, SpaceSums) {
    GenResult result;
    // Knight b1 of the initial position: a3 and c3 in White's half, row 5: 6 + 11.
    const Tnode initial = nodeFrom(INITIAL);
    generateLeaper(engine->generators, 0, WHITE_KNIGHT, result, initial, nullptr, 57, CaptureMode::ALL_MOVES,
                   WHITE);
    EXPECT_EQ(result.found, 2);
    EXPECT_EQ(result.spaceSum, 17);

    // A white rook sums Black's half: a2..a8 in column a of colour 0 are 9 + 9 + 9 + 8 + 6 + 4 + 2
    // (its own half would give 54).
    const Tnode rook = nodeFrom("k7/8/8/8/8/8/8/RK6");
    generateSlider(engine->generators, 0, WHITE_ROOK, result, rook, nullptr, 56, CaptureMode::ALL_MOVES,
                   BLACK);
    EXPECT_EQ(result.found, 7);
    EXPECT_EQ(result.spaceSum, 47);

    // The double push counts as a move but its byte is lost: only e3 (White's row 5, 12) is summed.
    const Tnode pawn = nodeFrom("4k3/8/8/8/8/8/4P3/4K3");
    generatePawnPushes(engine->generators, 0, WHITE_PAWN, result, pawn, nullptr, 52);
    EXPECT_EQ(result.found, 2);
    EXPECT_EQ(result.spaceSum, 12);
}

}  // namespace
