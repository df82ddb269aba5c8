#include "engine/searchDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/placement.h"
#include "engine/alphaBeta.h"
#include "engine/gameOver.h"
#include "engine/timeBudget.h"
#include "engine/uchessEngine.h"
#include "tests/engine/engineFixture.h"

namespace {

// White's king a8 and pawns b8, a7, b7 cannot move: a white root here is returned by every search at
// once, so even depth 20 costs nothing. Material: black 1000, white 1003.
const char* const WHITE_FROZEN = "KP5k/PP6/8/8/8/8/8/8";

class searchDriver : public EngineFixture {
protected:
    void playAs(int32_t colour) {
        settings().black_checked = colour == BLACK;
        settings().white_checked = colour == WHITE;
    }
    void depthMode(const char* depth) {
        settings().ID            = false;
        settings().deep          = true;
        settings().maxProfondita = depth;
    }
    void timeMode(const char* idtime) {
        settings().ID     = true;
        settings().deep   = false;
        settings().idtime = idtime;
    }
    Tnode think(int32_t colour, const char* placement) {
        placeOnGameBoard(placement);
        playAs(colour);
        engine->thinking   = true;
        const Tnode result = thinkMove(colour, gameBoard);
        engine->thinking   = false;
        return result;
    }
    static std::string memo() { return engineTestForm().plymemo.get(); }
};

struct CastlingCase {
    const char* placement;
    uint8_t     black;
    uint8_t     white;
};
const CastlingCase CASTLING_CASES[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", CASTLE_BOTH, CASTLE_BOTH},
    {"4k2r/8/8/8/8/8/8/R3K3", CASTLE_NO_QUEEN_SIDE, CASTLE_NO_KING_SIDE},
    {"r3k3/8/8/8/8/8/8/4K2R", CASTLE_NO_KING_SIDE, CASTLE_NO_QUEEN_SIDE},
    {"r2k3r/8/8/8/8/8/8/4K3", CASTLE_NONE, CASTLE_NONE},    // king off its square; no rook
    {"R3k2R/8/8/8/8/8/8/r3K2r", CASTLE_NONE, CASTLE_NONE},  // the corners hold the other colour's rooks
};

TEST_F(searchDriver, CastlingStatusFromTheBoardAlone) {
    for (const auto& c : CASTLING_CASES) {
        SCOPED_TRACE(c.placement);
        Tnode root         = nodeOf(c.placement);
        root.blackCastling = 1;
        root.whiteCastling = 1;
        castlingStatus(root);
        EXPECT_EQ(root.blackCastling, c.black);
        EXPECT_EQ(root.whiteCastling, c.white);
    }
}

TEST_F(searchDriver, CastlingStatusDropsTheWingsWithoutARight) {
    struct Case {
        const char* placement;
        uint8_t     rights;
        uint8_t     black;
        uint8_t     white;
    };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R", ALL_CASTLING_RIGHTS, CASTLE_BOTH, CASTLE_BOTH},
        {"r3k2r/8/8/8/8/8/8/R3K2R", 0, CASTLE_NONE, CASTLE_NONE},
        {"r3k2r/8/8/8/8/8/8/R3K2R", WHITE_KING_SIDE_RIGHT | BLACK_QUEEN_SIDE_RIGHT, CASTLE_NO_KING_SIDE,
         CASTLE_NO_QUEEN_SIDE},
        {"r3k2r/8/8/8/8/8/8/R3K2R", WHITE_QUEEN_SIDE_RIGHT | BLACK_KING_SIDE_RIGHT, CASTLE_NO_QUEEN_SIDE,
         CASTLE_NO_KING_SIDE},
        // A right the board has no rook for gives nothing back.
        {"4k2r/8/8/8/8/8/8/R3K3", BLACK_QUEEN_SIDE_RIGHT | WHITE_KING_SIDE_RIGHT, CASTLE_NONE, CASTLE_NONE},
        {"4k2r/8/8/8/8/8/8/R3K3", BLACK_KING_SIDE_RIGHT | WHITE_QUEEN_SIDE_RIGHT, CASTLE_NO_QUEEN_SIDE,
         CASTLE_NO_KING_SIDE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placement << " rights " << int{c.rights});
        engine->castlingRights = c.rights;
        Tnode root             = nodeOf(c.placement);
        castlingStatus(root);
        EXPECT_EQ(root.blackCastling, c.black);
        EXPECT_EQ(root.whiteCastling, c.white);
    }
}

