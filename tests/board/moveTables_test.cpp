/*
 * Checks the built move tables ray by ray against walks and steps computed here from row and
 * column arithmetic. Slider rays must be full walks from the origin in a fixed direction order per
 * table, knight and king targets must sit in one ray, and pawn rays are checked per side, with
 * Black's mirroring White's. walkRays reads a square's rays until the first empty one, so the
 * tables must keep an empty ray after the last filled one, and a separate test checks that. The
 * loader's direct entry reading is compared with loaderReference's drawn form, and appendTarget,
 * squareMask, the lowest-square search and the initial position are checked too. Each fixture
 * calls buildBoardTables in SetUp because raysOf, squareMask and gameBoard are read only after it
 * runs.
 */
#include "board/moveTables.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/tnode.h"
#include "tests/board/loaderReference.h"

namespace {

// Directions as seen from White: (row step, column step); row 0 is rank 8.
struct Direction {
    // Matches the direction names used in the SliderCase order strings.
    const char* name;
    // -1 moves toward rank 8, because row 0 is rank 8.
    int         rowStep;
    int         columnStep;
};
// The walks from one square in different directions are all different, and empty walks never match
// a ray from walkRays, so each ray matches at most one entry here.
const Direction DIRECTIONS[] = {{"N", -1, 0},  {"S", 1, 0},    {"E", 0, 1},  {"W", 0, -1},
                                {"NE", -1, 1}, {"NW", -1, -1}, {"SE", 1, 1}, {"SW", 1, -1}};

// Shared by the slider walks and the knight and king steps; any row or column outside 0..7 is off
// the board.
bool onBoard(int row, int column) {
    return row >= 0 && row < 8 && column >= 0 && column < 8;
}

// The squares of one direction outward from the origin up to the edge.
std::vector<int> walk(int origin, const Direction& d) {
    // The first step is taken before the first check, so the origin itself is never listed. For
    // example, a1 (56) going N gives 48, 40, …, 0, and a walk whose first step leaves the board is
    // empty.
    std::vector<int> squares;
    for (int row = origin / 8 + d.rowStep, column = origin % 8 + d.columnStep; onBoard(row, column);
         row += d.rowStep, column += d.columnStep)
        squares.push_back(row * 8 + column);
    return squares;
}

std::vector<int> targetsOf(const Ray& ray) {
    // Copies only the first count targets; the ray's closed flag is not part of the result.
    return std::vector<int>(ray.targets, ray.targets + ray.count);
}

// Rays as a generator walks them: in order, up to the first empty one.
std::vector<std::vector<int>> walkRays(int table, int side, int square) {
    std::vector<std::vector<int>> rays;
    // The loop has no bound of RAYS_PER_SQUARE. It needs an empty ray somewhere after the filled
    // ones, which TargetCountsAndAnEmptyRayAfterTheLast checks.
    for (const Ray* ray = raysOf(table, side, square); ray->count != 0; ++ray)
        rays.push_back(targetsOf(*ray));
    return rays;
}

// Names each ray by the direction whose full walk it is, "?" when it is no such walk.
std::string directionOrder(int table, int square) {
    // Reads side 0 only. For example, the rook on b8 (1) has rays {0}, {9..57} and {2..7}, which
    // gives "W S E".
    std::string order;
    for (const auto& ray : walkRays(table, 0, square)) {
        std::string name = "?";
        for (const auto& d : DIRECTIONS)
            if (walk(square, d) == ray) name = d.name;
        // Names are joined with single spaces so the result compares directly with the strings in
        // SLIDER_CASES.
        order += (order.empty() ? "" : " ") + name;
    }
    return order;
}

// A full order with the directions that leave the board at once dropped.
std::string openDirections(int square, const std::string& order) {
    // Example: a1 (56) with "N E NE W NW" keeps "N E NE", because W and NW leave the board at
    // once. A name that is not in DIRECTIONS is dropped without notice.
    std::string kept;
    size_t      start = 0;
    while (start < order.size()) {
        size_t            end = order.find(' ', start);
        const std::string name =
            order.substr(start, end == std::string::npos ? std::string::npos : end - start);
        for (const auto& d : DIRECTIONS)
            if (name == d.name && !walk(square, d).empty()) kept += (kept.empty() ? "" : " ") + name;
        // Without a further space, the last name runs to the end of the string and ends the loop.
        start = end == std::string::npos ? order.size() : end + 1;
    }
    return kept;
}

int totalTargets(int table, int side) {
    // Sums ray lengths over all 64 squares. A rook sees 7 squares along its rank and 7 along its
    // file from every square, giving 64 × 14 = 896, and the queen's 1456 is the rook's 896 plus
    // the bishop's 560.
    int total = 0;
    for (int s = 0; s < 64; ++s)
        for (const auto& ray : walkRays(table, side, s)) total += static_cast<int>(ray.size());
    return total;
}

class MoveTablesTest : public ::testing::Test {
protected:
    // Runs before every test, so each test reads freshly built tables.
    void SetUp() override { buildBoardTables(); }
};

struct SliderCase {
    const char*                name;
    int                        table;
    const char*                order;       // every square not listed below
    const char*                rank1Order;  // squares 56..63
    std::map<int, std::string> fixed;       // squares with an order of their own
};

// Rook and bishop use the same order on rank 1. The queen's rank-1 order puts W before NW, while
// its main order, filtered for rank 1, would give "N E NE NW W".
const SliderCase SLIDER_CASES[] = {
    {"Rook", TABLE_ROOK, "N S E W", "N S E W", {{1, "W S E"}, {14, "S N E W"}}},
    {"Bishop",
     TABLE_BISHOP,
     "NE SE NW SW",
     "NE SE NW SW",
     {{9, "NW NE SE SW"}, {17, "NW NE SE SW"}, {25, "NE NW SW SE"}}},
    {"Queen",
     TABLE_QUEEN,
     "N S E NE SE NW W SW",
     "N E NE W NW",
     {{1, "W S E SE SW"}, {9, "NW N S E NE SE W SW"}, {25, "N S E NE SE W NW SW"}}},
};

TEST_F(MoveTablesTest, SliderRaysAreFullWalksInTheTableOrder) {
    for (const auto& c : SLIDER_CASES) {
        SCOPED_TRACE(c.name);
        for (int s = 0; s < 64; ++s) {
            SCOPED_TRACE(s);
            const auto        fixed    = c.fixed.find(s);
            // A fixed entry wins over the rank-1 order, and the rank-1 order wins over the general
            // one. Only the general and rank-1 orders are filtered for directions that leave the
            // board.
            const std::string expected = fixed != c.fixed.end() ? fixed->second
                                         : s >= 56              ? openDirections(s, c.rank1Order)
                                                                : openDirections(s, c.order);
            // A ray that is not a full walk in any direction appears as "?" and fails the
            // comparison.
            EXPECT_EQ(directionOrder(c.table, s), expected);
        }
    }
}

TEST_F(MoveTablesTest, SliderRowsNearTheEdge) {
    using Rays = std::vector<std::vector<int>>;
    // Rook on a1: N and E, then the walk meets an empty ray and stops.
    EXPECT_EQ(walkRays(TABLE_ROOK, 0, 56), (Rays{{48, 40, 32, 24, 16, 8, 0}, {57, 58, 59, 60, 61, 62, 63}}));
    // b8 (1) is one of the fixed squares: its single-square W ray comes first.
    EXPECT_EQ(walkRays(TABLE_ROOK, 0, 1), (Rays{{0}, {9, 17, 25, 33, 41, 49, 57}, {2, 3, 4, 5, 6, 7}}));
    // b7 (9): three rays of one square each around a long SE diagonal, in the fixed order NW NE SE
    // SW.
    EXPECT_EQ(walkRays(TABLE_BISHOP, 0, 9), (Rays{{0}, {2}, {18, 27, 36, 45, 54, 63}, {16}}));
    // e1 (60) follows the queen's rank-1 order: N, E, NE, W, NW.
    EXPECT_EQ(
        walkRays(TABLE_QUEEN, 0, 60),
        (Rays{{52, 44, 36, 28, 20, 12, 4}, {61, 62, 63}, {53, 46, 39}, {59, 58, 57, 56}, {51, 42, 33, 24}}));
}

struct TableCount {
    const char* name;
    int         table;
    int         side;
    // Total targets over all 64 squares. A pawn can push from every square except those on its
    // last rank (56), and a capture row holds 14 targets per rank (6 inner squares with 2, 2 edge
    // squares with 1), over 7 ranks, giving 98.
    int         targets;
    int         preparedRays;  // the walk needs an empty ray after the last filled one
};
// Side 1 of the rook, knight and queen tables holds nothing, so no target is counted and the bound
// of 1 allows no ray at all.
const TableCount TABLE_COUNTS[] = {
    {"BlackPushes", TABLE_PAWN_PUSH, 0, 56, 2},
    {"WhitePushes", TABLE_PAWN_PUSH, 1, 56, 2},
    {"Rook", TABLE_ROOK, 0, 896, 5},
    {"Bishop", TABLE_BISHOP, 0, 560, 6},
    {"Knight", TABLE_KNIGHT, 0, 336, 2},
    {"King", TABLE_KING, 0, 420, 2},
    {"Queen", TABLE_QUEEN, 0, 1456, 10},
    {"BlackCaptures", TABLE_PAWN_CAPTURE, 0, 98, 2},
    {"WhiteCaptures", TABLE_PAWN_CAPTURE, 1, 98, 2},
    {"RookSide1", TABLE_ROOK, 1, 0, 1},
    {"KnightSide1", TABLE_KNIGHT, 1, 0, 1},
    {"QueenSide1", TABLE_QUEEN, 1, 0, 1},
};

TEST_F(MoveTablesTest, TargetCountsAndAnEmptyRayAfterTheLast) {
    for (const auto& c : TABLE_COUNTS) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(totalTargets(c.table, c.side), c.targets);
        for (int s = 0; s < 64; ++s) {
            // preparedRays is a strict upper bound on the rays walked from any square. It need not
            // be tight: the bishop walks at most 4 rays against a bound of 6.
            EXPECT_LT(walkRays(c.table, c.side, s).size(), static_cast<size_t>(c.preparedRays)) << s;
            // Nothing hides behind the first empty ray.
            for (int r = static_cast<int>(walkRays(c.table, c.side, s).size()); r < RAYS_PER_SQUARE; ++r)
                ASSERT_EQ(raysOf(c.table, c.side, s)[r].count, 0) << s << " ray " << r;
        }
    }
}

