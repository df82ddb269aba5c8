#include "engine/evaluate.h"

#include "engine/uchessEngine.h"
#include "movegen/countingWalks.h"
#include "movegen/generators.h"

// Material by piece kind: pawn, rook, bishop, knight, king, queen.
static const int32_t MATERIAL_BY_KIND[6] = {1, 5, 4, 3, 1000, 9};

const int32_t PIECE_VALUE[12] = {1, 1, 5, 5, 3, 3, 3, 3, 1000, 1000, 9, 9};

// clang-format off
const int32_t SHELTER_BLACK[64] = {
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 4, 4, 4, 4, 2, 1,
    2, 2, 2, 2, 2, 2, 2, 1,
    1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
};
const int32_t SHELTER_WHITE[64] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 1,
    2, 4, 4, 4, 4, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
    2, 4, 8, 8, 8, 4, 2, 1,
};
// clang-format on

int32_t evaluate(const Tnode& node, int32_t remainingDepth, bool withMobility) {
    // 1., 2. A missing king decides; with both gone the black one counts.
    if (!kingPresent(BLACK_KING, node.board)) return -wrapAdd(MATE_SCORE, remainingDepth);
    if (!kingPresent(WHITE_KING, node.board)) return wrapAdd(MATE_SCORE, remainingDepth);
    return evaluateWithKings(node, withMobility);
}

int32_t evaluateWithKings(const Tnode& node, bool withMobility) {
    const int32_t* board = node.board;
    eng&           e     = *engine;
    // 3.
    int32_t score = wrapMul(e.materialWeight, materialTerm(board));
    // 4. Both colours are always counted: their hits feed the king-safety term.
    GeneratorState& state = e.generators;
    MobilitySpace   b     = mobilitySpace(state, BLACK, node);
    MobilitySpace   w     = mobilitySpace(state, WHITE, node);
    // 5. Opening correction.
    if (e.moveCount < OPENING_MOVES) {
        if (!(board[0] == BLACK_ROOK && board[3] == BLACK_QUEEN && board[7] == BLACK_ROOK)) {
            b.mobility -= 2;
            b.space -= 2;
        }
        if (!(board[56] == WHITE_ROOK && board[59] == WHITE_QUEEN && board[63] == WHITE_ROOK)) {
            w.mobility -= 2;
            w.space -= 2;
        }
    }
    // 6.
    if (withMobility) score = wrapAdd(score, wrapMul(e.mobilityWeight, b.mobility - w.mobility));
    // 7.
    score = wrapAdd(score, wrapMul(e.spaceWeight, b.space - w.space));
    // 8.
    score = wrapAdd(
        score, wrapMul(e.developmentWeight, developmentTerm(board, node.blackCastling, node.whiteCastling)));
    // 9.
    int32_t black = 0, white = 0;
    pawnStructureBoth(board, black, white);
    score = wrapAdd(score, wrapMul(e.pawnStructureWeight, wrapSub(black, white)));
    // 10.
    const int32_t kingSafety = kingSafetyTerm(BLACK, board, state.hitCount[BLACK]) -
                               kingSafetyTerm(WHITE, board, state.hitCount[WHITE]);
    score = wrapAdd(score, wrapMul(e.kingWeight, kingSafety));
    return score;
}

int32_t materialTerm(const int32_t* board) {
    int32_t material[2] = {0, 0};
    int32_t bishops[2]  = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int32_t code = board[s];
        if (code == EMPTY) continue;
        material[code & 1] += MATERIAL_BY_KIND[code >> 1];
        if ((code >> 1) == 2) ++bishops[code & 1];
    }
    for (int c = 0; c < 2; ++c)
        if (material[c] < LOW_MATERIAL && bishops[c] == 2) material[c] += 2;
    engine->blackMaterial = material[BLACK];
    engine->whiteMaterial = material[WHITE];
    return material[BLACK] - material[WHITE];
}

MobilitySpace mobilitySpace(GeneratorState& state, int32_t colour, const Tnode& node) {
    MobilitySpace total{0, 0};
    GenResult     result;
    // Recording is on only while an attack map is built; otherwise the shorter counting walks serve.
    const bool recording = state.incrementalSearch;
    for (int s = 0; s < 64; ++s) {
        const int32_t code = node.board[s];
        if (code == EMPTY || (code & 1) != colour) continue;
        if (!recording) {
            switch (code >> 1) {
                case 0:
                    countPawnPushes(code, result, node.board, s);
                    break;
                case 1:
                case 2:
                case 5:
                    countSlider(state, code, result, node.board, s, 1 - colour);
                    break;
                default:
                    countLeaper(state, code, result, node.board, s, colour);
                    break;
            }
            total.mobility += result.found;
            total.space += result.spaceSum;
            continue;
        }
        switch (code >> 1) {
            case 0:  // pawns count their pushes only
                generatePawnPushes(state, node.ply, code, result, node, nullptr, s);
                break;
            case 1:
            case 2:
            case 5:
                generateSlider(state, node.ply, code, result, node, nullptr, s, 0, 1 - colour);
                break;
            default:
                generateLeaper(state, node.ply, code, result, node, nullptr, s, 0, colour);
                break;
        }
        total.mobility += result.found;
        total.space += result.spaceSum;
    }
    return total;
}

namespace {

const int32_t HOME_BLACK[8] = {BLACK_ROOK, BLACK_KNIGHT, BLACK_BISHOP, BLACK_QUEEN,
                               BLACK_KING, BLACK_BISHOP, BLACK_KNIGHT, BLACK_ROOK};

// One point for every home square vacated or changed; early rook and queen moves cost while the
// status still allows castling.
int32_t development(const int32_t* board, int32_t colour, uint8_t status) {
    const int first = colour == BLACK ? 0 : 56;
    int32_t   n     = 0;
    for (int f = 0; f < 8; ++f)
        if (board[first + f] != HOME_BLACK[f] + colour) ++n;
    if (engine->moveCount < OPENING_MOVES) {
        if ((status == 0 || status == 1) && board[first] != BLACK_ROOK + colour) n -= 2;
        if (status == 0 && board[first + 3] != BLACK_QUEEN + colour) n -= 4;
        if ((status == 0 || status == 2) && board[first + 7] != BLACK_ROOK + colour) n -= 2;
    }
    return n;
}

}  // namespace

int32_t developmentTerm(const int32_t* board, uint8_t blackStatus, uint8_t whiteStatus) {
    return development(board, BLACK, blackStatus) - development(board, WHITE, whiteStatus);
}

int32_t kingSafetyTerm(int32_t colour, const int32_t* board, const int32_t* hits) {
    int32_t        result  = 0;
    const int32_t* shelter = colour == BLACK ? SHELTER_BLACK : SHELTER_WHITE;
    const int      first   = colour == BLACK ? 0 : 24;
    const int      last    = colour == BLACK ? 39 : 63;
    for (int s = first; s <= last; ++s) {
        const int32_t p = board[s];
        if (p == EMPTY || (p & 1) != colour) continue;
        const int32_t v = PIECE_VALUE[p] / (hits[s] + 1);
        result += shelter[s] / (v + 1);
    }
    return result;
}
