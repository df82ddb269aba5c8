// One engine behind both doors: whole games played turn by turn through the xboard dialogue and through
// the UCI door give the same moves and the same node counts. The opponent is a fixed policy over the
// legal moves (promotions, en passant and castling first, then captures and pawn pushes, else a seeded
// pick), so that the same Tarn moves meet the same answers in both doors.

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/uciPosition.h"
#include "tests/protocol/uciFixture.h"

namespace protocolTest {
namespace {

constexpr size_t MOST_PLIES = 90;  // a game longer than this stops there

struct GameCase {
    const char* name;
    std::string fen;  // the start; its castling field gives every right the board allows
    bool        tarnWhite;
    int         depth;
    uint32_t    seed;
};

const GameCase GAME_CASES[] = {
    {"WhiteDepth2", START_FEN, true, 2, 1},
    {"BlackDepth2", START_FEN, false, 2, 2},
    {"WhiteDepth3", START_FEN, true, 3, 13},
    {"BlackDepth3", START_FEN, false, 3, 4},
    {"BlackDepth2Again", START_FEN, false, 2, 5},
    {"WhiteDepth3Again", START_FEN, true, 3, 6},
    // Pawns racing to promote on both wings.
    {"PromotionRaceWhite", "8/1P4k1/8/8/8/8/5p2/1K6 w - - 0 1", true, 3, 7},
    {"PromotionRaceBlack", "4k3/1p6/8/8/8/8/6P1/4K3 w - - 0 1", false, 2, 8},
    // Both sides free to castle.
    {"CastlingWhite", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", true, 3, 9},
    {"CastlingBlack", "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1", false, 2, 10},
    // Tarn's king and one pawn cannot move: the other pawn's double step passes a pawn that takes it en
    // passant, which frees the blocked one.
    {"EnPassantBlack", "k7/2K2p2/6p1/6P1/8/4B3/8/8 b - - 0 1", false, 3, 11},
    {"EnPassantWhite", "8/8/4b3/8/6p1/6P1/2k2P2/K7 w - - 0 1", true, 2, 12},
};

// What a game shows, move by move, and the features it went through.
struct Played {
    std::vector<std::string> moves;   // every move of the game, UCI notation
    std::vector<std::string> nodes;   // per Tarn move, the node count of its last iteration
    std::vector<std::string> states;  // per Tarn move, the engine's game state after it
    int                      captures = 0, castlings = 0, enPassants = 0, promotions = 0;
};

class Opponent {
public:
    explicit Opponent(uint32_t seed) : state_(seed * 2654435761u + 1) {}

    UciMove choose(const UciPosition& p) {
        const std::vector<UciMove> moves = legalMoves(p);
        const auto first = [&](auto test) { return std::find_if(moves.begin(), moves.end(), test); };
        // A promotion to each piece in turn.
        for (auto m = moves.begin(); m != moves.end(); ++m)
            if (m->promotes && kindOf(m->placed) == PROMOTIONS[promotions_ % 4]) {
                ++promotions_;
                return *m;
            }
        if (auto m = first([&](const UciMove& m) { return isEnPassant(p, m); }); m != moves.end()) return *m;
        if (auto m = first([&](const UciMove& m) { return isCastling(p, m.from, m.to); }); m != moves.end())
            return *m;
        if (next() % 2 == 0)
            if (auto m = first([&](const UciMove& m) { return p.board[m.to] != EMPTY; }); m != moves.end())
                return *m;
        if (next() % 3 == 0)
            if (auto m = first([&](const UciMove& m) { return kindOf(p.board[m.from]) == KIND_PAWN; });
                m != moves.end())
                return *m;
        return moves[next() % moves.size()];
    }

    static bool isEnPassant(const UciPosition& p, const UciMove& m) {
        return kindOf(p.board[m.from]) == KIND_PAWN && m.to == p.enPassant;
    }

private:
    static constexpr int32_t PROMOTIONS[4] = {KIND_QUEEN, KIND_KNIGHT, KIND_ROOK, KIND_BISHOP};
    uint32_t                 next() { return state_ = state_ * 1664525u + 1013904223u, state_ >> 8; }
    uint32_t                 state_;
    int                      promotions_ = 0;
};

// The xboard edit-mode lines that set up a FEN's placement.
std::vector<std::string> editLines(const UciPosition& p) {
    std::vector<std::string> lines = {"edit", "#"};
    for (const int32_t colour : {WHITE, BLACK}) {
        if (colour == BLACK) lines.push_back("c");
        for (int s = 0; s < 64; ++s)
            if (p.board[s] != EMPTY && (p.board[s] & 1) == colour)
                lines.push_back(std::string(1, static_cast<char>(std::toupper(PIECE_LETTERS[p.board[s]]))) +
                                squareName(s));
    }
    lines.push_back(".");
    return lines;
}

// The game state the engine carries from one move to the next, and the board.
std::string engineState() {
    const eng& e = *engine;
    return "moves " + std::to_string(e.moveCount) + " castlingLost " +
           std::to_string(e.generators.castlingLost) + " lastPawn " + std::to_string(e.lastPawnFrom) + "-" +
           std::to_string(e.lastPawnFrom == -1 ? -1 : e.lastPawnTo) + " replies " +
           std::to_string(e.replyCount) + " repetitions " + std::to_string(e.repetitionCount) + " " +
           e.lastReplyText + "/" + e.lastOpponentText + " " + picture(gameBoard);
}

std::string field(const std::string& line, size_t index) {
    std::istringstream words(line);
    std::string        word;
    for (size_t i = 0; i <= index && words >> word;) ++i;
    return word;
}

class uciGame : public UciTest {
protected:
    // One game through one door. Tarn's turn in the xboard dialogue: its move line and the thinking line
    // before it; in the UCI door: "position" with every move so far, "go depth N", bestmove and the
    // info line before it.
    Played play(const GameCase& c, bool uci) {
        const std::string start = c.fen == START_FEN ? "position startpos" : "position fen " + c.fen;
        Played            game;
        UciPosition       p{};
        std::string       error;
        EXPECT_TRUE(parseFen(c.fen, p, error)) << error;
        Opponent                 opponent(c.seed);
        std::vector<std::string> queue;
        if (uci) {
            queue = {"uci", "ucinewgame"};
        } else {
            queue = {"new", "sd " + std::to_string(c.depth), "post"};
            if (c.fen != START_FEN) {
                const auto edit = editLines(p);
                queue.insert(queue.end(), edit.begin(), edit.end());
            }
            queue.push_back(c.tarnWhite ? "white" : "black");
            if (c.tarnWhite == (p.sideToMove == WHITE)) queue.push_back("go");
        }
        SharedOutput output;
        size_t       sent = 0, replies = 0;
        bool         over = false, hung = false;
        const auto   record = [&](const UciMove& m) {
            game.captures += p.board[m.to] != EMPTY || Opponent::isEnPassant(p, m);
            game.castlings += isCastling(p, m.from, m.to);
            game.enPassants += Opponent::isEnPassant(p, m);
            game.promotions += m.promotes;
            game.moves.push_back(moveText(m));
            makeMove(p, m);
            if (legalMoves(p).empty() || game.moves.size() >= MOST_PLIES) over = true;
        };
        const auto opponentMoves = [&] {
            const UciMove     m    = opponent.choose(p);
            const std::string text = moveText(m);
            record(m);
            // A move that ends the game is not sent: Tarn has nothing to answer.
            if (!over && !uci) queue.push_back(text);
        };
        const auto tarnsTurn = [&] {
            if (uci) {
                std::string position = start + (game.moves.empty() ? "" : " moves");
                for (const auto& m : game.moves) position += " " + m;
                queue.push_back(position);
                queue.push_back("go depth " + std::to_string(c.depth));
            }
        };
        if (c.tarnWhite == (p.sideToMove == WHITE)) {
            tarnsTurn();
        } else {
            opponentMoves();
            tarnsTurn();
        }
        ScriptInput input([&](std::string& line) {
            while (sent == queue.size()) {
                if (over) return false;
                // Tarn's reply to what was sent last.
                const std::string prefix = uci ? "bestmove " : "move ";
                hung                     = !output.waitForLines(prefix, ++replies);
                if (hung) return false;
                std::string reply, nodes;
                {
                    std::istringstream lines(output.text());
                    size_t             seen = 0;
                    std::string        lastThinking;
                    for (std::string l; std::getline(lines, l);) {
                        if (l.rfind(prefix, 0) == 0 && ++seen == replies) {
                            reply = l.substr(prefix.size());
                            nodes = uci ? field(lastThinking, 9) : field(lastThinking, 3);
                            break;
                        }
                        if (uci ? l.rfind("info depth ", 0) == 0 : (!l.empty() && l[0] >= '0' && l[0] <= '9'))
                            lastThinking = l;
                    }
                }
                // xboard's castling texts and promotions without a letter, in UCI notation.
                if (reply == "o-o" || reply == "o-o-o") {
                    const CastlingSquares s = castlingSquares(p.sideToMove, reply == "o-o");
                    reply                   = squareName(s.kingFrom) + squareName(s.kingTo);
                }
                UciMove move{};
                EXPECT_TRUE(parseMove(p, reply, move, error))
                    << c.name << (uci ? " uci: " : " xboard: ") << error;
                if (!parseMove(p, reply, move, error)) return false;
                game.nodes.push_back(nodes);
                game.states.push_back(engineState());
                record(move);
                if (over) return false;
                opponentMoves();
                if (over) return false;
                tarnsTurn();
            }
            line = queue[sent++];
            return true;
        });
        runLoop(input, output, hung);
        return game;
    }
};

TEST_F(uciGame, SameMovesAndNodesAsTheXboardDialogue) {
    Played total;
    size_t tarnMoves = 0, plies = 0;
    for (const auto& c : GAME_CASES) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Played xboard = play(c, false);
        TearDown();
        SetUp();
        const Played uci = play(c, true);
        EXPECT_EQ(uci.moves, xboard.moves);
        EXPECT_EQ(uci.nodes, xboard.nodes);
        tarnMoves += xboard.nodes.size();
        plies += xboard.moves.size();
        total.captures += xboard.captures;
        total.castlings += xboard.castlings;
        total.enPassants += xboard.enPassants;
        total.promotions += xboard.promotions;
        std::printf(
            "%-20s %3zu plies, %3zu Tarn moves, captures %d castlings %d en passant %d promotions %d\n",
            c.name, xboard.moves.size(), xboard.nodes.size(), xboard.captures, xboard.castlings,
            xboard.enPassants, xboard.promotions);
    }
    EXPECT_GT(total.captures, 0);
    EXPECT_GT(total.castlings, 0);
    EXPECT_GT(total.enPassants, 0);
    EXPECT_GT(total.promotions, 0);
    EXPECT_GT(plies, 500u);
    std::printf("%zu plies, %zu Tarn moves compared\n", plies, tarnMoves);
}

}  // namespace
}  // namespace protocolTest