// Knight: toward rank 8 first, file-a side first, the two-rank jump first. King: clockwise from W.
struct JumperCase {
    const char*                      name;
    int                              table;
    std::vector<std::pair<int, int>> steps;  // (row step, column step) in order
};
const JumperCase JUMPER_CASES[] = {
    {"Knight", TABLE_KNIGHT, {{-2, -1}, {-1, -2}, {-2, 1}, {-1, 2}, {2, -1}, {1, -2}, {2, 1}, {1, 2}}},
    {"King", TABLE_KING, {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}}},
};

TEST_F(MoveTablesTest, KnightAndKingHoldEveryTargetInOneRay) {
    for (const auto& c : JUMPER_CASES) {
        SCOPED_TRACE(c.name);
        for (int s = 0; s < 64; ++s) {
            std::vector<int> expected;
            // Steps that leave the board are skipped and the rest keep the listed order. For
            // example, the knight on b1 (57) keeps (-2,-1)→40, (-2,1)→42 and (-1,2)→51, which
            // gives the {40, 42, 51} expected below.
            for (const auto& [rowStep, columnStep] : c.steps)
                if (onBoard(s / 8 + rowStep, s % 8 + columnStep))
                    expected.push_back(s + rowStep * 8 + columnStep);
            // All targets must come as the square's only ray.
            EXPECT_EQ(walkRays(c.table, 0, s), std::vector<std::vector<int>>{expected}) << s;
        }
    }
}

