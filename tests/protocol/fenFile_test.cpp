// FEN files: the placement field only, squares in reading order, refused files leave the board.

#include "protocol/fenFile.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/protocol/protocolFixture.h"

namespace protocolTest {
namespace {

// Each test gets its own file path: SetUp builds it after the base fixture has made the window and
// engine, write fills it, and TearDown deletes it.
class loadFenFiles : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        // One file per test and process: tests may run side by side.
        path_ = ::testing::TempDir() + "tarn_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(getpid()) + ".fen";
    }
    // Deleting a path that was never written fails harmlessly; the result of std::remove is
    // ignored.
    void TearDown() override {
        std::remove(path_.c_str());
        ProtocolTest::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, so the file is closed and
    // flushed before its path is returned. Binary mode keeps "\r\n" as two bytes, and each call
    // replaces the previous content.
    const std::string& write(const std::string& content) {
        std::ofstream(path_, std::ios::binary) << content;
        return path_;
    }

    std::string path_;
};

// White king on a1 and black king on h1, which are squares 56 and 63 with rank 8 first.
const std::string KINGS = "......../......../......../......../......../......../......../K......k";

struct FenCase {
    const char* name;
    std::string content;
    std::string expected;  // the window's board afterwards; it starts as the initial position
    std::string message;   // on standard error
};

// Squares are filled in reading order and rank lengths are not checked. In the nine-pawn case the
// ninth p lands on square 16 (a6), every later piece moves one square on, and the last R would be
// square 64, so it is dropped. "K9" puts K on 56 and blanks 57 to 63, then stops at the board's
// end. Forty squares is too few and is refused.
const FenCase FEN_CASES[] = {
    {"StartPosition", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\r\n", INITIAL, ""},
    {"KingsOnly", "8/8/8/8/8/8/8/K6k", KINGS, ""},
    {"NineSquareRankShiftsTheRest", "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
     "rnbqkbnr/pppppppp/p......./......../......../......../.PPPPPPP/PRNBQKBN", ""},
    {"CountPastTheLastSquareStopsThere", "8/8/8/8/8/8/8/K9",
     "......../......../......../......../"
     "......../......../......../K.......",
     ""},
    {"BadCharacter", "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR", INITIAL, "bad .fen format\n"},
    {"FortySquares", "rnbqkbnr/pppppppp/8/8/8", INITIAL, "bad .fen format\n"},
};

TEST_F(loadFenFiles, PlacementIntoTheWindowBoard) {
    for (const auto& c : FEN_CASES) {
        SCOPED_TRACE(c.name);
        // The window board is reset for every case, so INITIAL afterwards means a refused file
        // left the board as it was.
        place("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR");
        ::testing::internal::CaptureStderr();
        loadFen(*form, write(c.content));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(windowPicture(*form), c.expected);
    }
}

TEST_F(loadFenFiles, MissingFileIsSilent) {
    ::testing::internal::CaptureStderr();
    // This path is never written, so the load fails with no message.
    EXPECT_FALSE(loadFen(*form, path_ + ".missing"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(windowPicture(*form), INITIAL);
}

TEST_F(loadFenFiles, DebugRunsTraceTheMessage) {
    form->debugMode = true;
    ::testing::internal::CaptureStderr();
    loadFen(*form, write("8/8/x"));
    ::testing::internal::GetCapturedStderr();
    // In a debug run the message also goes to Memo1, with "\r\n" in front and no trailing newline.
    EXPECT_EQ(form->Memo1.get(), "\r\nbad .fen format");
}

// "load" replaces the position and resets the game state, but the move count stays.
TEST_F(loadFenFiles, LoadCommandResetsTheGameState) {
    // These values differ from the ones a load sets, so the test can see which fields are reset.
    engine->moveCount               = 7;
    engine->lastPawnFrom            = 12;
    engine->generators.castlingLost = true;
    EXPECT_EQ(session("load " + write("8/8/8/8/8/8/8/K6k") + "\n"), "");
    EXPECT_EQ(form->fenFileName, path_);
    EXPECT_EQ(picture(gameBoard), KINGS);
    EXPECT_EQ(engine->moveCount, 7);
    // -1 is the value the load puts back.
    EXPECT_EQ(engine->lastPawnFrom, -1);
    EXPECT_FALSE(engine->generators.castlingLost);
}

// A refused file still refreshes gameBoard from the window's board.
TEST_F(loadFenFiles, RefusedFileStillCopiesTheWindowBoard) {
    place("8/8/8/8/8/8/8/K6k");
    // This square is changed only in gameBoard and not in the window. KINGS afterwards shows that
    // gameBoard was copied again from the window board.
    gameBoard[0]                    = WHITE_QUEEN;
    engine->generators.castlingLost = true;
    ::testing::internal::CaptureStderr();
    form->fenFileName = write("x");
    loadPositionFile(*form);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "bad .fen format\n");
    EXPECT_EQ(picture(gameBoard), KINGS);
    EXPECT_FALSE(engine->generators.castlingLost);
}

}  // namespace
}  // namespace protocolTest
