// The game log: entries of eight rank lines, separators, the two-kings mark, and the entry written
// when the opponent's move arrives in a debug run.

#include "protocol/gameLog.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/protocol/protocolFixture.h"

namespace protocolTest {
namespace {

// An unopenable file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream     file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The header's date and time vary: every "dd/mm/yyyy hh:mm:ss" between the stars becomes DATE TIME.
std::string withoutClock(std::string text) {
    const std::string stars = "******** ", shape = "##/##/#### ##:##:##";
    // The next search starts one character after the last match, so a replaced header is not
    // matched again.
    for (size_t at = text.find(stars); at != std::string::npos; at = text.find(stars, at + 1)) {
        // Near the end of the text the substring can be shorter than the shape. The size check
        // then rejects it.
        const std::string clock = text.substr(at + stars.size(), shape.size());
        bool              fits  = clock.size() == shape.size();
        for (size_t i = 0; fits && i < shape.size(); ++i)
            fits = shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(clock[i])) != 0
                                   : clock[i] == shape[i];
        // A header that does not fit the shape is left as it is, so the comparison below fails on
        // it.
        if (fits) text.replace(at + stars.size(), shape.size(), "DATE TIME");
    }
    return text;
}

class gameLogFile : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        path_ = ::testing::TempDir() + "tarn_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                std::to_string(getpid()) + ".log";
        // appendLogEntry appends, so a file left from an earlier run with the same name would add
        // stray entries.
        std::remove(path_.c_str());
    }
    void TearDown() override {
        std::remove(path_.c_str());
        ProtocolTest::TearDown();
    }
    std::string path_;
};

TEST_F(gameLogFile, EntriesAreSeparatedByOneEmptyLine) {
    int32_t kings[64];
    setPlacement("8/8/8/8/8/8/8/K6k");
    // The two-kings board is saved before gameBoard is reset to the start position, so the two
    // entries show different boards.
    std::copy(gameBoard, gameBoard + 64, kings);
    setupInitialPosition();
    ASSERT_TRUE(appendLogEntry(path_, gameBoard, "Avversario "));
    ASSERT_TRUE(appendLogEntry(path_, kings, "Tarn"));
    // Each entry begins with "\r\n\r\n", then the header, then eight rank lines joined by "\r\n"
    // and no final newline. The gap between entries is therefore exactly one empty line.
    EXPECT_EQ(withoutClock(readFile(path_)),
              "\r\n\r\n******** DATE TIME ******** Avversario \r\n"
              "  r  n  b  q  k  b  n  r\r\n"
              "  p  p  p  p  p  p  p  p\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  P  P  P  P  P  P  P  P\r\n"
              "  R  N  B  Q  K  B  N  R"
              "\r\n\r\n******** DATE TIME ******** Tarn\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  -  -  -  -  -  -  -  -\r\n"
              "  K  -  -  -  -  -  -  k");
}

struct MarkCase {
    const char* name;
    const char* placement;
    std::string lastLine;
};

// The mark follows the last square of the last rank line, even when neither king is on rank 1. A
// board with no king at all gets no mark.
const MarkCase MARK_CASES[] = {
    {"TwoWhiteKings", "8/8/8/8/8/8/8/K6K", "  K  -  -  -  -  -  -  Kerrore re"},
    {"TwoBlackKings", "k7/8/8/8/8/8/8/k7", "  k  -  -  -  -  -  -  -errore re"},
    {"NoKingNoMark", "8/8/8/8/8/8/8/Q7", "  Q  -  -  -  -  -  -  -"},
};

TEST_F(gameLogFile, TwoKingsOfOneColourAreMarked) {
    for (const auto& c : MARK_CASES) {
        SCOPED_TRACE(c.name);
        // Removing the file for each case makes the last line belong to this case.
        std::remove(path_.c_str());
        setPlacement(c.placement);
        ASSERT_TRUE(appendLogEntry(path_, gameBoard, "Tarn"));
        const std::string text = readFile(path_);
        // Entries end without a newline, so the text after the last '\n' is the last rank line.
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.lastLine);
    }
}

TEST_F(gameLogFile, UnknownCodeIsAQuestionMark) {
    setPlacement("8/8/8/8/8/8/8/8");
    // A code outside the twelve pieces is written as '?'.
    gameBoard[63] = 99;
    ASSERT_TRUE(appendLogEntry(path_, gameBoard, "Tarn"));
    const std::string text = readFile(path_);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "  -  -  -  -  -  -  -  ?");
}

TEST_F(gameLogFile, UnwritableFileIsSkipped) {
    // The directory does not exist, so the open fails and the entry is skipped with false.
    EXPECT_FALSE(appendLogEntry("/nonexistent-folder/tarn.log", gameBoard, "Tarn"));
}

TEST(gameLogPath, ExecutableNameWithLogAppended) {
    const std::string path = gameLogPath();
    // The log sits next to the executable and takes its name with ".log" appended.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "tarn_tests.log");
}

// With the game log on, the opponent's move is logged before it is applied.
TEST_F(gameLogFile, OpponentMoveLogsThePositionBefore) {
    const std::string log = gameLogPath();
    // The log is shared with anything else run from this binary, so it is removed before and after
    // the session.
    std::remove(log.c_str());
    engine->logGame = true;
    // "sd 2" keeps the search short. The opponent's e2e4 triggers the entry.
    session("new\nsd 2\ne2e4\n");
    const std::string text = withoutClock(readFile(log));
    std::remove(log.c_str());
    const std::string before =
        "\r\n\r\n******** DATE TIME ******** Avversario \r\n"
        "  r  n  b  q  k  b  n  r\r\n"
        "  p  p  p  p  p  p  p  p\r\n";
    // Only a prefix is compared: the first entry is the opponent's, headed "Avversario " with its
    // trailing space.
    EXPECT_EQ(text.substr(0, before.size()), before);
    // The search adds its own entry through the window.
    EXPECT_NE(text.find("******** DATE TIME ******** Tarn\r\n"), std::string::npos);
}

}  // namespace
}  // namespace protocolTest
