// The command loop driven in-process: the replies byte for byte, the settings and boards it changes,
// edit mode, waiting moves, and the game results of forced positions.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "tests/protocol/protocolFixture.h"
#include "tests/protocol/replyShape.h"

namespace protocolTest {
namespace {

class TwinboardSession : public ProtocolTest {};

std::string upperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(firstWord, TextBeforeTheFirstBlank) {
    EXPECT_EQ(firstWord("otim 5000"), "otim");
    EXPECT_EQ(firstWord("load my file.fen"), "load");
    EXPECT_EQ(firstWord("otim"), "");
    EXPECT_EQ(argumentOf("load my file.fen"), "my file.fen");
    EXPECT_EQ(argumentOf("ping"), "");
}

// Edit-mode script placing the given White, then Black pieces (letters as the front end sends them).
std::string editScript(const std::vector<std::string>& white, const std::vector<std::string>& black) {
    std::string script = "edit\n#\n";
    for (const auto& piece : white) script += piece + "\n";
    script += "c\n";
    for (const auto& piece : black) script += piece + "\n";
    return script + ".\n";
}

struct SessionCase {
    const char* name;
    std::string script;
    std::string expected;
};

const SessionCase SESSION_CASES[] = {
    {"XboardGetsAnEmptyLine", "xboard\n", "\n"},
    {"PingGetsPong", "ping 7\n", "pong 7\n"},
    {"EveryDrawOfferIsAccepted", "draw\n", "offer draw\n"},
    {"SilentCommands", "otim 5000\notim\nhard\neasy\npost\nnopost\ncomputer\ntime 30000\nst 120\nsd 2\n", ""},
    {"UnknownCommandsKeepTheCapitalE", "level 40 5 0\nforce\nprotover 2\nrandom\nSetBoard X\n",
     "Error (unknown command): level 40 5 0\n"
     "Error (unknown command): force\n"
     "Error (unknown command): protover 2\n"
     "Error (unknown command): random\n"
     "Error (unknown command): setboard x\n"},
    {"TextsOfMoveLengthThatAreNoMoves", "hint\nundo\nexit\nping\nload\ne7-e8\nO-O-O\ni2i4\ne9e1\ne7e8k\n",
     "Error (unknown command): hint\n"
     "Error (unknown command): undo\n"
     "Error (unknown command): exit\n"
     "Error (unknown command): ping\n"
     "Error (unknown command): load\n"
     "Error (unknown command): e7-e8\n"
     "Error (unknown command): o-o-o\n"
     "Error (unknown command): i2i4\n"
     "Error (unknown command): e9e1\n"
     "Error (unknown command): e7e8k\n"},
    // A refused text is not stored: choosing a side afterwards answers nothing.
    {"RefusedTextsDoNotWait", "undo\nhint\nblack\n",
     "Error (unknown command): undo\nError (unknown command): hint\n"},
    // Neither side plays yet, so the move waits silently.
    {"FiveCharacterMoveWaits", "e7e8q\ne7-e8\n", "Error (unknown command): e7-e8\n"},
    {"LinesAreTrimmed", "  ping 7 \r\n\tdraw\r\n", "pong 7\noffer draw\n"},
    {"LastLineWithoutLineEnd", "ping 8", "pong 8\n"},
    {"NothingIsReadAfterQuit", "quit\nping 1\n", ""},
    {"ResultStopsAnswersUntilASideIsChosen", "new\nresult 1-0 {White mates}\ne2e4\nnew\nresult\nd2d4\n", ""},
    // In edit mode every three-character line is a placement, "new" too; it is refused as one.
    {"NewInEditModeIsAPlacement", "edit\n#\nnew\n", "Error (unknown command): new\n"},
    {"MalformedPlacements", "edit\n#\nZe1\nKi1\nKe9\nc\nKE8\n",
     "Error (unknown command): ze1\nError (unknown command): ki1\nError (unknown command): ke9\n"
     "Error (unknown command): ke8\n"},
    // Results of forced positions (depth 3 sees a king taken after the mate).
    {"EngineMatesAsWhite", "new\nsd 3\n" + editScript({"Kb6", "Rh1"}, {"Kb8"}) + "white\ngo\n",
     "move h1h8\n1-0 {white mates}\n"},
    {"EngineMatesAsBlack", "new\nsd 3\n" + editScript({"Kb1"}, {"Kb3", "Rh8"}) + "go\n",
     "move h8h1\n0-1 {black mates}\n"},
    // The flags stay until "new": a later answer repeats the result (b8a7 is Black's only move then).
    {"EngineMatedBeforeItMoves", "new\nsd 3\n" + editScript({"Kb6", "Rh1"}, {"Kb8"}) + "h1h8\nb6c6\n",
     "1-0 {white mates}\nmove b8a7\n1-0 {white mates}\n"},
    {"EngineStalemates",
     "new\nsd 3\n" + editScript({"Pa6", "Pc6", "Pg2", "Kh1"}, {"Ka8", "Pa7", "Pg3", "Ph2"}) + "white\ngo\n",
     "move c6c7\n1/2-1/2 {stalemate}\n"},
    {"EngineStalemated",
     "new\nsd 3\n" + editScript({"Pa6", "Pc6", "Pg2", "Kh1"}, {"Ka8", "Pa7", "Pg3", "Ph2"}) + "c6c7\n",
     "1/2-1/2 {stalemate}\n"},
    {"NewClearsTheResult", "new\nsd 3\n" + editScript({"Kb6", "Rh1"}, {"Kb8"}) + "h1h8\nnew\nping 1\n",
     "1-0 {white mates}\npong 1\n"},
};

TEST_F(TwinboardSession, Sessions) {
    for (const auto& c : SESSION_CASES) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EXPECT_EQ(session(c.script), c.expected);
        EXPECT_TRUE(form->endprocesstimer.enabled);
    }
}

// The black king can only shuttle h8-g8 and the opponent shuttles its king: every comparison from
// the third reply on matches, and the sixth match draws.
const std::string SHUTTLE = editScript({"Ka1", "Rf1", "Pg6", "Ph6"}, {"Kh8"});

std::string shuttleMoves(int pairs) {
    std::string moves;
    for (int i = 0; i < pairs; ++i) moves += "a1b1\nb1a1\n";
    return moves;
}

TEST_F(TwinboardSession, DrawByRepetitionAtTheSixthMatch) {
    const std::string out = session("new\nsd 2\n" + SHUTTLE + shuttleMoves(4));
    EXPECT_EQ(out,
              "move h8g8\nmove g8h8\nmove h8g8\nmove g8h8\nmove h8g8\nmove g8h8\nmove h8g8\nmove g8h8\n"
              "1/2-1/2 {draw by repetition}\n");
    EXPECT_EQ(form->StatusBar1.get(), "PATTA");
}

TEST_F(TwinboardSession, RepetitionStateOutlivesTheGame) {
    session("new\nsd 2\n" + SHUTTLE + shuttleMoves(4));
    // The first reply of the next game compares against the last game's texts.
    EXPECT_EQ(session("new\nsd 2\n" + SHUTTLE + "a1b1\n"), "move h8g8\n1/2-1/2 {draw by repetition}\n");
}

TEST_F(TwinboardSession, FreshEngineDoesNotDrawAtOnce) {
    EXPECT_EQ(session("new\nsd 2\n" + SHUTTLE + "a1b1\n"), "move h8g8\n");
}

const char* const ONE_MOVE = "move ####\n";

TEST_F(TwinboardSession, MoveLineAnsweredInTheSamePass) {
    EXPECT_TRUE(hasShape(session("new\nsd 2\ne2e4\n"), ONE_MOVE));
    const std::string trace = form->Memo1.get();
    EXPECT_NE(trace.find("\r\nINPUT:e2e4"), std::string::npos);
    // The trace keeps the reply as the engine made it, in upper case.
    const auto reply = trace.find("\r\nOUTPUT: move ");
    ASSERT_NE(reply, std::string::npos);
    const std::string move = trace.substr(reply + 15);
    EXPECT_TRUE(hasShape(move, "####"));
    EXPECT_EQ(move, upperCase(move));
    EXPECT_EQ(gameBoard[36], WHITE_PAWN);  // e4
}

TEST_F(TwinboardSession, GoBeforeASideWaitsForWhite) {
    EXPECT_EQ(session("sd 2\ngo\n"), "");
    TearDown();
    SetUp();
    EXPECT_TRUE(hasShape(session("sd 2\ngo\nwhite\n"), ONE_MOVE));
    EXPECT_TRUE(hasShape(session("new\nsd 2\nwhite\ngo\n"), ONE_MOVE));
}

TEST_F(TwinboardSession, ResultThenMoveWaitsForBlack) {
    EXPECT_TRUE(hasShape(session("new\nsd 2\nresult *\ne2e4\nblack\n"), ONE_MOVE));
    // After an answered move "go" has nothing to answer.
    EXPECT_TRUE(hasShape(session("new\nsd 2\ne2e4\ngo\n?\n"), ONE_MOVE));
}

TEST_F(TwinboardSession, TimeAndDepthSettings) {
    session("st 120\ntime 30000\n");
    EXPECT_TRUE(form->settings.ID);
    EXPECT_FALSE(form->settings.deep);
    EXPECT_EQ(form->settings.idtime, "120");
    EXPECT_EQ(engine->timeLeft, 300);
    EXPECT_EQ(engine->clockMs, 300000);

    // Texts that are no numbers keep the old values.
    session("sd 6\nst abc\ntime 12x\n");
    EXPECT_TRUE(form->settings.deep);
    EXPECT_EQ(form->settings.maxProfondita, "6");
    EXPECT_EQ(form->settings.idtime, "120");
    EXPECT_EQ(engine->timeLeft, 300);
    EXPECT_EQ(engine->clockMs, 300000);

    // The seconds are whole; the clock keeps the centiseconds.
    session("time 2099\n");
    EXPECT_EQ(engine->timeLeft, 20);
    EXPECT_EQ(engine->clockMs, 20990);

    session("sd abc\nst 007\n");
    EXPECT_EQ(form->settings.maxProfondita, "abc");
    EXPECT_EQ(form->settings.idtime, "7");
    EXPECT_TRUE(form->settings.ID);
}

TEST_F(TwinboardSession, EditModePlacesAndEmptiesSquares) {
    engine->moveCount = 9;
    EXPECT_EQ(session("new\nedit\n#\nKe1\nPa2\nc\nKe8\nPa7\nxa7\n.\n"), "");
    const std::string edited = "....k.../......../......../......../......../......../P......./....K...";
    EXPECT_EQ(picture(gameBoard), edited);
    EXPECT_EQ(windowPicture(*form), edited);
    EXPECT_EQ(engine->moveCount, 0);
    // A refused placement changes nothing.
    session("edit\n#\nKe1\nQz9\n?e4\n");
    EXPECT_EQ(picture(gameBoard), "......../......../......../......../......../......../......../....K...");
}

// The engine's e7e5 leaves an en passant chance; after "#" the opponent's d5e6 only takes the bishop.
TEST_F(TwinboardSession, ClearingTheBoardForgetsTheLastPawnMoveAndLostCastling) {
    const std::string out =
        session("new\nsd 2\ne2e4\n" + editScript({"Kg1", "Pd5"}, {"Kg8", "Ne5", "Be6"}) + "d5e6\n");
    ASSERT_EQ(out.substr(0, 10), "move e7e5\n");
    EXPECT_TRUE(hasShape(out.substr(10), ONE_MOVE));
    const std::string board = picture(gameBoard);
    EXPECT_EQ(std::count(board.begin(), board.end(), 'n'), 1) << board;
    EXPECT_EQ(board[2 * 9 + 4], 'P') << board;  // e6: rank 6 is the third group of the picture

    engine->lastPawnFrom            = 12;
    engine->lastPawnTo              = 28;
    engine->generators.castlingLost = true;
    session("edit\n#\n");
    EXPECT_EQ(engine->lastPawnFrom, -1);
    EXPECT_EQ(engine->lastPawnTo, -1);
    EXPECT_FALSE(engine->generators.castlingLost);
}

TEST_F(TwinboardSession, GoAfterEditMovesFromTheEditedPosition) {
    EXPECT_EQ(session("new\nsd 3\n" + editScript({"Kb6", "Rh1"}, {"Kb8"}) + "white\ngo\n"),
              "move h1h8\n1-0 {white mates}\n");
    EXPECT_EQ(picture(gameBoard), ".k.....R/......../.K....../......../......../......../......../........");
}

TEST_F(TwinboardSession, MatedEngineNotesTheWinner) {
    EXPECT_EQ(session("new\nsd 3\n" + editScript({"Kb6", "Rh1"}, {"Kb8"}) + "h1h8\n"), "1-0 {white mates}\n");
    const std::string notes = form->plymemo.get();
    EXPECT_EQ(notes.substr(notes.size() - 13), "flg_WIN_WHITE");
    EXPECT_TRUE(loop->whiteMates);
    EXPECT_FALSE(loop->stalemate);
}

}  // namespace
}  // namespace protocolTest