TEST_F(MoveTablesTest, TellingRowsOfKnightAndKing) {
    using Rays = std::vector<std::vector<int>>;
    EXPECT_EQ(walkRays(TABLE_KNIGHT, 0, 57), (Rays{{40, 42, 51}}));
    EXPECT_EQ(walkRays(TABLE_KNIGHT, 0, 62), (Rays{{45, 52, 47}}));
    // The king on e1 goes clockwise from W: 59 (W), 51 (NW), 52 (N), 53 (NE), 61 (E).
    EXPECT_EQ(walkRays(TABLE_KING, 0, 60), (Rays{{59, 51, 52, 53, 61}}));
    EXPECT_EQ(walkRays(TABLE_KING, 0, 4), (Rays{{3, 5, 13, 12, 11}}));
}

struct PawnCase {
    const char*      name;
    int              table;
    int              side;
    int              square;
    std::vector<int> targets;  // empty: no ray at all
};
// White pushes go 8 squares down (toward rank 8) and Black's go 8 up, one step only, even from a
// first rank. In these cases e4 lists f5 before d5, while e1 lists d2 before f2.
const PawnCase PAWN_CASES[] = {
    {"WhitePushFromA1", TABLE_PAWN_PUSH, WHITE, 56, {48}},
    {"WhitePushFromE2", TABLE_PAWN_PUSH, WHITE, 52, {44}},
    {"WhiteNoPushFromRank8", TABLE_PAWN_PUSH, WHITE, 3, {}},
    {"BlackPushFromA8", TABLE_PAWN_PUSH, BLACK, 0, {8}},
    {"BlackPushFromH8", TABLE_PAWN_PUSH, BLACK, 7, {15}},
    {"BlackPushFromE7", TABLE_PAWN_PUSH, BLACK, 12, {20}},
    {"BlackNoPushFromRank1", TABLE_PAWN_PUSH, BLACK, 60, {}},
    {"WhiteCaptureE4", TABLE_PAWN_CAPTURE, WHITE, 36, {29, 27}},
    {"WhiteCaptureA4", TABLE_PAWN_CAPTURE, WHITE, 32, {25}},
    {"WhiteCaptureH4", TABLE_PAWN_CAPTURE, WHITE, 39, {30}},
    {"WhiteCaptureE1", TABLE_PAWN_CAPTURE, WHITE, 60, {51, 53}},
    {"WhiteCaptureA1", TABLE_PAWN_CAPTURE, WHITE, 56, {49}},
    {"WhiteNoCaptureFromRank8", TABLE_PAWN_CAPTURE, WHITE, 4, {}},
    {"BlackCaptureE5", TABLE_PAWN_CAPTURE, BLACK, 28, {37, 35}},
    {"BlackCaptureH5", TABLE_PAWN_CAPTURE, BLACK, 31, {38}},
    {"BlackCaptureE8", TABLE_PAWN_CAPTURE, BLACK, 4, {11, 13}},
    {"BlackCaptureH8", TABLE_PAWN_CAPTURE, BLACK, 7, {14}},
    {"BlackNoCaptureFromRank1", TABLE_PAWN_CAPTURE, BLACK, 59, {}},
};

