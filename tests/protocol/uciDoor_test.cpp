// The UCI door driven in-process: the switch from the xboard loop, the replies byte for byte, the
// notation of Tarn's moves, what bad input is told and what it leaves as it was, and reading while a
// search runs.

#include <string>
#include <vector>

#include "tests/protocol/replyShape.h"
#include "tests/protocol/uciFixture.h"

namespace protocolTest {
namespace {

class uciDoor : public UciTest {};

const std::string UCI_REPLY = "id name Tarn " TARN_VERSION
                              "\n"
                              "id author tarn developers\n"
                              "option name Material type spin default 1000 min -100000 max 100000\n"
                              "option name Mobility type spin default 100 min -100000 max 100000\n"
                              "option name Space type spin default 1 min -100000 max 100000\n"
                              "option name Development type spin default 200 min -100000 max 100000\n"
                              "option name Pawn structure type spin default 40 min -100000 max 100000\n"
                              "option name King safety type spin default 1 min -100000 max 100000\n"
                              "option name Doubled pawn type spin default -3 min -100000 max 100000\n"
                              "option name Isolated pawn type spin default -3 min -100000 max 100000\n"
                              "option name Backward pawn type spin default -3 min -100000 max 100000\n"
                              "option name Passed pawn type spin default 5 min -100000 max 100000\n"
                              "option name Quiescence type check default true\n"
                              "uciok\n";

TEST_F(uciDoor, AnswersUciAndIsReady) {
    EXPECT_EQ(uciSession({"uci", "isready", "debug on", "register later", "ponderhit", "uci", "quit"}),
              UCI_REPLY + "readyok\n" + UCI_REPLY);
}

// "uci" switches whatever the xboard loop was doing; in edit mode three characters would place a piece.
TEST_F(uciDoor, SwitchesFromTheXboardLoop) {
    EXPECT_EQ(uciSession({"xboard", "ping 3", "edit", "#", "uci", "ping 4", "isready"}),
              "\npong 3\n" + UCI_REPLY + "info string unknown command: ping 4\nreadyok\n");
}

// A weight on the command line is the option's default, and the range widens to hold it.
TEST_F(uciDoor, OptionDefaultsFromTheCommandLine) {
    form->settings.pesomateriale = "250000";
    form->settings.fquiescenza   = false;
    const std::string out        = uciSession({"uci"});
    EXPECT_NE(out.find("option name Material type spin default 250000 min -100000 max 250000\n"),
              std::string::npos);
    EXPECT_NE(out.find("option name Quiescence type check default false\n"), std::string::npos);
}

struct MoveCase {
    const char* name;
    std::string position;
    std::string bestmove;
};

const MoveCase MOVE_CASES[] = {
    // Rh8 mates: a mate in one move, one info line of the fixed depth.
    {"MateInOne", "position fen 1k6/8/1K6/8/8/8/8/7R w - - 0 1", "bestmove h1h8"},
    // The promotion carries its letter.
    {"Promotion", "position fen 8/P7/8/8/8/8/1k6/4K3 w - - 0 1", "bestmove a7a8q"},
    {"BlackPromotion", "position fen 4k3/8/8/8/8/8/p7/4K1R1 b - - 0 1 moves e8d7 g1g2", "bestmove a2a1q"},
    // No legal move: mated, stalemated.
    {"Mated", "position fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "bestmove 0000"},
    {"Stalemated", "position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "bestmove 0000"},
};

TEST_F(uciDoor, BestMoveNotation) {
    for (const auto& c : MOVE_CASES) {
        SCOPED_TRACE(c.name);
        const std::string out   = uciSession({"uci", c.position, "go depth 3", "<bestmove", "quit"});
        const auto        lines = linesStarting(out, "bestmove");
        ASSERT_EQ(lines.size(), 1u) << out;
        EXPECT_EQ(lines[0], c.bestmove);
    }
}

TEST_F(uciDoor, MateScoreInMoves) {
    const std::string out =
        uciSession({"uci", "position fen 1k6/8/1K6/8/8/8/8/7R w - - 0 1", "go depth 3", "<bestmove"});
    const auto info = linesStarting(out, "info depth");
    ASSERT_EQ(info.size(), 1u) << out;
    EXPECT_EQ(withoutTimes(info[0]), "info depth 3 score mate 1 time # nodes 623 nps # pv h1h8");
}

// Castling goes out as the king's move; a depth with a clock is a search by time that ends there.
TEST_F(uciDoor, InfoLinePerIteration) {
    const std::string out = uciSession(
        {"uci", "position startpos moves e2e4", "go depth 3 wtime 60000 btime 60000", "<bestmove", "quit"});
    const auto info = linesStarting(out, "info depth");
    ASSERT_EQ(info.size(), 2u) << out;
    EXPECT_TRUE(info[0].rfind("info depth 2 score cp ", 0) == 0) << info[0];
    EXPECT_TRUE(info[1].rfind("info depth 3 score cp ", 0) == 0) << info[1];
    EXPECT_NE(info[1].find(" nodes "), std::string::npos);
    EXPECT_NE(info[1].find(" nps "), std::string::npos);
    const auto best = linesStarting(out, "bestmove");
    ASSERT_EQ(best.size(), 1u);
    EXPECT_TRUE(hasShape(best[0], "bestmove ####")) << best[0];
    EXPECT_EQ(best[0].substr(9), info[1].substr(info[1].size() - 4));  // the pv of the last iteration
}

struct GoCase {
    const char* name;
    std::string go;
    std::string depths;  // the depths of the info lines, or "*" where the clock decides
};

const GoCase GO_CASES[] = {
    {"BareGoSearchesAsTheCommandLineSays", "go", "2"},  // the fixture's fixed depth of 2
    {"DepthAlone", "go depth 4", "4"},
    {"DepthBelowOneIsOne", "go depth 0", "1"},
    {"DepthEndsASearchByTime", "go movetime 600000 depth 3", "2 3"},
    {"DepthEndsANodeLimit", "go nodes 100000000 depth 2", "2"},
    {"OtherSidesClockAlone", "go btime 1 binc 0", "2"},  // Tarn plays White: as a bare go
    {"NodeLimit", "go nodes 5000", "*"},
    {"MoveTime", "go movetime 30", "*"},
    {"Clock", "go wtime 2000 btime 2000 winc 10 binc 10 movestogo 3", "*"},
    {"EmptyClock", "go wtime 0 btime 0", "*"},
    {"BadNumbersAreSkipped", "go depth x movetime -5 nodes", "*"},
};

// Every go ends in one bestmove; the last info line, when there is one, names it.
TEST_F(uciDoor, GoLimits) {
    for (const auto& c : GO_CASES) {
        SCOPED_TRACE(c.name);
        TearDown();  // the command line's settings again: a door takes them when it opens
        SetUp();
        const std::string out  = uciSession({"uci", "position startpos", c.go, "<bestmove", "quit"});
        const auto        best = linesStarting(out, "bestmove ");
        const auto        info = linesStarting(out, "info depth ");
        ASSERT_EQ(best.size(), 1u) << out;
        EXPECT_TRUE(hasShape(best[0], "bestmove ####")) << out;
        if (!info.empty()) {
            EXPECT_EQ(best[0].substr(9), info.back().substr(info.back().size() - 4));
        }
        if (c.depths == "*") continue;
        std::string depths;
        for (const auto& line : info)
            depths += (depths.empty() ? "" : " ") + line.substr(11, line.find(' ', 11) - 11);
        EXPECT_EQ(depths, c.depths) << out;
    }
}

struct RefusalCase {
    const char* name;
    std::string line;
    std::string reply;
};

const std::string LONG_LINE = "position startpos moves " + std::string(70000, 'x');

const RefusalCase REFUSAL_CASES[] = {
    {"IllegalMove", "position startpos moves e2e4 e7e5 e1e2 e8e7 e2e3 e7e6 e3e4",
     "info string refused the position: move 7: the move e3e4 is not legal here"},
    {"PinnedPiece", "position fen 4r1k1/5ppp/8/8/8/2q5/4N3/4K3 w - - 0 1 moves e2c3",
     "info string refused the position: move 1: the move e2c3 is not legal here"},
    {"CastlingWithoutTheRight", "position fen r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1 moves e1g1",
     "info string refused the position: move 1: the move e1g1 is not legal here"},
    {"CastlingThroughCheck", "position fen r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1 moves e1g1",
     "info string refused the position: move 1: the move e1g1 is not legal here"},
    {"UnreadableMove", "position startpos moves e2e4 hello",
     "info string refused the position: move 2: the move hello is no coordinate move"},
    {"BadPromotionLetter", "position fen 8/P7/8/8/8/8/1k6/4K3 w - - 0 1 moves a7a8k",
     "info string refused the position: move 1: the move a7a8k names no promotion piece"},
    {"FewFields", "position fen 8/8/8/8/8/8/8/K6k w",
     "info string refused the FEN 8/8/8/8/8/8/8/K6k w: a FEN has 6 fields"},
    {"ManyFields", "position fen 8/8/8/8/8/8/8/K6k w - - 0 1 2",
     "info string refused the FEN 8/8/8/8/8/8/8/K6k w - - 0 1 2: a FEN has 6 fields"},
    {"ShortRank", "position fen 8/8/8/8/8/8/7/K6k w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/7/K6k w - - 0 1: a rank of the placement does not hold 8 "
     "squares"},
    {"LongRank", "position fen 8/8/8/8/8/8/8/K6kp w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/8/K6kp w - - 0 1: a rank of the placement holds more than 8 "
     "squares"},
    {"NineRanks", "position fen 8/8/8/8/8/8/8/8/K6k w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/8/8/K6k w - - 0 1: the placement has more than 8 ranks"},
    {"BadLetter", "position fen 8/8/8/8/8/8/8/K5xk w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/8/K5xk w - - 0 1: the placement holds 'x'"},
    {"TwoWhiteKings", "position fen 8/8/8/8/8/8/8/K5Kk w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/8/K5Kk w - - 0 1: White must have one king"},
    {"NoBlackKing", "position fen 8/8/8/8/8/8/8/K7 w - - 0 1",
     "info string refused the FEN 8/8/8/8/8/8/8/K7 w - - 0 1: Black must have one king"},
    {"PawnOnTheBackRank", "position fen P7/8/8/8/8/8/8/K6k w - - 0 1",
     "info string refused the FEN P7/8/8/8/8/8/8/K6k w - - 0 1: a pawn stands on a8"},
    {"KingCanBeTaken", "position fen 7k/8/8/8/8/8/8/K6R w - - 0 1",
     "info string refused the FEN 7k/8/8/8/8/8/8/K6R w - - 0 1: the side to move can capture the king"},
    {"BadSide", "position fen 7k/8/8/8/8/8/8/K7 x - - 0 1",
     "info string refused the FEN 7k/8/8/8/8/8/8/K7 x - - 0 1: the side to move is x"},
    {"BadCastling", "position fen 7k/8/8/8/8/8/8/K7 w KX - 0 1",
     "info string refused the FEN 7k/8/8/8/8/8/8/K7 w KX - 0 1: the castling field KX is not one of K, Q, k, "
     "q "
     "in that order"},
    {"BadEnPassant", "position fen 7k/8/8/8/8/8/8/K7 w - e4 0 1",
     "info string refused the FEN 7k/8/8/8/8/8/8/K7 w - e4 0 1: the en passant square e4 is not on the third "
     "or "
     "sixth rank"},
    {"BadCounter", "position fen 7k/8/8/8/8/8/8/K7 w - - x 1",
     "info string refused the FEN 7k/8/8/8/8/8/8/K7 w - - x 1: the move counter x is no number"},
    {"NoStart", "position", "info string refused: position (position startpos|fen <FEN> [moves <move> ...])"},
    {"StartposWithJunk", "position startpos e2e4",
     "info string refused: position startpos e2e4 (position startpos|fen <FEN> [moves <move> ...])"},
    {"LongLine", LONG_LINE,
     "info string refused a line of 70024 characters: " + LONG_LINE.substr(0, 80) + "..."},
    {"WeightOutOfRange", "setoption name Material value 100001",
     "info string refused: Material takes a whole number from -100000 to 100000, not 100001"},
    {"WeightNoNumber", "setoption name Mobility value many",
     "info string refused: Mobility takes a whole number from -100000 to 100000, not many"},
    {"QuiescenceNoBoolean", "setoption name Quiescence value 1",
     "info string refused: Quiescence takes true or false, not 1"},
    {"NoSuchOption", "setoption name Hash value 64", "info string refused: no option named Hash"},
    {"SetOptionWithoutName", "setoption Hash",
     "info string refused: setoption Hash (setoption name <name> value <value>)"},
    {"Unknown", "xyzzy 3", "info string unknown command: xyzzy 3"},
};

// Each refused line is named, and the game goes on from the position before it: the same bestmove as
// without the line.
TEST_F(uciDoor, RefusedLinesChangeNothing) {
    const std::vector<std::string> before = {"uci", "position startpos moves e2e4 e7e5 g1f3"};
    const std::vector<std::string> after  = {"go depth 2", "<bestmove", "quit"};
    std::vector<std::string>       plain  = before;
    plain.insert(plain.end(), after.begin(), after.end());
    const std::string expected = withoutTimes(uciSession(plain));
    TearDown();
    for (const auto& c : REFUSAL_CASES) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::vector<std::string> script = before;
        script.push_back(c.line);
        script.insert(script.end(), after.begin(), after.end());
        const std::string out = withoutTimes(uciSession(script));
        const size_t      at  = out.find(UCI_REPLY);
        ASSERT_EQ(at, 0u);
        EXPECT_EQ(out, UCI_REPLY + c.reply + "\n" + expected.substr(UCI_REPLY.size()));
        TearDown();
    }
    SetUp();
}

TEST_F(uciDoor, SetOptionWritesTheSettings) {
    uciSession({"uci", "setoption name Material value 1500", "setoption name pawn STRUCTURE value -7",
                "setoption name Quiescence value false", "setoption name Space value 100001"});
    EXPECT_EQ(form->settings.pesomateriale, "1500");
    EXPECT_EQ(form->settings.pesostrpedonale, "-7");
    EXPECT_FALSE(form->settings.fquiescenza);
    EXPECT_EQ(form->settings.pesospazio, "1");
}

// While a search runs, isready is answered before its bestmove; an infinite search sends bestmove only
// after stop.
TEST_F(uciDoor, ReadsWhileThinking) {
    const std::string out = uciSession({"uci", "position startpos", "go infinite", "<info", "isready", "stop",
                                        "<bestmove", "isready", "quit"});
    const size_t      ready = out.find("readyok\n"), best = out.find("bestmove ");
    ASSERT_NE(ready, std::string::npos) << out;
    ASSERT_NE(best, std::string::npos) << out;
    EXPECT_LT(ready, best);
    EXPECT_EQ(out.rfind("readyok\n"), out.size() - 8) << out;
}

// A stop right after go, before or after the search has started, ends even a search that would run
// for hours, and its bestmove still comes.
TEST_F(uciDoor, StopRightAfterGo) {
    const std::string out = uciSession(
        {"uci", "position startpos", "go depth 20", "stop", "<bestmove", "go infinite", "stop", "quit"});
    EXPECT_EQ(linesStarting(out, "bestmove ").size(), 2u) << out;
}

// A search that ends by itself under "go infinite" keeps its bestmove until stop: here a mate found at
// every depth runs to the last one.
TEST_F(uciDoor, InfiniteWaitsForStop) {
    const std::string out = uciSession({"uci", "position fen 1k6/8/1K6/8/8/8/8/7R w - - 0 1",
                                        "go infinite depth 3", "<info", "isready", "stop", "<bestmove"});
    EXPECT_LT(out.find("readyok"), out.find("bestmove h1h8")) << out;
}

}  // namespace
}  // namespace protocolTest