TEST_F(searchDriver, ResetGivesEveryCastlingRight) {
    engine->castlingRights = 0;
    resetEngine(&engineTestForm());
    EXPECT_EQ(engine->castlingRights, ALL_CASTLING_RIGHTS);
}

TEST_F(searchDriver, DepthModeSearchesOnceAtTheSetDepth) {
    depthMode("3");
    const Tnode result = think(BLACK, "4k3/8/8/3p4/8/2N5/8/4K3");
    EXPECT_FALSE(engine->timed);
    EXPECT_EQ(engine->maxDepth, 3);
    EXPECT_EQ(engine->depthReached, 3);
    EXPECT_EQ(result.ply, 0);
    ASSERT_LT(result.from, 64);
    EXPECT_TRUE(hasColour(gameBoard[result.from], BLACK));
    EXPECT_EQ(engine->pool->inUseCount, 0);
    // Only the move, its value and its stamp are handed back.
    EXPECT_EQ(result.isCapture, 0);
    EXPECT_EQ(result.blackCastling, 0);
    EXPECT_EQ(result.whiteCastling, 0);
    for (int s = 0; s < 64; ++s) EXPECT_EQ(result.board[s], 0) << s;
}

TEST_F(searchDriver, MovelessRootComesBackEvaluated) {
    // White cannot move, so the root is the result: no move, and its value with the default weights.
    // material 1000 x (1000 - 1003) = -3000; mobility 100 x (3 - 0) = 300; space 1 x (3 + 7 + 4) = 14;
    // development 200 x (8 - 8) = 0; pawns 40 x (0 - (-3 x 1 doubled b-pawn)) = 120; king 1 x (0 - 0).
    depthMode("4");
    const Tnode result = think(WHITE, WHITE_FROZEN);
    EXPECT_EQ(result.from, NO_MOVE);
    EXPECT_EQ(result.to, NO_MOVE);
    EXPECT_EQ(result.value, -2566);
    EXPECT_EQ(result.ply, 0);
}

TEST_F(searchDriver, HitCountsStartFromTheRootPass) {
    // Only white's king a8 and pawns hit anything: their own pieces. The king hits b8, a7 and b7 once
    // per generation, a7's capture square b8 and b7's a8 are hit once per generation of the pawns.
    // Three generations: the root pass (all pieces), the root's expansion (white's), the evaluation of
    // the moveless root (white's king only: mobility counts pawn pushes, which hit nothing).
    depthMode("2");
    engine->generators.hitCount[BLACK][20] = 77;
    engine->generators.hitCount[WHITE][1]  = 77;
    think(WHITE, WHITE_FROZEN);
    EXPECT_EQ(engine->generators.hitCount[WHITE][1], 3 + 2);
    EXPECT_EQ(engine->generators.hitCount[WHITE][8], 3);
    EXPECT_EQ(engine->generators.hitCount[WHITE][9], 3);
    EXPECT_EQ(engine->generators.hitCount[WHITE][0], 2);
    int32_t others = 0;
    for (int s = 0; s < 64; ++s) others += engine->generators.hitCount[BLACK][s];
    for (int s = 2; s < 64; ++s) others += s == 8 || s == 9 ? 0 : engine->generators.hitCount[WHITE][s];
    EXPECT_EQ(others, 0);
}

