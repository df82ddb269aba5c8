#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "engine/uchessEngine.h"
#include "tests/engine/engineFixture.h"
#include "tests/engine/evaluateReference.h"

namespace {

const char* const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

using evaluateTerms = EngineFixture;

// The evaluation as the search runs it: the engine's weights, hit counters and computer moves.
int32_t evaluateOnEngine(const Tnode& node, int32_t remainingDepth, bool withMobility) {
    return evaluate(engine->generators, node, engine->weights, isOpening(engine->moveCount), remainingDepth,
                    withMobility);
}

// Material: pawn 1, knight 3, bishop 4, rook 5, queen 9, king 1000; the pair bonus needs a total below 1022.
struct MaterialCase {
    const char* name;
    const char* placement;
    int32_t     black;
    int32_t     white;
};
const MaterialCase MATERIAL_CASES[] = {
    {"Initial", INITIAL, 1041, 1041},  // 8 + 10 + 8 + 6 + 9 + 1000; the pair is above the limit
    // k + 2b + r + 8p = 1021, raised to 1023; the white king alone is 1000.
    {"PairAt1021", "2b1kb2/pppppppp/8/8/8/8/8/r3K3", 1023, 1000},
    // k + 2b + q + 5p = 1022 stays.
    {"PairAt1022", "2bqkb2/ppppp3/8/8/8/8/8/4K3", 1022, 1000},
    {"OneBishop", "2b1k3/8/8/8/8/8/8/4K3", 1004, 1000},
    {"ThreeBishops", "2b1kb2/8/8/8/8/2b5/8/4K3", 1012, 1000},
    // The white pair: k + 2B + N = 1011, + 2.
    {"WhitePair", "4k3/8/8/8/8/8/8/2B1KBN1", 1000, 1013},
};

TEST_F(evaluateTerms, MaterialTermCountsPiecesAndThePairBelow1022) {
    useWeights({.material = "3"});
    for (const auto& c : MATERIAL_CASES) {
        SCOPED_TRACE(c.name);
        Tnode              node = nodeOf(c.placement);
        const MaterialTerm term = materialTerm(boardSetsOf(node.board), engine->weights);
        EXPECT_EQ(term.value, 3 * (c.black - c.white));
        EXPECT_EQ(term.totals.black, c.black);
        EXPECT_EQ(term.totals.white, c.white);
    }
}

// Black: a8 and d8 vacated (2 points); white: h1 vacated (1 point). The corrections apply while
// moveCount < 5 and the status allows them: a8 for 0 or 1 (-2), d8 for 0 (-4), h8 for 0 or 2 (-2).
struct DevelopmentCase {
    const char* name;
    int32_t     moveCount;
    uint8_t     black;
    uint8_t     white;
    int32_t     expected;
};
const DevelopmentCase DEVELOPMENT_CASES[] = {
    {"BothStatusZero", 0, 0, 0, -3},      // b = 2 - 2 - 4 = -4; w = 1 - 2 = -1
    {"LastOpeningMove", 4, 0, 0, -3},     // still the opening
    {"StatusOne", 0, 1, 1, -1},           // b = 2 - 2 = 0; w = 1 (the h1 rule wants 0 or 2)
    {"StatusTwo", 0, 2, 2, 3},            // b = 2 (h8 holds its rook); w = 1 - 2 = -1
    {"NoKingSideQueenSide", 0, 3, 4, 1},  // no correction: b = 2, w = 1
    {"StatusNone", 0, 5, 5, 1},          {"AfterTheOpening", 5, 0, 0, 1},
};

TEST_F(evaluateTerms, DevelopmentTermCountsHomeSquaresWithOpeningCorrections) {
    useWeights({.development = "1"});
    Tnode node = nodeOf("1nb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN1");
    for (const auto& c : DEVELOPMENT_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(developmentTerm(boardSetsOf(node.board), engine->weights, isOpening(c.moveCount), c.black,
                                  c.white),
                  c.expected);
    }
    Tnode initial = nodeOf(INITIAL);
    EXPECT_EQ(developmentTerm(boardSetsOf(initial.board), engine->weights, true, CASTLE_BOTH, CASTLE_BOTH),
              0);
    useWeights({.development = "-7"});
    EXPECT_EQ(developmentTerm(boardSetsOf(node.board), engine->weights, false, CASTLE_NONE, CASTLE_NONE), -7);
}

// One piece at a time: shelter div (PIECE_VALUE div (hits + 1) + 1).
struct KingSafetyCase {
    const char* name;
    const char* placement;
    int32_t     colour;
    int         square;
    int32_t     ownHits;
    int32_t     expected;
};
const KingSafetyCase KING_SAFETY_CASES[] = {
    {"KingOn8Unhit", "2k5/8/8/8/8/8/8/8", BLACK, 2, 124, 0},        // 1000 div 125 = 8; 8 div 9 = 0
    {"KingOn8Hit125", "2k5/8/8/8/8/8/8/8", BLACK, 2, 125, 1},       // 1000 div 126 = 7; 8 div 8 = 1
    {"KingOn8Hit999", "2k5/8/8/8/8/8/8/8", BLACK, 2, 999, 4},       // 1000 div 1000 = 1; 8 div 2
    {"KingOn8Hit5000", "2k5/8/8/8/8/8/8/8", BLACK, 2, 5000, 8},     // value 0: the whole shelter
    {"WhiteKingHit1000", "8/8/8/8/8/8/8/6K1", WHITE, 62, 1000, 2},  // 1000 div 1001 = 0; 2 div 1
    {"PawnUnhit", "8/2p5/8/8/8/8/8/8", BLACK, 10, 0, 4},            // 8 div (1 + 1)
    {"PawnHitOnce", "8/2p5/8/8/8/8/8/8", BLACK, 10, 1, 8},          // 1 div 2 = 0: the full shelter
    {"BishopCountsThree", "8/2b5/8/8/8/8/8/8", BLACK, 10, 0, 2},    // 8 div (3 + 1)
    {"QueenUnhit", "8/8/3q4/8/8/8/8/8", BLACK, 19, 0, 0},           // 4 div 10
    {"QueenHitTwice", "8/8/3q4/8/8/8/8/8", BLACK, 19, 2, 1},        // 9 div 3 = 3; 4 div 4
    {"QueenHit8", "8/8/3q4/8/8/8/8/8", BLACK, 19, 8, 2},            // 9 div 9 = 1; 4 div 2
    {"QueenHit9", "8/8/3q4/8/8/8/8/8", BLACK, 19, 9, 4},            // 9 div 10 = 0: the whole shelter
    {"RookHit5", "8/8/8/r7/8/8/8/8", BLACK, 24, 5, 2},              // 5 div 6 = 0; 2 div 1
    {"RookOnRank5", "8/8/8/r7/8/8/8/8", BLACK, 24, 4, 1},           // 5 div 5 = 1; 2 div 2
    {"BlackOnRank3", "8/8/8/8/8/p7/8/8", BLACK, 40, 5, 0},          // no black shelter below rank 4
    {"WhitePawnUnhit", "8/8/8/8/8/8/4P3/8", WHITE, 52, 0, 4},       // 8 div 2
    {"WhiteKnight", "8/8/8/8/8/5N2/8/8", WHITE, 45, 0, 1},          // 4 div (3 + 1)
    {"WhiteOnRank6", "8/8/P7/8/8/8/8/8", WHITE, 16, 7, 0},          // no white shelter above rank 5
};

TEST_F(evaluateTerms, KingSafetyTermReadsOwnHitCounts) {
    for (const auto& c : KING_SAFETY_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.clearHits();
        Tnode node                                      = nodeOf(c.placement);
        engine->generators.hitCount[c.colour][c.square] = c.ownHits;
        engine->generators.hitCount[1 - c.colour][c.square] =
            1000;  // the other colour's counter plays no part
        const BoardSets sets = boardSetsOf(node.board);
        EXPECT_EQ(kingSafety(c.colour, sets, engine->generators.hitCount[c.colour]), c.expected);
        EXPECT_EQ(kingSafety(1 - c.colour, sets, engine->generators.hitCount[1 - c.colour]), 0);
        // The term: black's share less white's, weighted.
        useWeights({.king = "5"});
        EXPECT_EQ(kingSafetyTerm(sets, engine->weights, engine->generators.hitCount),
                  5 * (c.colour == BLACK ? c.expected : -c.expected));
    }
}

TEST_F(evaluateTerms, MobilityCountsPawnPushesOnly) {
    // White pawn e2, black knight on d3 that it could take: double push e4 (mobility only) and e3,
    // whose white space byte is 12. The capture is not counted.
    Tnode               node = nodeOf("8/8/8/8/8/3n4/4P3/8");
    const MobilitySpace w    = countedArmies(engine->generators, node, boardSetsOf(node.board), false).white;
    EXPECT_EQ(w.mobility, 2);
    EXPECT_EQ(w.space, 12);
}

TEST_F(evaluateTerms, MobilityUsesEachGeneratorsSpaceHalfAndHits) {
    // White rook h1 facing black pawns on h3 and h4: h2 and the capture on h3, then g1..a1: 9 moves.
    // A slider sums the opponent's (black's) bytes: h2 9, h3 9, g1..a1 10+11+12+12+11+10+9 = 75.
    // h3 is hit as the first piece of the ray, h4 as the square behind the capture.
    Tnode  node   = nodeOf("8/8/8/8/7p/7p/8/7R");
    Armies armies = countedArmies(engine->generators, node, boardSetsOf(node.board), false);
    EXPECT_EQ(armies.white.mobility, 9);
    EXPECT_EQ(armies.white.space, 93);
    EXPECT_EQ(engine->generators.hitCount[BLACK][47], 1);
    EXPECT_EQ(engine->generators.hitCount[BLACK][39], 1);
    // Black: h4 is blocked by its own pawn; h3 pushes to h2 (black byte 9).
    EXPECT_EQ(armies.black.mobility, 1);
    EXPECT_EQ(armies.black.space, 9);
    // The terms weigh black's counts less white's.
    useWeights({.mobility = "3", .space = "-2"});
    EXPECT_EQ(mobilityTerm(armies, engine->weights), 3 * (1 - 9));
    EXPECT_EQ(spaceTerm(armies, engine->weights), -2 * (9 - 93));

    // White knight b1 (a3, c3; d2 is its own pawn) and pawn d2 (d4 counted without space, d3).
    // Leapers and pawns use white's half: a3 6, c3 11, d3 12. The knight hits d2.
    engine->generators.clearHits();
    node   = nodeOf("8/8/8/8/8/8/3P4/1N6");
    armies = countedArmies(engine->generators, node, boardSetsOf(node.board), false);
    EXPECT_EQ(armies.white.mobility, 4);
    EXPECT_EQ(armies.white.space, 29);
    EXPECT_EQ(engine->generators.hitCount[WHITE][51], 1);
}

TEST_F(evaluateTerms, InitialPositionTermsAndHits) {
    // Each side: 16 pawn moves and 4 knight moves; space 76 from the single pushes, 6 + 11 twice from
    // the knights. The kings and knights hit their own pieces: d7 and e7 twice, d8, f8, f7 once.
    Tnode        node   = nodeOf(INITIAL);
    const Armies armies = countedArmies(engine->generators, node, boardSetsOf(node.board), true);
    EXPECT_EQ(armies.black.mobility, 20);  // the heavy pieces are home: no opening correction
    EXPECT_EQ(armies.black.space, 110);
    EXPECT_EQ(armies.white.mobility, 20);
    EXPECT_EQ(armies.white.space, 110);
    EXPECT_EQ(engine->generators.hitCount[BLACK][11], 2);
    EXPECT_EQ(engine->generators.hitCount[BLACK][12], 2);
    EXPECT_EQ(engine->generators.hitCount[BLACK][3], 1);
    EXPECT_EQ(engine->generators.hitCount[WHITE][51], 2);
    EXPECT_EQ(engine->generators.hitCount[WHITE][52], 2);
    EXPECT_EQ(engine->generators.hitCount[WHITE][61], 1);
    // Back rank: b8 1, c8 2, d8 (9 div 2 = 4) 1, f8 (3 div 2 = 1) 2 = 6.
    // Pawns: a7 1, b7 2, c7 4, d7 8, e7 8, f7 4, g7 1, h7 0 = 28.
    EXPECT_EQ(kingSafety(BLACK, boardSetsOf(node.board), engine->generators.hitCount[BLACK]), 34);
    EXPECT_EQ(kingSafety(WHITE, boardSetsOf(node.board), engine->generators.hitCount[WHITE]), 34);

    engine->moveCount = 0;
    engine->generators.clearHits();
    EXPECT_EQ(evaluateOnEngine(node, 3, true), 0);
}

TEST_F(evaluateTerms, SumsTheWeightedTermsWithDefaultWeights) {
    // Black king h8; white king a1, pawns a2 and a3; moveCount 5 (no opening correction).
    // material 1000 x (1000 - 1002)                         = -2000
    // mobility 100 x (3 - 3): black king g8 g7 h7; white king b1 b2, pawn a3-a4 = 0
    // space 1 x (14 - 18): black 3 + 7 + 4; white 3 + 7 + 8 (a4)            = -4
    // development 200 x (8 - 8)                              = 0
    // pawns 40 x (0 - (-17)): white's a2/a3                  = 680
    // king 1 x (0 - 3): a2 hit by its king (2 div 1), a3 unhit (2 div 2)    = -3
    Tnode node = nodeOf("7k/8/8/8/8/P7/P7/K7");
    EXPECT_EQ(evaluateOnEngine(node, 2, true), -1327);
}

TEST_F(evaluateTerms, OpeningCorrectionWhileRooksOrQueenAreAway) {
    useWeights({.mobility = "1", .space = "1000"});
    struct Case {
        const char* name;
        const char* placement;
        int32_t     withMobility;  // evaluation during the opening minus the same after it
        int32_t     withoutMobility;
    };
    const Case cases[] = {
        {"WhiteAway", "r2qk2r/8/8/8/8/8/8/4K3", 2002, 2000},
        {"BlackAway", "4k3/8/8/8/8/8/8/R2QK2R", -2002, -2000},
        {"BothHome", "r2qk2r/8/8/8/8/8/8/R2QK2R", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tnode node = nodeOf(c.placement);
        for (bool mobility : {true, false}) {
            engine->moveCount   = 0;
            const int32_t early = evaluateOnEngine(node, 1, mobility);
            engine->moveCount   = 5;
            const int32_t late  = evaluateOnEngine(node, 1, mobility);
            EXPECT_EQ(early - late, mobility ? c.withMobility : c.withoutMobility);
        }
    }
}

TEST_F(evaluateTerms, MissingKingScoresMateWithRemainingDepth) {
    struct Case {
        const char* placement;
        int32_t     depth;
        int32_t     expected;
    };
    const Case cases[] = {
        {"8/8/8/8/8/8/8/4K3", 3, -2147483630},  // no black king
        {"4k3/8/8/8/8/8/8/8", 3, 2147483630},   // no white king
        {"8/8/8/8/8/8/8/8", 0, -2147483627},    // both gone: black's decides
        {"4k3/8/8/8/8/8/8/8", -1, 2147483626},  // equal to NO_VALUE
        {"4k3/8/8/8/8/8/8/8", 20, 2147483647}, {"8/8/8/8/8/8/8/4K3", 20, -2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        Tnode node = nodeOf(c.placement);
        EXPECT_EQ(evaluateOnEngine(node, c.depth, true), c.expected);
    }
}

TEST_F(evaluateTerms, CountsBothColoursEvenWithoutMobility) {
    // White rook h1 hits the black pawn h3; white king g1 guards its rook; black king a8 its pawn a7.
    useWeights({});
    Tnode node = nodeOf("k7/p7/8/8/8/7p/8/6KR");
    EXPECT_EQ(evaluateOnEngine(node, 0, false), 0);
    EXPECT_EQ(engine->generators.hitCount[BLACK][47], 1);
    EXPECT_EQ(engine->generators.hitCount[BLACK][8], 1);
    EXPECT_EQ(engine->generators.hitCount[WHITE][63], 1);
}

TEST_F(evaluateTerms, WeightedSumsWrapAt32Bits) {
    // Black king e8 and queen d8, white king e1, no castling: material 9, development 6 - 7 = -1.
    struct Case {
        const char* name;
        const char* material;
        const char* development;
        int32_t     expected;
    };
    const Case cases[] = {
        {"MaterialOnly", "2147483647", "0", 2147483639},             // 9 (2^31 - 1) = 4 * 2^32 + 2^31 - 9
        {"MaterialAndDevelopment", "2147483647", "2147483647", -8},  // 8 (2^31 - 1) = 2^34 - 8
        {"MostNegative", "-2147483648", "0", -2147483647 - 1},       // -9 * 2^31 wraps to -2^31
    };
    Tnode node = nodeOf("3qk3/8/8/8/8/8/8/4K3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useWeights({.material = c.material, .development = c.development});
        EXPECT_EQ(evaluateOnEngine(node, 1, true), c.expected);
    }

    // Every weight 2^31 - 1 = W on the board of the default-weight sum above (terms -2, 0, -4, 0, pawns,
    // -3). White's pawn score W + 2W + W - W = 3W wraps to 2^31 - 3, so the pawn term is
    // W x -(2^31 - 3) = -(2^62 - 2^33 + 3), which wraps to -3. Material -2W wraps to 2, space -4W to 4,
    // king -3W to -2^31 + 3. Sum: 2 + 4 - 3 - 2147483645.
    const char* const max = "2147483647";
    useWeights({max, max, max, max, max, max, max, max, max, max});
    engine->generators.clearHits();
    Tnode pawns = nodeOf("7k/8/8/8/8/P7/P7/K7");
    EXPECT_EQ(evaluateOnEngine(pawns, 2, true), -2147483642);
}

TEST_F(evaluateTerms, AgreesWithTheSquareBySquareEvaluationOnRandomBoards) {
    // Random boards from crowded to sparse with both kings somewhere, random odd weights, opening or
    // not, any castling status, and hit counters carried over from one board to the next as a search
    // carries them, some of them large. The score, every counter and both material totals must match.
    std::mt19937 random(1312);
    std::string  weights[10];
    Tnode        node{};
    int32_t      hits[2][64];
    for (int trial = 0; trial < 3000; ++trial) {
        if (trial % 100 == 0) {
            for (std::string& w : weights) w = std::to_string(static_cast<int32_t>(random() % 2001) - 1000);
            useWeights({weights[0].c_str(), weights[1].c_str(), weights[2].c_str(), weights[3].c_str(),
                        weights[4].c_str(), weights[5].c_str(), weights[6].c_str(), weights[7].c_str(),
                        weights[8].c_str(), weights[9].c_str()});
            // Counters written other than by counting start over from cleared ones, as at a search start.
            engine->generators.clearHits();
            for (auto& row : engine->generators.hitCount)
                for (int32_t& h : row) h = random() % 8 == 0 ? static_cast<int32_t>(random() % 3000) : 0;
        }
        const unsigned density = 1 + random() % 6;
        for (int32_t& square : node.board)
            square = random() % density == 0 ? static_cast<int32_t>(random() % 12) : EMPTY;
        node.board[random() % 64] = BLACK_KING;
        node.board[random() % 64] = WHITE_KING;
        const uint8_t statuses[]  = {CASTLE_BOTH,          1,          2, CASTLE_NO_KING_SIDE,
                                     CASTLE_NO_QUEEN_SIDE, CASTLE_NONE};
        node.blackCastling        = statuses[random() % 6];
        node.whiteCastling        = statuses[random() % 6];
        const bool opening        = isOpening(static_cast<int32_t>(random() % 8));
        const bool withMobility   = random() % 2 == 0;

        std::memcpy(hits, engine->generators.hitCount, sizeof hits);
        Material      expectedTotals{}, totals{};
        const int32_t expected = reference::evaluateSquareBySquare(engine->generators, node, engine->weights,
                                                                   opening, withMobility, expectedTotals);
        int32_t       expectedHits[2][64];
        std::memcpy(expectedHits, engine->generators.hitCount, sizeof expectedHits);
        std::memcpy(engine->generators.hitCount, hits, sizeof hits);

        ASSERT_EQ(evaluateWithKings(engine->generators, node, boardSetsOf(node.board), engine->weights,
                                    opening, withMobility, totals),
                  expected)
            << "trial " << trial;
        ASSERT_EQ(totals.black, expectedTotals.black) << "trial " << trial;
        ASSERT_EQ(totals.white, expectedTotals.white) << "trial " << trial;
        ASSERT_EQ(std::memcmp(engine->generators.hitCount, expectedHits, sizeof expectedHits), 0)
            << "trial " << trial;
    }
}

}  // namespace