TEST_F(MoveTablesTest, PawnRows) {
    for (const auto& c : PAWN_CASES) {
        SCOPED_TRACE(c.name);
        const auto rays = walkRays(c.table, c.side, c.square);
        // No targets means walkRays finds no ray at all, not a single empty ray.
        if (c.targets.empty())
            EXPECT_TRUE(rays.empty());
        else
            EXPECT_EQ(rays, std::vector<std::vector<int>>{c.targets});
    }
}

// Black's sides come from flipping White's entries: each black row is the white row of the mirrored
// square, mirrored.
TEST_F(MoveTablesTest, BlackPawnSidesMirrorWhite) {
    // Flips the rank and keeps the file; e2 (52) and e7 (12) map to each other.
    const auto mirror = [](int s) { return (7 - s / 8) * 8 + s % 8; };
    for (const int table : {TABLE_PAWN_PUSH, TABLE_PAWN_CAPTURE}) {
        for (int s = 0; s < 64; ++s) {
            // Takes White's rays from the mirrored square and mirrors each target back, so the
            // order within each ray must match as well.
            auto rays = walkRays(table, WHITE, mirror(s));
            for (auto& ray : rays)
                for (int& target : ray) target = mirror(target);
            EXPECT_EQ(walkRays(table, BLACK, s), rays) << "table " << table << " square " << s;
        }
    }
}

TEST_F(MoveTablesTest, BuildingAgainKeepsTheSameRays) {
    // The second build on top of SetUp's must replace the rays rather than add to them, or these
    // counts would grow.
    buildBoardTables();
    EXPECT_EQ(walkRays(TABLE_ROOK, 0, 56).size(), 2u);
    EXPECT_EQ(totalTargets(TABLE_QUEEN, 0), 1456);
    EXPECT_EQ(totalTargets(TABLE_PAWN_PUSH, BLACK), 56);
}

TEST_F(MoveTablesTest, LowestSquare) {
    // The first field is the high half. An empty set gives -1.
    EXPECT_EQ(lowestSplitSquare(SplitSquareSet{0, 0}), -1);
    EXPECT_EQ(lowestSplitSquare(SplitSquareSet{0x80000000u, 0}), 63);
    EXPECT_EQ(lowestSplitSquare(SplitSquareSet{1u, 0}), 32);
    EXPECT_EQ(lowestSplitSquare(SplitSquareSet{0, 0x80000000u}), 31);
    // The low half is searched first: bit 16 of low gives 16 even though every high bit is set.
    EXPECT_EQ(lowestSplitSquare(SplitSquareSet{0xFFFFFFFFu, 0x00010000u}), 16);
}

