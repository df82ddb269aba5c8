// The built tarn fed input no front end should send: huge lines, NUL bytes, odd line ends, junk
// arguments, files that are no FEN files, moves that make no sense. Every input ends without "quit",
// followed by a ping: the engine must still answer it, then end on its own with exit code 0 and no
// sanitizer report (the sanitizer builds run this same table on their own tarn).

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "tests/processRunner.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Generous: the sanitizer builds are slow, and some inputs are long.
constexpr auto RUN_LIMIT = 60s;

const std::string FINAL_PING = "\nping 4242\n";
const std::string FINAL_PONG = "pong 4242\n";
const std::string ANY_MOVE   = "move [a-h][1-8][a-h][1-8]\n";

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Standard output after the start-up text, which ends with "init..." and "ok" on one line.
std::string repliesOf(std::string out) {
    const auto init = out.find("init...");
    if (init == std::string::npos) return "(no start-up line) " + out;
    out.erase(0, init + 7);
    const auto ok = out.find("ok\r\n");
    if (ok != std::string::npos) out.erase(ok, 4);
    return out;
}

struct BadInputCase {
    const char* name;
    std::string input;    // FINAL_PING follows it, so its last line needs no line end
    std::string replies;  // exact replies before the final pong, unless `pattern` is set
    std::string pattern;  // when set: a regular expression for the replies before the final pong
};

const std::string LONG_LINE(1 << 20, 'x');

const BadInputCase BAD_INPUT_CASES[] = {
    {"OneMegabyteLine", LONG_LINE, "Error (unknown command): " + LONG_LINE + "\n", ""},
    {"NulBytesInsideAndAroundLines", "pi\0ng 1\n\0\0\0\nping 2\0"s,
     "Error (unknown command): pi\0ng 1\nError (unknown command): \npong 2\n"s, ""},
    // Without LF the three commands are one line: the text after "ping " comes back whole.
    {"CarriageReturnsOnly", "ping 1\rping 2\rdraw\r", "pong 1\rping 2\rdraw\n", ""},
    {"LinesOfOnlyBlanks", "   \n\t\t\n \r\n\v\f", repeated("Error (unknown command): \n", 4), ""},
    {"UnknownCommandsInBursts", repeated("bogus command\n", 1999) + "bogus command",
     repeated("Error (unknown command): bogus command\n", 2000), ""},
    {"BytesAboveAscii", "\xff\xfe\x80 \xc3\xa9", "Error (unknown command): \xff\xfe\x80 \xc3\xa9\n", ""},
    {"LoadMissingFile", "load /nonexistent/tarn/none.fen\nload", "Error (unknown command): load\n", ""},
    {"LoadDirectory", "load " TARN_SOURCE_DIR, "", ""},
    {"LoadBinaryFile", "load " TARN_BINARY, "", ""},
    {"TimeWithJunk", "time abc\ntime\ntime -5\ntime 99999999999999999999\ntimex 1\ntime 1e9", "", ""},
    {"StWithJunk", "st abc\nst\nst 1.5\nst 99999999999999\nst -", "Error (unknown command): st\n", ""},
    {"SdWithJunk", "sd abc\nsd\nsd -3\nsd 0\nsd 9999999999999999999999", "Error (unknown command): sd\n", ""},
    // After junk the engine still moves: a depth text that is no number, a time of nothing or less.
    {"MoveAfterJunkDepth", "sd abc\nnew\ne2e4", "", ANY_MOVE},
    {"MoveAfterZeroTime", "st 0\nnew\ne2e4", "", ANY_MOVE},
    {"MoveAfterNegativeTime", "st -1\nnew\ne2e4", "", ANY_MOVE},
    // Moves the front end would never send: from an empty square, of the engine's own piece, onto
    // their own square, castling without the pieces, promotion far from the last rank.
    {"MoveFromAnEmptySquare", "sd 1\nnew\ne4e5", "", ANY_MOVE},
    {"MoveOfTheEnginesOwnPiece", "sd 1\nnew\nd8h4", "", ANY_MOVE},
    {"MoveOfTheEnginesPieceAsWhite", "sd 1\nnew\nwhite\ngo\ne2e4", "", ANY_MOVE + ANY_MOVE},
    {"MoveOntoItsOwnSquare", "sd 1\nnew\ne1e1", "", "(move [a-h1-8]{4}\n)?(1-0|0-1|1/2-1/2) \\{[a-z ]+\\}\n"},
    {"CastlingWithoutThePieces", "sd 1\nnew\nedit\n#\nKa1\nc\nKh8\n.\nblack\ne1g1\nO-O\ne8c8", "",
     "(move [a-h1-8o-]+\n|(1-0|0-1|1/2-1/2) \\{[a-z ]+\\}\n)*"},
    {"PromotionOnTheWrongRank", "sd 1\nnew\ne2e4q\nd2d3N", "", ANY_MOVE + ANY_MOVE},
    // Pawns on their last and first ranks, placed in edit mode, then searched.
    {"PawnsOnTheBackRanks", "sd 1\nnew\nedit\n#\nKa1\nPa8\nPh1\nc\nKh8\nPa1\nPb8\n.\nwhite\ngo", "",
     "(move [a-h1-8o-]+\n)?((1-0|0-1|1/2-1/2) \\{[a-z ]+\\}\n)?"},
    {"EmptyBoardThenGo", "sd 1\nnew\nedit\n#\nxa1\n.\nwhite\ngo", "",
     "(move [a-h1-8o-]+\n)?((1-0|0-1|1/2-1/2) \\{[a-z ]+\\}\n)?"},
};

TEST(badInput, EngineKeepsAnsweringPing) {
    for (const auto& c : BAD_INPUT_CASES) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = runTarn({}, c.input + FINAL_PING, RUN_LIMIT);
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
        const std::string replies = repliesOf(r.out);
        ASSERT_GE(replies.size(), FINAL_PONG.size());
        const auto pong = replies.size() - FINAL_PONG.size();
        EXPECT_EQ(replies.substr(pong), FINAL_PONG);
        if (!c.pattern.empty())
            EXPECT_TRUE(std::regex_match(replies.substr(0, pong), std::regex(c.pattern))) << replies;
        else
            EXPECT_TRUE(replies.substr(0, pong) == c.replies) << replies.substr(0, 300);
    }
}

// The input ends inside a line: that last line still counts, then the run ends as for "quit".
TEST(badInput, EndOfInputInsideALine) {
    const ProcessResult r = runTarn({}, "ping 1\nping 2", RUN_LIMIT);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(repliesOf(r.out), "pong 1\npong 2\n");
}

}  // namespace
