#pragma once
// Shared by the move-generation tests: a fixture that owns a fresh engine and restores gameBoard, nodes
// drawn from FEN placements, and the walk of a filled list as readable move texts.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/lista.h"
#include "board/moveTables.h"
#include "board/placement.h"
#include "board/tnode.h"
#include "engine/uchessEngine.h"
#include "view/formLink.h"

namespace movegenTest {

// "e2" for 52.
inline std::string squareName(int square) {
    return std::string{static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

// A root-like node: the placement's board, no move, the given castling bytes and ply stamp.
inline Tnode nodeFrom(const std::string& placement, uint8_t blackCastling = CASTLE_BOTH,
                      uint8_t whiteCastling = CASTLE_BOTH, int8_t ply = 0) {
    Tnode node{};
    EXPECT_TRUE(boardFromPlacement(placement, node.board)) << placement;
    node.from          = NO_MOVE;
    node.to            = NO_MOVE;
    node.value         = ROOT_VALUE;
    node.blackCastling = blackCastling;
    node.whiteCastling = whiteCastling;
    node.ply           = ply;
    return node;
}

// "e2e4", "d7d8=Q", "e4d5x", "O-O", "O-O-O". Also checks what every child carries whatever the move:
// the parent's board with only the moving squares changed and NO_VALUE.
inline std::string describe(const Tnode& child, const Tnode& parent) {
    EXPECT_EQ(child.value, NO_VALUE);
    if (child.from == QUEEN_SIDE_CASTLING || child.from == KING_SIDE_CASTLING) {
        EXPECT_EQ(child.to, child.from);
        return child.from == QUEEN_SIDE_CASTLING ? "O-O-O" : "O-O";
    }
    const int     from = child.from, to = child.to;
    std::string   text  = squareName(from) + squareName(to);
    const int32_t mover = parent.board[from];
    EXPECT_NE(mover, EMPTY) << text;
    EXPECT_EQ(child.board[from], EMPTY) << text;
    for (int s = 0; s < 64; ++s) {
        if (s != from && s != to) {
            EXPECT_EQ(child.board[s], parent.board[s]) << text << " changed " << squareName(s);
        }
    }
    if (parent.board[to] != EMPTY) text += "x";
    if (child.board[to] != mover) {
        EXPECT_EQ(child.board[to], mover + 10) << text;  // only a pawn changes on arrival: to its queen
        text += "=Q";
    }
    return text;
}

// Every committed child in walking order; advances the list's cursor.
inline std::vector<std::string> walk(TlistMove& list, const Tnode& parent) {
    std::vector<std::string> moves;
    for (int k = 0; k < list.total; ++k) moves.push_back(describe(*list.nextNode(), parent));
    return moves;
}

// The committed child of the bucket `from` that moves to `to`, or null.
inline const Tnode* childTo(const TlistMove& list, int from, int to) {
    for (int k = 0; k < list.count[from]; ++k)
        if (list.buckets[from][k].to == to) return &list.buckets[from][k];
    return nullptr;
}

using Hits = std::vector<std::pair<int, int>>;  // (square, count) of the non-zero entries of one colour

// The hit counters of one colour that are not zero, in square order.
inline Hits nonZeroHits(int colour) {
    Hits hits;
    for (int s = 0; s < 64; ++s)
        if (engine->generators.hitCount[colour][s] != 0)
            hits.emplace_back(s, engine->generators.hitCount[colour][s]);
    return hits;
}

// A fresh engine for each test (sorting off unless a test turns it on); the previous engine and
// gameBoard come back afterwards.
class MovegenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(savedBoard_, gameBoard, sizeof gameBoard);
        buildBoardTables();  // also writes the initial position into gameBoard
        savedEngine_ = engine;
        engine       = nullptr;
        createEngine(false, &form_);
        engine->generators.sortMoves = false;
        engine->generators.clearHits();
    }
    void TearDown() override {
        delete engine->pool;
        delete engine;
        engine = savedEngine_;
        std::memcpy(gameBoard, savedBoard_, sizeof gameBoard);
    }

    TformLink form_;

private:
    int32_t savedBoard_[64];
    eng*    savedEngine_ = nullptr;
};

}  // namespace movegenTest