TEST_F(searchDriver, MaxProfonditaBetweenOneAndTwenty) {
    struct Case {
        const char* text;
        int32_t     depth;
    };
    const Case cases[] = {{"abc", 3}, {"0", 3}, {"-4", 3},  {"2.5", 3},
                          {"1", 1},   {"7", 7}, {"20", 20}, {"25", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        depthMode(c.text);
        const Tnode result = think(WHITE, WHITE_FROZEN);
        EXPECT_EQ(engine->maxDepth, c.depth);
        EXPECT_EQ(engine->depthReached, c.depth);
        EXPECT_EQ(result.ply, 0);  // the root itself, stamped maxDepth - depth
    }
}

TEST_F(searchDriver, TimeLimitFromIdtimeOrTheClock) {
    struct Case {
        const char* idtime;
        int32_t     timeLeft;
        int32_t     hours, minutes, seconds;
        int64_t     stopAtMs;  // the limit less the larger of 5 % and 100 ms
        const char* memo;
        const char* stored;  // idtime after trimming
    };
    const Case cases[] = {
        {"auto", 30, 0, 0, 1, 900, "\nestimated time: 1", "auto"},  // 30 div 60 = 0, raised to 1
        {"auto", 600, 0, 0, 10, 9500, "\nestimated time: 10", "auto"},
        {"auto", 7260, 0, 2, 1, 114950, "\nestimated time: 121", "auto"},
        {"3700", 0, 1, 1, 40, 3515000, "", "3700"},
        {"3600", 0, 0, 60, 0, 3420000, "", "3600"},  // only above 3600 do hours split off
        {"60", 0, 0, 0, 60, 57000, "", "60"},
        {"  45 ", 0, 0, 0, 45, 42750, "", "45"},
        {"0", 0, 0, 0, 1, 900, "", "0"},  // below a second
        {"-5", 0, 0, 0, 1, 900, "", "-5"},
        {" auto ", 90, 0, 0, 1, 900, "\nestimated time: 1", "auto"},
        {"", 120, 0, 0, 2, 1900, "\nestimated time: 2", ""},
        {"soon", 0, 0, 0, 1, 900, "\nestimated time: 1", "soon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.idtime << "\" " << c.timeLeft);
        engineTestForm().plymemo.set("");
        resetEngine(&engineTestForm());  // the previous row's material totals would add "CHIUSURA"
        timeMode(c.idtime);
        engine->timeLeft   = c.timeLeft;
        const Tnode result = think(WHITE, WHITE_FROZEN);
        EXPECT_TRUE(engine->timed);
        EXPECT_EQ(engine->limitHours, c.hours);
        EXPECT_EQ(engine->limitMinutes, c.minutes);
        EXPECT_EQ(engine->limitSeconds, c.seconds);
        EXPECT_EQ(engine->stopAtMs, c.stopAtMs);
        EXPECT_EQ(memo(), c.memo);
        EXPECT_EQ(settings().idtime, c.stored);
        // Iterations 2, 3, ... each return the root at once; the last one runs at depth 20.
        EXPECT_EQ(engine->depthReached, 20);
        EXPECT_EQ(result.ply, 3 - 20);
    }
}

TEST_F(searchDriver, MoveTimeReplacesIdtime) {
    timeMode("auto");
    engine->timeLeft      = 600;
    settings().moveTimeMs = 2500;
    const Tnode result    = think(WHITE, WHITE_FROZEN);
    EXPECT_EQ(engine->stopAtMs, 2490);
    EXPECT_EQ(engine->limitSeconds, 2);
    EXPECT_EQ(memo(), "");  // nothing estimated
    EXPECT_EQ(result.ply, 3 - 20);
}

TEST_F(searchDriver, ClockCapsTheEstimate) {
    timeMode("auto");
    engine->timeLeft = 20;
    engine->clockMs  = 20990;
    think(WHITE, WHITE_FROZEN);
    engine->clockMs = UNKNOWN_CLOCK;
    EXPECT_EQ(engine->limitSeconds, 1);
    EXPECT_EQ(engine->stopAtMs, 666);
    EXPECT_EQ(memo(), "\nestimated time: 1");
}

// The node limit stops the search where the clock would (at an iteration's start or every CLOCK_INTERVAL
// nodes)
// and keeps the last completed iteration; nothing depends on the clock, so the same limit gives the same
// search.
TEST_F(searchDriver, NodeLimitStopsTheSearch) {
    const uint64_t limit = 20000;
    timeMode("auto");
    settings().moveTimeMs = int64_t{1} << 40;
    settings().nodeLimit  = limit;
    Tnode    first{};
    uint64_t firstNodes = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        resetEngine(&engineTestForm());
        const uint64_t before = engine->nodeCount;
        const Tnode    result = think(BLACK, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        const uint64_t nodes  = engine->nodeCount - before;
        EXPECT_GE(nodes, limit);
        EXPECT_LT(nodes,
                  limit + CLOCK_INTERVAL + 40);  // past the check, each level it unwinds enters one node
        ASSERT_GE(engine->depthReached, 3);
        EXPECT_EQ(result.ply, 3 - (engine->depthReached - 1));
        ASSERT_LT(result.from, 64);
        EXPECT_TRUE(hasColour(gameBoard[result.from], BLACK));
        if (run == 0) {
            first      = result;
            firstNodes = nodes;
        } else {
            EXPECT_EQ(nodes, firstNodes);
            EXPECT_EQ(result.from, first.from);
            EXPECT_EQ(result.to, first.to);
            EXPECT_EQ(result.value, first.value);
        }
    }
}

TEST_F(searchDriver, TimeModeKeepsTheLastCompletedIteration) {
    // The iteration that the clock stops returns none and is discarded; depthReached is its depth, and
    // the move comes from the one before, stamped maxDepth (3) minus that depth.
    timeMode("1");
    const Tnode result = think(BLACK, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    ASSERT_GE(engine->depthReached, 3);
    ASSERT_LT(engine->depthReached, 20);
    EXPECT_EQ(result.ply, 3 - (engine->depthReached - 1));
    ASSERT_LT(result.from, 64);
    EXPECT_TRUE(hasColour(gameBoard[result.from], BLACK));
    EXPECT_EQ(engine->pool->inUseCount, 0);
}

std::vector<IterationReport> reports;  // what the driver reported, in order

void collectReport(const IterationReport& report) {
    reports.push_back(report);
}

class iterationReports : public searchDriver {
protected:
    void SetUp() override {
        searchDriver::SetUp();
        reports.clear();
        engine->reportIteration = &collectReport;
    }
    void TearDown() override {
        engine->reportIteration = nullptr;
        searchDriver::TearDown();
    }
};

TEST_F(iterationReports, DepthModeReportsItsOneSearch) {
    depthMode("3");
    const uint64_t before = engine->nodeCount;
    const Tnode    result = think(BLACK, "4k3/8/8/3p4/8/2N5/8/4K3");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].depth, 3);
    EXPECT_EQ(reports[0].value, result.value);
    EXPECT_EQ(reports[0].from, result.from);
    EXPECT_EQ(reports[0].to, result.to);
    EXPECT_EQ(reports[0].nodes, engine->nodeCount - before);
    EXPECT_GE(reports[0].elapsedMs, 0);
}