TEST_F(MoveTablesTest, SquareMaskHalves) {
    // Squares 0..31 have bit s in the low half; squares 32..63 have bit s - 32 in the high half.
    EXPECT_EQ(squareMask[0].high, 0u);
    EXPECT_EQ(squareMask[0].low, 1u);
    EXPECT_EQ(squareMask[31].low, 0x80000000u);
    EXPECT_EQ(squareMask[32].high, 1u);
    EXPECT_EQ(squareMask[32].low, 0u);
    EXPECT_EQ(squareMask[63].high, 0x80000000u);
}

TEST(moveTablesBits, EntryToBitsAndFlip) {
    using namespace loaderReference;
    // The drawing reads rank 8 first, so a1's origin is the first character of the last row and
    // a2's '1' sits just above it.
    const std::string a2FromA1 = entryToBits(48, 56);
    EXPECT_EQ(a2FromA1,
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "10000000"
              "x0000000");
    // Flipping the ranks moves the origin to a8, the square flippedSquare should give for a1.
    EXPECT_EQ(flipRanks(a2FromA1),
              "x0000000"
              "10000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000"
              "00000000");
    // Target -1 marks the end of a ray: the drawing holds only the origin.
    const std::string endOfRay = entryToBits(-1, 5);
    EXPECT_EQ(endOfRay, "00000x00" + std::string(56, '0'));

    const SplitSquareSet set = bitsOf(a2FromA1);  // the origin's 'x' is no bit
    EXPECT_EQ(set.high, 1u << (48 - 32));
    EXPECT_EQ(set.low, 0u);
    const SplitSquareSet none = bitsOf(endOfRay);
    EXPECT_EQ(none.high, 0u);
    EXPECT_EQ(none.low, 0u);
}

// The loader reads each entry directly; every entry a text can hold gives the set, and for Black's pawns
// the origin and set, of the drawn entry. The lowest square agrees with the square-by-square search on
// every one-bit set and on random sets.
TEST_F(MoveTablesTest, DirectEntriesAgreeWithTheDrawnOnes) {
    using namespace loaderReference;
    // Compares both halves, since SplitSquareSet has no equality operator used here.
    const auto same = [](SplitSquareSet a, SplitSquareSet b) { return a.high == b.high && a.low == b.low; };
    // Covers all 64 × 65 entries. When the target equals the origin, the 'x' covers the '1', so
    // entrySet must give the empty set as well.
    for (int origin = 0; origin < 64; ++origin)
        for (int target = -1; target < 64; ++target) {
            const std::string drawn = entryToBits(target, origin);
            ASSERT_TRUE(same(entrySet(target, origin), bitsOf(drawn))) << target << " from " << origin;
            const std::string flipped = flipRanks(drawn);
            // flippedSquare must land where the flip moves the 'x'; for example, 56 goes to 0.
            ASSERT_EQ(flippedSquare(origin), static_cast<int>(flipped.find('x')));
            // An end-of-ray target of -1 stays -1 in the flipped entry.
            ASSERT_TRUE(same(entrySet(target < 0 ? -1 : flippedSquare(target), flippedSquare(origin)),
                             bitsOf(flipped)))
                << target << " from " << origin << ", flipped";
            const SplitSquareSet set = bitsOf(drawn);
            // The qualified names separate the library search from the square-by-square reference.
            // The sets here have one bit or none.
            ASSERT_EQ(::lowestSplitSquare(set), loaderReference::lowestSplitSquare(set));
        }
    // A fixed seed makes the random sets the same on every run.
    uint64_t seed = 0x9E3779B97F4A7C15;
    for (int i = 0; i < 10000; ++i) {
        // A 64-bit linear congruential step that wraps modulo 2^64.
        seed                      = seed * 6364136223846793005 + 1442695040888963407;
        // A shift of 0 keeps the draw, about half full. Any larger shift clears the top i % 61
        // bits and ANDs the rest, leaving about a quarter.
        const uint64_t       bits = seed & (seed >> (i % 61));  // sparse and dense sets
        // The upper 32 bits become the high half, matching the field order checked in
        // LowestSquare.
        const SplitSquareSet set{static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits)};
        ASSERT_EQ(::lowestSplitSquare(set), loaderReference::lowestSplitSquare(set)) << bits;
    }
}

