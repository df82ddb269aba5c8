// The debug view's rules that need no window: resize, last-move line, fonts list, piece letters.

#include "view/uchessView.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "view/uchess.h"

namespace {

// A form, gameBoard and the engine pointer as the test wants them; all put back afterwards.
class DebugView : public ::testing::Test {
protected:
    // gameBoard and engine are globals shared by every test, so SetUp saves them before any case
    // changes them and TearDown restores them; otherwise one test's board or engine pointer would
    // carry over into the next.
    void SetUp() override {
        std::memcpy(savedBoard_, gameBoard, sizeof gameBoard);
        savedEngine_ = engine;
        form_        = std::make_unique<TForm1>();
    }
    void TearDown() override {
        std::memcpy(gameBoard, savedBoard_, sizeof gameBoard);
        engine = savedEngine_;
    }

    std::unique_ptr<TForm1> form_;
    eng                     fakeEngine_{};  // only its existence counts for resizing

private:
    // memcpy copies sizeof gameBoard bytes in both directions, so this buffer must be at least as
    // large as gameBoard.
    int32_t savedBoard_[64];
    eng*    savedEngine_ = nullptr;
};

struct ResizeCase {
    const char* name;
    bool        engineExists;
    int         width, height;                      // asked for
    int         heldWidth, heldHeight, halfSquare;  // after FormResize
};

// With an engine present, FormResize snaps the width back to 655 and caps the height at 700.
constexpr int FULL_WIDTH = 655, FULL_HEIGHT = 700;  // the view's outer size

// halfSquare follows the height: 700 gives 25, 640 gives 21, 325 gives 2 (four-pixel squares), 280
// gives 0, and 100 gives -10. Without an engine the width is kept as asked, and 500 gives 15.
const ResizeCase RESIZE_CASES[] = {
    {"DefaultSize", true, FULL_WIDTH, FULL_HEIGHT, FULL_WIDTH, FULL_HEIGHT, 25},
    {"TallerSnapsBackTo700", true, FULL_WIDTH, 900, FULL_WIDTH, FULL_HEIGHT, 25},
    {"WidthHeldOnceEngineExists", true, 800, 640, FULL_WIDTH, 640, 21},
    {"WidthFreeBeforeEngine", false, 500, FULL_HEIGHT, 500, FULL_HEIGHT, 15},
    {"Height325GivesFourPixelSquares", true, FULL_WIDTH, 325, FULL_WIDTH, 325, 2},
    {"TooLowGivesZero", true, FULL_WIDTH, 280, FULL_WIDTH, 280, 0},
    {"BelowTheMarginTruncatesTowardZero", true, FULL_WIDTH, 100, FULL_WIDTH, 100, -10},
};

TEST_F(DebugView, FormResizeHoldsTheSizeAndSetsTheSquare) {
    for (const auto& c : RESIZE_CASES) {
        SCOPED_TRACE(c.name);
        // Each case sets engine itself, since whether the width is held depends on an engine
        // existing.
        engine       = c.engineExists ? &fakeEngine_ : nullptr;
        form_->width = c.width, form_->height = c.height;
        form_->FormResize();
        EXPECT_EQ(form_->width, c.heldWidth);
        EXPECT_EQ(form_->height, c.heldHeight);
        EXPECT_EQ(form_->halfSquare, c.halfSquare);
    }
}

TEST_F(DebugView, FormResizeCopiesTheGameAndAsksForARepaint) {
    // Index s of gameBoard goes to windowBoard[s / 8][s % 8]: 0 lands at [0][0], 63 at [7][7], and
    // 28 at [3][4].
    for (int s = 0; s < 64; ++s) gameBoard[s] = EMPTY;
    gameBoard[0]            = BLACK_ROOK;
    gameBoard[63]           = WHITE_KING;
    // Cleared first, so the check shows that FormResize itself raised the request.
    form_->repaintRequested = false;
    form_->FormResize();
    EXPECT_EQ(form_->windowBoard[0][0], BLACK_ROOK);
    EXPECT_EQ(form_->windowBoard[7][7], WHITE_KING);
    EXPECT_EQ(form_->windowBoard[3][4], EMPTY);
    EXPECT_TRUE(form_->repaintRequested);
}

struct LastMoveCase {
    const char* name;
    int32_t     halfSquare;
    int8_t      from, to;
    int32_t     line[4];
};

// Pixels are the square's corner, two halfSquares per square, with row s / 8 and column s % 8.
// E7E5: 12 gives column 4, row 1, so x 200, y 50; 28 gives 200, 150. Castling -11 truncates to row
// -1, column -3, so -150, -50.
const LastMoveCase LAST_MOVE_CASES[] = {
    {"E7E5", 25, 12, 28, {200, 50, 200, 150}},
    {"A8H1", 25, 0, 63, {0, 0, 350, 350}},
    {"SmallSquares", 2, 12, 28, {16, 4, 16, 12}},
    // Castling codes as signed bytes (-11, -10): both ends on one point, so no line shows.
    {"QueenSideCastling", 25, -11, -11, {-150, -50, -150, -50}},
    {"KingSideCastling", 25, -10, -10, {-100, -50, -100, -50}},
};

TEST_F(DebugView, RecordLastMoveInPixels) {
    for (const auto& c : LAST_MOVE_CASES) {
        SCOPED_TRACE(c.name);
        form_->halfSquare = c.halfSquare;
        form_->recordLastMove(c.from, c.to);
        EXPECT_EQ(std::vector<int32_t>(form_->lastMoveLine, form_->lastMoveLine + 4),
                  std::vector<int32_t>(c.line, c.line + 4));
    }
}

TEST_F(DebugView, RecordedLineIsNotRescaledByResize) {
    // The form's starting square size gives the same pixels as halfSquare 25; the resize to 325
    // afterwards would mean four-pixel squares, yet the stored pixels stay at 200, 150.
    form_->recordLastMove(12, 28);
    engine        = &fakeEngine_;
    form_->height = 325;
    form_->FormResize();
    EXPECT_EQ(form_->lastMoveLine[2], 200);
    EXPECT_EQ(form_->lastMoveLine[3], 150);
}

// A scratch folder for fonts lists, removed afterwards.
class FontList : public DebugView {
protected:
    void SetUp() override {
        DebugView::SetUp();
        // The process id keeps parallel test processes out of each other's folder; remove_all
        // first clears anything left from an earlier run with the same id.
        folder_ = std::filesystem::temp_directory_path() / ("tarnFontList" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        DebugView::TearDown();
    }

    // `list` as the file NAME of the scratch folder (no file when null); its path.
    std::filesystem::path write(const char* name, const char* list) {
        const auto path = folder_ / name;
        // The temporary stream is closed at the end of this statement, before readFontList opens
        // the file; binary mode writes the bytes as given, \r included.
        if (list != nullptr) std::ofstream(path, std::ios::binary) << list;
        return path;
    }
    std::vector<std::string> load(const char* list) { return readFontList({write("fonts.txt", list)}); }

    std::filesystem::path folder_;
};

TEST_F(FontList, ReadsUpToTheFirstEmptyLine) {
    EXPECT_EQ(load("Tarn Pieces\nOther Font\n\nNot Read\n"),
              (std::vector<std::string>{"Tarn Pieces", "Other Font"}));
}

TEST_F(FontList, LinesWithCarriageReturnAndNoFinalBreak) {
    EXPECT_EQ(load("Chess One\r\nChess Two"), (std::vector<std::string>{"Chess One", "Chess Two"}));
}

TEST_F(FontList, MissingOrLeadingEmptyLineGivesNoFont) {
    // The null case comes first: a null list writes nothing, so it would leave a fonts.txt written
    // by an earlier case in place.
    for (const char* list : {static_cast<const char*>(nullptr), "\nTarn Pieces\n", ""}) {
        SCOPED_TRACE(list == nullptr ? "no file" : list);
        EXPECT_TRUE(load(list).empty());
    }
}

// The first place whose file opens is read, even when its list is empty; missing files are passed over.
TEST_F(FontList, FirstPlaceWithAFileWins) {
    const auto missing = write("missing.txt", nullptr);
    const auto first   = write("first.txt", "First\n");
    const auto second  = write("second.txt", "Second\n");
    const auto empty   = write("empty.txt", "\nAfter\n");
    EXPECT_EQ(readFontList({missing, first, second}), std::vector<std::string>{"First"});
    EXPECT_EQ(readFontList({missing, missing, second}), std::vector<std::string>{"Second"});
    // An existing file whose first line is empty still ends the search, with no fonts, even though
    // first.txt follows.
    EXPECT_TRUE(readFontList({empty, first}).empty());
    EXPECT_TRUE(readFontList({missing}).empty());
    EXPECT_TRUE(readFontList({}).empty());
}

// Started from a folder without a list, the window takes the list the build puts beside the executable
// (the tests run from the build folder, beside tarn).
TEST_F(FontList, FromAnUnrelatedFolderTheListBesideTheExecutableIsRead) {
    const auto beside = std::filesystem::path(TARN_BINARY).parent_path() / "fonts" / "fonts.txt";
    if (!std::filesystem::exists(beside)) GTEST_SKIP() << "this build has no piece font and no fonts list";
    const auto previous = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back right after each
    // loadFontList call and later tests run from the usual place.
    std::filesystem::current_path(folder_);
    // A stale name shows that loadFontList replaces pieceFontName with the first font read.
    form_->pieceFontName = "stale";
    form_->loadFontList();
    std::filesystem::current_path(previous);
    EXPECT_EQ(form_->ComboFont, std::vector<std::string>{"Tarn Pieces"});
    EXPECT_EQ(form_->pieceFontName, "Tarn Pieces");

    // A list in the current folder comes first.
    std::filesystem::create_directories(folder_ / "fonts");
    // Written under folder_, so the relative fonts/fonts.txt is found once the working folder is
    // folder_.
    write("fonts/fonts.txt", "Chess One\nChess Two\n");
    std::filesystem::current_path(folder_);
    form_->loadFontList();
    std::filesystem::current_path(previous);
    EXPECT_EQ(form_->ComboFont, (std::vector<std::string>{"Chess One", "Chess Two"}));
    EXPECT_EQ(form_->pieceFontName, "Chess One");
}

TEST(viewPieceLetter, LettersOfBothColoursAndBlanks) {
    EXPECT_EQ(std::string(1, viewPieceLetter(BLACK_PAWN)) + viewPieceLetter(WHITE_PAWN) +
                  viewPieceLetter(BLACK_ROOK) + viewPieceLetter(WHITE_ROOK) + viewPieceLetter(BLACK_BISHOP) +
                  viewPieceLetter(WHITE_BISHOP) + viewPieceLetter(BLACK_KNIGHT) +
                  viewPieceLetter(WHITE_KNIGHT) + viewPieceLetter(BLACK_KING) + viewPieceLetter(WHITE_KING) +
                  viewPieceLetter(BLACK_QUEEN) + viewPieceLetter(WHITE_QUEEN),
              "pprrllnnkkqq");
    // EMPTY and the other codes tried here, negative or large, all give a space.
    for (int32_t code : {EMPTY, -1, 13, 255}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(viewPieceLetter(code), ' ');
    }
}

}  // namespace