TEST_F(iterationReports, TimeModeReportsEachCompletedDepthOnly) {
    // The iteration the clock stops is not reported; the last report names the move played.
    timeMode("1");
    const uint64_t before = engine->nodeCount;
    const Tnode    result = think(BLACK, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
    ASSERT_EQ(static_cast<int32_t>(reports.size()), engine->depthReached - 2);
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i].depth, static_cast<int32_t>(2 + i));
        if (i > 0) {
            EXPECT_GT(reports[i].nodes, reports[i - 1].nodes);
            EXPECT_GE(reports[i].elapsedMs, reports[i - 1].elapsedMs);
        }
        EXPECT_LT(reports[i].elapsedMs, 1000);
    }
    EXPECT_LT(reports.back().nodes, engine->nodeCount - before);  // the stopped iteration's nodes come after
    EXPECT_EQ(reports.back().from, result.from);
    EXPECT_EQ(reports.back().to, result.to);
    EXPECT_EQ(reports.back().value, result.value);
}

// Depth 1 searches once where its move is legal; where it would leave the king to be taken, the one
// search reported is the one at depth 2.
TEST_F(iterationReports, DepthOneSearchesAgainOnlyForAnIllegalMove) {
    struct Case {
        const char* placement;
        int32_t     colour;
        int32_t     depth;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", WHITE, 1},
        {"r3k2r/ppp2ppp/2n5/3q4/3P4/2N5/PPP2PPP/R3K2R", BLACK, 1},
        {"7k/8/3n4/8/4Q3/8/8/K7", BLACK, 1},
        {"4r1k1/5ppp/8/8/8/2q5/4N3/4K3", WHITE, 2},
        {"3r2k1/8/8/8/8/8/8/3qK3", WHITE, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement);
        reports.clear();
        depthMode("1");
        const uint64_t before = engine->nodeCount;
        const Tnode    result = think(c.colour, c.placement);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].depth, c.depth);
        EXPECT_EQ(engine->depthReached, c.depth);
        EXPECT_EQ(reports[0].from, result.from);
        EXPECT_EQ(reports[0].to, result.to);
        EXPECT_EQ(reports[0].nodes, engine->nodeCount - before);  // a second search counts the first's too
    }
}