// Entries of one origin may stand in two places of a text, with another origin's in between: the
// rays are the same as if they stood together, in text order.
class appendTargetTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildBoardTables();  // fills squareMask
        // The arrays are value-initialised, so every ray starts with count 0 and not closed, as
        // the checks of first[2] expect.
        first  = std::make_unique<Ray[]>(RAYS_PER_SQUARE);
        second = std::make_unique<Ray[]>(RAYS_PER_SQUARE);
    }
    // target(0) would equal endOfRay(), because a target on origin 0 is covered.
    static SplitSquareSet target(int square) { return entrySet(square, 0); }
    // An empty entry set is what appendTarget treats as the end of a ray.
    static SplitSquareSet endOfRay() { return entrySet(-1, 0); }

    std::unique_ptr<Ray[]> first;
    std::unique_ptr<Ray[]> second;
};

TEST_F(appendTargetTest, SplitOriginFillsTheSameRaysInTextOrder) {
    // Trace: 10 and 20 fill first[0], 7 and the end close second[0], the next end closes first[0],
    // 30 and 40 fill first[1], and 9 opens second[1]. Each call adds to the array's open ray, and
    // an end closes it.
    appendTarget(first.get(), target(10));
    appendTarget(first.get(), target(20));
    appendTarget(second.get(), target(7));
    appendTarget(second.get(), endOfRay());
    appendTarget(first.get(), endOfRay());
    appendTarget(first.get(), target(30));
    appendTarget(second.get(), target(9));
    appendTarget(first.get(), target(40));
    appendTarget(first.get(), endOfRay());

    EXPECT_EQ(targetsOf(first[0]), (std::vector<int>{10, 20}));
    EXPECT_TRUE(first[0].closed);
    EXPECT_EQ(targetsOf(first[1]), (std::vector<int>{30, 40}));
    EXPECT_TRUE(first[1].closed);
    EXPECT_EQ(first[2].count, 0);
    EXPECT_FALSE(first[2].closed);

    EXPECT_EQ(targetsOf(second[0]), (std::vector<int>{7}));
    EXPECT_EQ(targetsOf(second[1]), (std::vector<int>{9}));
    // No end follows 9, so this ray stays open.
    EXPECT_FALSE(second[1].closed);
}

TEST_F(appendTargetTest, EndWithoutTargetsLeavesAnEmptyClosedRay) {
    // An end with no targets still closes ray 0, so the next target starts ray 1.
    appendTarget(first.get(), endOfRay());
    appendTarget(first.get(), target(63));
    EXPECT_EQ(first[0].count, 0);
    EXPECT_TRUE(first[0].closed);
    EXPECT_EQ(targetsOf(first[1]), (std::vector<int>{63}));
}

// Row 0 is rank 8; lowercase letters are Black's pieces and '.' is an empty square.
const char* const INITIAL_PICTURE[8] = {
    "rnbqkbnr", "pppppppp", "........", "........", "........", "........", "PPPPPPPP", "RNBQKBNR",
};

int32_t codeOf(char letter) {
    // Lowercase letters get the even codes and capitals the odd ones; any other character maps to
    // EMPTY.
    const std::string letters = "pPrRbBnNkKqQ";  // index = piece code
    const size_t      at      = letters.find(letter);
    return at == std::string::npos ? EMPTY : static_cast<int32_t>(at);
}

class setupInitialPositionTest : public ::testing::Test {
protected:
    void SetUp() override { buildBoardTables(); }
};

TEST_F(setupInitialPositionTest, NewGameRestoresThePositionWhateverWasOnTheBoard) {
    // Filling every square with some code first means the setup must write every square, empty
    // ones included, for the check to pass.
    for (int s = 0; s < 64; ++s) gameBoard[s] = s % 13;
    setupInitialPosition();
    for (int s = 0; s < 64; ++s) EXPECT_EQ(gameBoard[s], codeOf(INITIAL_PICTURE[s / 8][s % 8])) << s;
}

TEST(INITIAL_POSITION, StringsHoldOnePieceCodeEach) {
    for (int code = 0; code < 12; ++code) {
        // Each of the 12 strings covers the whole board, one character per square.
        ASSERT_EQ(std::string(INITIAL_POSITION[code]).size(), 64u) << code;
        for (int s = 0; s < 64; ++s)
            EXPECT_EQ(INITIAL_POSITION[code][s] == '1', codeOf(INITIAL_PICTURE[s / 8][s % 8]) == code)
                << code << " " << s;
    }
}

}  // namespace