namespace protocolTest {
namespace {

// A position that does not continue the game on the boards is a new game whose moves of Tarn's side
// count as Tarn's: the state it carries is the one the game played move by move left.
TEST_F(uciGame, ReplayTakesTheMovesOfTarnsSideAsItsOwn) {
    size_t compared = 0;
    for (const size_t index : {0, 6, 9}) {
        const GameCase& c = GAME_CASES[index];
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const Played game = play(c, true);
        // After Tarn's k-th reply the game holds this many moves; the opponent's next one waits for go.
        const size_t first = c.tarnWhite == (c.fen.find(" w ") != std::string::npos) ? 1 : 2;
        for (size_t k = 0; k < game.states.size(); k += 5) {
            const size_t plies = first + 2 * k + 1;
            if (plies >= game.moves.size()) break;
            TearDown();
            SetUp();
            std::string position = c.fen == START_FEN ? "position startpos" : "position fen " + c.fen;
            position += " moves";
            for (size_t i = 0; i < plies; ++i) position += " " + game.moves[i];
            uciSession({"uci", position, "isready"});
            EXPECT_EQ(engineState(), game.states[k]) << "after Tarn's move " << k + 1;
            ++compared;
        }
    }
    EXPECT_GT(compared, 10u);
}

}  // namespace
}  // namespace protocolTest