TEST_F(iterationReports, NothingWithoutAListener) {
    engine->reportIteration = nullptr;
    depthMode("2");
    think(BLACK, "4k3/8/8/3p4/8/2N5/8/4K3");
    EXPECT_TRUE(reports.empty());
}

TEST_F(searchDriver, LowMaterialSwitchesQuiescenceOffForGood) {
    depthMode("2");
    think(WHITE, WHITE_FROZEN);
    EXPECT_EQ(memo(), "");
    EXPECT_TRUE(engine->quiescence);
    EXPECT_EQ(engine->blackMaterial, 1000);  // left by the evaluation of the root
    EXPECT_EQ(engine->whiteMaterial, 1003);

    think(WHITE, WHITE_FROZEN);
    EXPECT_EQ(memo(), "\nCHIUSURA");
    EXPECT_FALSE(settings().fquiescenza);
    EXPECT_FALSE(engine->quiescence);
}

TEST_F(searchDriver, LowMaterialLimitIs1022) {
    depthMode("2");
    struct Case {
        int32_t black, white;
        bool    switched;
    };
    for (const Case c : {Case{1022, 1022, false}, Case{1021, 2147483647, true}, Case{1022, 1021, true}}) {
        SCOPED_TRACE(testing::Message() << c.black << ' ' << c.white);
        engineTestForm().plymemo.set("");
        settings().fquiescenza = true;
        engine->blackMaterial  = c.black;
        engine->whiteMaterial  = c.white;
        think(WHITE, WHITE_FROZEN);
        EXPECT_EQ(memo(), c.switched ? "\nCHIUSURA" : "");
        EXPECT_EQ(settings().fquiescenza, !c.switched);
    }
}

