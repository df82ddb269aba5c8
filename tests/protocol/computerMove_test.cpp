// The engine's own move on both boards: castling, promotion to a queen, the notes it leaves, and the
// reply texts as the front end receives them.

#include <algorithm>
#include <string>

#include "tests/protocol/protocolFixture.h"

namespace protocolTest {
namespace {

class computerMoveBoards : public ProtocolTest {
protected:
    std::string play(const char* placement, bool engineWhite) {
        place(placement);
        form->settings.white_checked = engineWhite;
        form->settings.black_checked = !engineWhite;
        return form->computerMove("");
    }
};

// Both sides developed and ready to castle; at depth 2 each side castles king side.
const char* const DEVELOPED = "r3k2r/pppq1ppp/2npbn2/4p3/4P3/2NPBN2/PPPQ1PPP/R3K2R";

struct OwnMoveCase {
    const char* name;
    const char* placement;
    bool        engineWhite;
    const char* reply;
    std::string expected;
};

const OwnMoveCase OWN_MOVE_CASES[] = {
    {"WhiteCastles", DEVELOPED, true, "O-O",
     "r...k..r/pppq.ppp/..npbn../....p.../....P.../..NPBN../PPPQ.PPP/R....RK."},
    {"BlackCastles", DEVELOPED, false, "O-O",
     "r....rk./pppq.ppp/..npbn../....p.../....P.../..NPBN../PPPQ.PPP/R...K..R"},
    {"WhitePawnBecomesQueen", "8/6P1/8/8/8/8/k7/7K", true, "G7G8",
     "......Q./......../......../......../......../......../k......./.......K"},
    {"BlackPawnBecomesQueen", "k7/8/8/8/8/8/1p6/7K", false, "B2B1",
     "k......./......../......../......../......../......../......../.q.....K"},
};

TEST_F(computerMoveBoards, ReplyAndBothBoards) {
    for (const auto& c : OWN_MOVE_CASES) {
        SCOPED_TRACE(c.name);
        engine->generators.castlingLost = false;
        EXPECT_EQ(play(c.placement, c.engineWhite), c.reply);
        EXPECT_EQ(picture(gameBoard), c.expected);
        EXPECT_EQ(windowPicture(*form), c.expected);
    }
}

TEST_F(computerMoveBoards, CastlingEndsCastling) {
    play(DEVELOPED, true);
    EXPECT_TRUE(engine->generators.castlingLost);
    EXPECT_EQ(engine->moveCount, 1);
    EXPECT_EQ(engine->lastPawnFrom, -1);
}

TEST_F(computerMoveBoards, OrdinaryMoveLeavesItsNotes) {
    form->StatusBar1.set("PATTA");
    EXPECT_EQ(play("8/6P1/8/8/8/8/k7/7K", true), "G7G8");
    EXPECT_EQ(form->caption.get(), "TARN V. " TARN_VERSION " ");
    EXPECT_EQ(form->StatusBar1.get(), "");
    const std::string notes = form->plymemo.get();
    EXPECT_EQ(notes.substr(0, notes.rfind("value: ")), "\r\nply: 2\r\n");
    EXPECT_FALSE(engine->generators.castlingLost);
    // The move is recorded for the view's last-move line.
    EXPECT_NE(form->lastMoveLine[0], -1);
}

TEST_F(computerMoveBoards, CastlingGoesOutInLowerCase) {
    place(DEVELOPED);
    EXPECT_EQ(session("white\ngo\n"), "move o-o\n");
    EXPECT_EQ(form->Memo1.get(), "\r\nINPUT:white\r\nINPUT:go\r\nOUTPUT: move O-O");
}

// The same session, run again on a fresh engine, gives the same moves.
TEST_F(computerMoveBoards, DepthModeRepeatsItsMoves) {
    const std::string script = "new\nsd 3\nwhite\ngo\na7a6\nh7h6\nb7b6\n";
    const std::string first  = session(script);
    TearDown();
    SetUp();
    EXPECT_EQ(session(script), first);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 4);
}

}  // namespace
}  // namespace protocolTest
