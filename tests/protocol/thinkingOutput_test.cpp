// Thinking output: the line of one iteration from its report, and "post"/"nopost" in sessions, the
// lines byte for byte but for the time, which is checked against the session's own duration.

#include "protocol/thinkingOutput.h"

#include <chrono>
#include <climits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "tests/protocol/protocolFixture.h"

namespace protocolTest {
namespace {

struct LineCase {
    const char*     name;
    IterationReport report;
    int32_t         engineColour;
    int32_t         materialWeight;
    const char*     expected;
};

// Squares: 52 e2, 36 e4, 12 e4's mirror e7, 28 e5.
const LineCase LINE_CASES[] = {
    {"BlackKeepsThePositiveSign", {3, 1234, 0, 459, 12, 28}, BLACK, 1000, "3 123 0 459 E7E5"},
    {"WhiteNegates", {3, 1234, 0, 459, 52, 36}, WHITE, 1000, "3 -123 0 459 E2E4"},
    {"WhiteAheadIsPositive", {4, -9000, 0, 10, 52, 36}, WHITE, 1000, "4 900 0 10 E2E4"},
    {"CentisecondsRoundDown",
     {5, 0, 1239, 123456789012ULL, 52, 36},
     WHITE,
     1000,
     "5 0 123 123456789012 E2E4"},
    {"PawnOfAnotherWeight", {2, 250, 9, 7, 12, 28}, BLACK, 500, "2 50 0 7 E7E5"},
    {"NoWeightCountsTenUnits", {2, 250, 10, 7, 12, 28}, BLACK, 0, "2 25 1 7 E7E5"},
    {"KingSideCastling", {2, -40, 20, 3000, KING_SIDE_CASTLING, 0}, BLACK, 1000, "2 -4 2 3000 O-O"},
    {"QueenSideCastling", {2, -40, 20, 3000, QUEEN_SIDE_CASTLING, 0}, WHITE, 1000, "2 4 2 3000 O-O-O"},
    // A mate in N moves shows as 100000 + N, being mated in N as -100000 - N. At depth 3 a king taken
    // at ply 3 (a mate in 1) leaves 0 plies: MATE_SCORE; at depth 5, 2 plies.
    {"BlackMatesInOne", {3, MATE_SCORE, 0, 1, 12, 28}, BLACK, 1000, "3 100001 0 1 E7E5"},
    {"WhiteMatesInOneSeenDeeper", {5, -(MATE_SCORE + 2), 0, 1, 52, 36}, WHITE, 1000, "5 100001 0 1 E2E4"},
    {"WhiteMatesInTwo", {5, -MATE_SCORE, 0, 1, 52, 36}, WHITE, 1000, "5 100002 0 1 E2E4"},
    // The king of the side to move taken at ply 4: mated in 1; at ply 6: in 2.
    {"BlackIsMatedInOne", {4, -MATE_SCORE, 0, 1, 12, 28}, BLACK, 1000, "4 -100001 0 1 E7E5"},
    {"WhiteIsMatedInTwo", {6, MATE_SCORE, 0, 1, 52, 36}, WHITE, 1000, "6 -100002 0 1 E2E4"},
    // Found in quiescence, below depth 0.
    {"MateInQuiescence", {2, MATE_SCORE - 1, 0, 1, 12, 28}, BLACK, 1000, "2 100001 0 1 E7E5"},
    // The lowest value stays exact on both sides.
    {"LowestValueForWhite", {3, INT32_MIN, 0, 1, 52, 36}, WHITE, 1000, "3 214748364 0 1 E2E4"},
};

TEST(thinkingLine, Fields) {
    for (const auto& c : LINE_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(thinkingLine(c.report, c.engineColour, c.materialWeight), c.expected);
    }
}

class thinkingOutput : public ProtocolTest {
protected:
    // The session's output with the time field of each thinking line checked and replaced by "#t":
    // a whole number of centiseconds no longer than the session took.
    std::string timedSession(const std::string& script) {
        const auto        start = std::chrono::steady_clock::now();
        const std::string out   = session(script);
        const auto        took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count() /
            10;
        std::istringstream lines(out);
        std::string        line, masked;
        while (std::getline(lines, line)) {
            if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
                const size_t first  = line.find(' ');
                const size_t second = line.find(' ', first + 1);
                const size_t third  = line.find(' ', second + 1);
                EXPECT_NE(third, std::string::npos) << line;
                if (third == std::string::npos) return out;
                const std::string time = line.substr(second + 1, third - second - 1);
                EXPECT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << line;
                EXPECT_LE(std::stoll(time), took) << line;
                line = line.substr(0, second + 1) + "#t" + line.substr(third);
            }
            masked += line + "\n";
        }
        return masked;
    }
};

TEST_F(thinkingOutput, Sessions) {
    struct SessionCase {
        const char* name;
        std::string script;
        std::string expected;
    };
    const SessionCase cases[] = {
        {"OffAtStart", "new\nsd 3\ne2e4\n", "move d7d5\n"},
        {"BlackAfterTheOpponentsMove", "post\nnew\nsd 3\ne2e4\n", "3 10 #t 3531 d7d5\nmove d7d5\n"},
        {"WhiteCastlesInLowerCase",
         "post\nedit\n#\nRa1\nPa2\nPb2\nPc2\nQd2\nPd3\nBe3\nKe1\nNc3\nNf3\nPe4\n"
         "Pf2\nPg2\nPh2\nRh1\nc\nRa8\nPa7\nPb7\nPc7\nQd7\nPd6\nBe6\nKe8\nNc6\n"
         "Nf6\nPe5\nPf7\nPg7\nPh7\nRh8\n.\nwhite\ngo\n",
         "2 12 #t 387 o-o\nmove o-o\n"},
        {"NopostStopsIt", "post\nnopost\nnew\nsd 3\ne2e4\n", "move d7d5\n"},
        {"PostAgain", "post\nnopost\npost\nnew\nsd 3\ne2e4\n", "3 10 #t 3531 d7d5\nmove d7d5\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EXPECT_EQ(timedSession(c.script), c.expected);
    }
}

// A mate found by the search reads as xboard expects: 100000 and the moves to it.
TEST_F(thinkingOutput, MateInMoves) {
    const std::string out = session("post\nnew\nsd 3\nedit\n#\nKb6\nRh1\nc\nKb8\n.\nwhite\ngo\n");
    EXPECT_TRUE(
        std::regex_match(out, std::regex("3 100001 [0-9]+ 623 h1h8\nmove h1h8\n1-0 \\{white mates\\}\n")))
        << out;
}

// A run that did not ask for thinking output gets none, whatever the one before it asked.
TEST_F(thinkingOutput, EachRunStartsWithoutIt) {
    session("post\n");
    EXPECT_EQ(timedSession("new\nsd 3\ne2e4\n"), "move d7d5\n");
    EXPECT_EQ(engine->reportIteration, nullptr);
}

// Each line counts the nodes of its own search: a fresh engine's two searches add up to its total.
TEST_F(thinkingOutput, NodesOfEachSearch) {
    const std::string  out = timedSession("post\nnew\nsd 3\ne2e4\ng1f3\n");
    std::istringstream lines(out);
    std::string        depth, score, time, pv, move;
    uint64_t           first = 0, second = 0;
    lines >> depth >> score >> time >> first >> pv >> move >> move;
    EXPECT_EQ(pv, move);
    lines >> depth >> score >> time >> second >> pv >> move >> move;
    EXPECT_EQ(pv, move);
    EXPECT_GT(first, 0u);
    EXPECT_GT(second, 0u);
    EXPECT_EQ(first + second, engine->nodeCount) << out;
}

// In time mode every completed depth from 2 on has its line, the last one naming the move played.
TEST_F(thinkingOutput, TimeModeLinePerDepth) {
    const std::string        out = timedSession("post\nnew\nst 1\ne2e4\n");
    std::istringstream       lines(out);
    std::string              line;
    std::vector<std::string> seen;
    while (std::getline(lines, line)) seen.push_back(line);
    ASSERT_GE(seen.size(), 3u) << out;
    ASSERT_EQ(seen.back().substr(0, 5), "move ");
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        SCOPED_TRACE(seen[i]);
        EXPECT_EQ(seen[i].substr(0, seen[i].find(' ')), std::to_string(2 + i));
    }
    const std::string& last = seen[seen.size() - 2];
    EXPECT_EQ(last.substr(last.rfind(' ') + 1), seen.back().substr(5));
}

}  // namespace
}  // namespace protocolTest