TEST_F(searchDriver, EngineCastlingGoesOnTheGameBoard) {
    // Material and development only. Castling empties two home squares and fills two with the wrong
    // piece, one point more than any other move: black 5000 + 200 x (8 - 8), white -5000 + 200 x (8 - 8),
    // every other move 200 worse (white's and black's other home-rank counts stay 8 whatever the reply).
    struct Case {
        const char* name;
        const char* placement;
        int32_t     colour;
        bool        castlingLost;
        bool        ordering;
        int         from, to;
        int32_t     value;
        const char* after;
    };
    const Case cases[] = {
        {"BlackKingSide", "4k2r/8/8/8/8/8/8/K7", BLACK, false, false, 246, 246, 5000, "5rk1/8/8/8/8/8/8/K7"},
        {"WhiteQueenSide", "7k/8/8/8/8/8/8/R3K3", WHITE, false, false, 245, 245, -5000,
         "7k/8/8/8/8/8/8/2KR4"},
        {"BlackKingSideSorted", "4k2r/8/8/8/8/8/8/K7", BLACK, false, true, 246, 246, 5000,
         "5rk1/8/8/8/8/8/8/K7"},
        // Without castling every move ties and the first in list order stays: the king's e8-d8, which
        // the king generates first (d8, f8, f7, e7, d7).
        {"CastlingLost", "4k2r/8/8/8/8/8/8/K7", BLACK, true, false, 4, 3, 4800, "4k2r/8/8/8/8/8/8/K7"},
        // The root's stamp is 0, so with ordering on its buckets are sorted before each commit. All
        // values are NO_VALUE and the sort only permutes: d8 f8 | f8 d8 f7 | f7 d8 f8 e7 | f8 e7 f7 d8 d7.
        {"CastlingLostSorted", "4k2r/8/8/8/8/8/8/K7", BLACK, true, true, 4, 5, 4800, "4k2r/8/8/8/8/8/8/K7"},
    };
    useWeights({.material = "1000", .development = "200"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        depthMode("2");
        settings().fquiescenza          = false;
        settings().ordinamento          = c.ordering;
        engine->generators.castlingLost = c.castlingLost;
        engine->lastPawnFrom            = 12;
        const Tnode result              = think(c.colour, c.placement);
        EXPECT_EQ(result.from, c.from);
        EXPECT_EQ(result.to, c.to);
        EXPECT_EQ(result.value, c.value);
        EXPECT_EQ(placementOf(gameBoard), c.after);
        EXPECT_EQ(engine->lastPawnFrom, -1);
    }
}

// A host may leave out the notes, the status line, the board lock and the game log: the engine still
// plays and castles on gameBoard, and what it would have written there goes nowhere.
TEST_F(searchDriver, HostWithoutHooks) {
    useWeights({.material = "1000", .development = "200"});
    EngineHost bare;
    bare.settings               = settings();
    bare.settings.ID            = false;
    bare.settings.deep          = true;
    bare.settings.maxProfondita = "2";
    bare.settings.ordinamento   = false;
    resetEngine(&bare);
    engine->logGame       = true;
    engine->blackMaterial = 0;  // low material: the engine notes that quiescence goes off
    placeOnGameBoard("4k2r/8/8/8/8/8/8/K7");
    engine->thinking   = true;
    const Tnode result = thinkMove(BLACK, gameBoard);
    engine->thinking   = false;
    engine->logGame    = false;
    resetEngine(&engineTestForm());
    EXPECT_EQ(result.from, KING_SIDE_CASTLING);
    EXPECT_EQ(placementOf(gameBoard), "5rk1/8/8/8/8/8/8/K7");
    EXPECT_FALSE(bare.settings.fquiescenza);
    EXPECT_EQ(memo(), "");
}

TEST_F(searchDriver, LastPawnMoveOfTheEngine) {
    struct Case {
        const char* name;
        const char* placement;
        int32_t     colour;
        int         from, to;
        int32_t     lastFrom, lastTo;
    };
    // Taking the queen is the only move that wins material.
    const Case cases[] = {
        {"BlackPawn", "7k/8/8/3p4/4Q3/8/8/K7", BLACK, 27, 36, 27, 36},
        {"BlackKnight", "7k/8/3n4/8/4Q3/8/8/K7", BLACK, 19, 36, -1, 99},
        {"WhitePawn", "k7/8/8/4q3/3P4/8/8/7K", WHITE, 35, 28, 35, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        depthMode("1");
        settings().fquiescenza = false;
        engine->lastPawnFrom   = 99;
        engine->lastPawnTo     = 99;
        const Tnode result     = think(c.colour, c.placement);
        EXPECT_EQ(result.from, c.from);
        EXPECT_EQ(result.to, c.to);
        EXPECT_EQ(engine->lastPawnFrom, c.lastFrom);
        EXPECT_EQ(engine->lastPawnTo, c.lastTo);
    }
}

TEST_F(searchDriver, WithoutAnIterationTheFirstSafeMoveIsPlayed) {
    // Black king h8 in check from the rook h1, g8 and g7 covered by the rook g1. In list order the king
    // moves and the rook's a5..a8, a3..a1, b4..g4 all leave the king to be taken; Rh4 blocks.
    struct Case {
        const char* name;
        const char* placement;
        int         from, to;
    };
    const Case cases[] = {
        {"BlockingRook", "7k/8/8/8/r7/2K5/8/6RR", 32, 39},
        {"NoSafeMove", "7k/8/8/8/8/2K5/8/6RR", 255, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        depthMode("3");
        placeOnGameBoard(c.placement);
        playAs(BLACK);
        engine->thinking   = false;
        const Tnode result = thinkMove(BLACK, gameBoard);
        EXPECT_EQ(result.from, c.from);
        EXPECT_EQ(result.to, c.to);
        EXPECT_EQ(engine->lastPawnFrom, -1);
        EXPECT_EQ(engine->pool->inUseCount, 0);
    }
}

// The move the result names, made on `position` (kingAttacked, tested against the replies themselves,
// then tells whether it leaves the king to be taken).
void playOn(const Tnode& result, int32_t colour, int32_t* position) {
    if (result.from == KING_SIDE_CASTLING || result.from == QUEEN_SIDE_CASTLING) {
        castleOnBoard(position, colour, result.from == KING_SIDE_CASTLING);
        return;
    }
    position[result.to]   = position[result.from];
    position[result.from] = EMPTY;
}

// Positions where a move is tempting but may not be played: a pinned piece's capture, a king taking a
// guarded piece, a castling the rights, a check or an attacked square forbid. Depth 1 does not look at
// the replies, so its own search picks the pinned and king captures; the castlings are what the search
// picks with every right (material and development only: castling develops most).
struct LegalityCase {
    const char* name;
    const char* placement;
    int32_t     colour;
    uint8_t     rights;
    int         from, to;  // the tempting move
    enum { SEARCH_AT_DEPTH_ONE, EVERY_RIGHT, NOTHING } tempts;
};
const LegalityCase LEGALITY_CASES[] = {
    {"PinnedKnightTakesTheChecker", "4r1k1/5ppp/8/8/8/2q5/4N3/4K3", WHITE, ALL_CASTLING_RIGHTS, 52, 42,
     LegalityCase::SEARCH_AT_DEPTH_ONE},
    {"PinnedBishopTakesTheQueen", "4r1k1/8/8/8/2q5/8/4B3/4K3", WHITE, ALL_CASTLING_RIGHTS, 52, 34,
     LegalityCase::SEARCH_AT_DEPTH_ONE},
    {"KingTakesAGuardedQueen", "3r2k1/8/8/8/8/8/8/3qK3", WHITE, ALL_CASTLING_RIGHTS, 60, 59,
     LegalityCase::SEARCH_AT_DEPTH_ONE},
    {"BlackPinnedKnightTakesTheChecker", "4k3/4n3/2Q5/8/8/8/8/4R1K1", BLACK, ALL_CASTLING_RIGHTS, 12, 18,
     LegalityCase::SEARCH_AT_DEPTH_ONE},
    {"KingSideWithoutTheRight", "4k2r/8/8/8/8/8/8/K7", BLACK, ALL_CASTLING_RIGHTS & ~BLACK_KING_SIDE_RIGHT,
     KING_SIDE_CASTLING, KING_SIDE_CASTLING, LegalityCase::EVERY_RIGHT},
    {"QueenSideWithoutTheRight", "7k/8/8/8/8/8/8/R3K3", WHITE, ALL_CASTLING_RIGHTS & ~WHITE_QUEEN_SIDE_RIGHT,
     QUEEN_SIDE_CASTLING, QUEEN_SIDE_CASTLING, LegalityCase::EVERY_RIGHT},
    {"CastlingOutOfCheck", "4k2r/8/8/8/8/8/8/K3R3", BLACK, ALL_CASTLING_RIGHTS, KING_SIDE_CASTLING,
     KING_SIDE_CASTLING, LegalityCase::NOTHING},
    {"CastlingThroughCheck", "4k2r/8/8/8/8/8/8/K4R2", BLACK, ALL_CASTLING_RIGHTS, KING_SIDE_CASTLING,
     KING_SIDE_CASTLING, LegalityCase::NOTHING},
};

TEST_F(searchDriver, OnlyLegalMovesAtDepthOneAndTwo) {
    for (const auto& c : LEGALITY_CASES) {
        for (const char* depth : {"1", "2"}) {
            SCOPED_TRACE(testing::Message() << c.name << " depth " << depth);
            resetEngine(&engineTestForm());
            settings() = defaultSettings();
            loadSettings(settings(), *engine);
            if (c.tempts != LegalityCase::SEARCH_AT_DEPTH_ONE) {
                useWeights({.material = "1000", .development = "200"});
                settings().fquiescenza = false;
            }
            depthMode(depth);
            if (c.tempts == LegalityCase::EVERY_RIGHT) {
                const Tnode tempted = think(c.colour, c.placement);
                EXPECT_EQ(tempted.from, c.from);
                EXPECT_EQ(tempted.to, c.to);
            }
            if (c.tempts == LegalityCase::SEARCH_AT_DEPTH_ONE && depth[0] == '1') {
                // The search alone, as the driver runs it by depth 1.
                placeOnGameBoard(c.placement);
                engine->maxDepth   = 1;
                engine->quiescence = true;
                engine->thinking   = true;
                Tnode        root  = nodeOf(c.placement);
                const Tnode* r     = alphaBeta(&root, nullptr, nullptr, 1, c.colour == WHITE);
                engine->thinking   = false;
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(r->from, c.from);
                EXPECT_EQ(r->to, c.to);
            }
            engine->castlingRights = c.rights;
            const Tnode result     = think(c.colour, c.placement);
            EXPECT_FALSE(result.from == c.from && result.to == c.to);
            int32_t after[64];
            ASSERT_TRUE(boardFromPlacement(c.placement, after));
            ASSERT_TRUE(result.from < 64 || result.from == KING_SIDE_CASTLING ||
                        result.from == QUEEN_SIDE_CASTLING);
            playOn(result, c.colour, after);
            EXPECT_FALSE(kingAttacked(c.colour, after)) << placementOf(after);
            EXPECT_EQ(engine->pool->inUseCount, 0);
        }
    }
}

TEST_F(searchDriver, SamePositionAndSettingsGiveTheSameMove) {
    const char* const position = "r3k2r/ppp2ppp/2n5/3q4/3P4/2N5/PPP2PPP/R3K2R";
    depthMode("3");
    const Tnode first = think(BLACK, position);
    resetEngine(&engineTestForm());
    const Tnode second = think(BLACK, position);
    EXPECT_EQ(first.from, second.from);
    EXPECT_EQ(first.to, second.to);
    EXPECT_EQ(first.value, second.value);
    EXPECT_EQ(first.ply, second.ply);
}

}  // namespace
