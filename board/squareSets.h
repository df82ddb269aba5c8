#pragma once
// The one place that spells bits: square sets (bit s = square s; a8 = 0 .. h1 = 63, as on the board),
// their helpers, the masks by chess name, and the conversions of a board of square codes into sets.
// No other file of the program uses a bit-scan or population-count builtin or processor intrinsics.
// The conversions read sixteen codes at a time with SSE2, which every x86-64 processor has; elsewhere,
// and in the plain build (TARN_PORTABLE), they read square by square and give the same sets.
//
// Map of the fast paths. Each replaces a literal walk that stays in tests as its reference, and a
// randomized agreement test ties the two (tests/ omitted below):
// - Board to sets (occupancyOf, boardSetsOf, here): the square-by-square loops of
//   board/squareSets_test.cpp, tested by occupancyOf and boardSetsOf there.
// - The reach table (board/pieceReach.h, meetOnRay, nearestPiece): walking the move table's ray
//   (meetByWalk), board/pieceReach_test.cpp MeetingsAgreeWithTheWalksOnRandomOccupancies.
// - The looked-up slider reach (gatheredReach in board/pieceReach.h, gatherBits here): lineReach on the
//   lines, board/pieceReach_test.cpp LookedUpReachAgreesWithTheLinesOnRandomOccupancies.
// - The expansion (movegen/expandNode.cpp's every-move walk, generateCapturesOnly's sets): every square
//   through the generators, movegen/literalExpansion.h, movegen/expandNodeAgreement_test.cpp.
// - A bucket sorted after its commits (board/lista.cpp sortAsCommitted): sorted commits,
//   board/lista_test.cpp SortAsCommittedLeavesTheBytesOfSortedCommits.
// - A bucket of pending children of one value sorted from a table (board/lista.cpp sortBucket): the
//   quicksort (quicksortBucket), board/lista_test.cpp SortBucketLeavesTheBytesTheQuicksortLeaves.
// - The move-table loader's entries (board/moveTables.cpp entrySet, lowestSplitSquare): the entries
//   drawn as text, board/loaderReference.h, board/moveTables_test.cpp DirectEntriesAgreeWithTheDrawnOnes.
// - The counting walks (movegen/countingWalks.h): the generators in counting mode,
//   movegen/countingWalks_test.cpp, on sound tables and on tables out of shape.
// - The castling attack summary (movegen/attackMap.h, kept per position in KeptMap): the recorded
//   attack map of movegen/attackMapReference.h, movegen/attackMapReplay_test.cpp.
// - The sets the search carries to a child (setsAfterMove, childSetsOf, here): boardSetsOf of the
//   child's written-out board, movegen/expandNodeAgreement_test.cpp, for every child of every trial.
// - Children without depth left stay pending (engine/alphaBeta.cpp, TlistMove::nextMove): the same
//   search with every child written out and expanded by the generators, engine/alphaBeta_test.cpp
//   SameSearchWithEveryChildWrittenOutAndExpandedByTheGenerators.
// - A captures-only expansion without a child counted with the evaluation (engine/alphaBeta.cpp,
//   countArmies with a capturer): generateCapturesOnly into a list and then countArmies,
//   movegen/countingWalks_test.cpp ArmiesAgreeWithTheGeneratorsOnTablesInShape, and the search test
//   above.
// - The evaluation on sets (engine/evaluate.cpp), with king safety's notes of squares known hit and
//   known spent (GeneratorState::hitNotes): the square-by-square evaluation of
//   engine/evaluateReference.h, engine/evaluate_test.cpp AgreesWithTheSquareBySquareEvaluation...,
//   with counters carried from board to board.
// - The game-end attack test (engine/gameOver.cpp kingAttacked): the replies themselves,
//   engine/gameOver_test.cpp KingAttackedAgreesWithTheRepliesOnRandomPositions.
// - The processor builds (board/processorBuilds.h): one build per level with TARN_CPU, each checked
//   against the bench signature by scripts/test.sh cpu_levels.

#include <cstdint>

#include "board/tnode.h"

#if defined(__SSE2__) && !defined(TARN_PORTABLE)
#define TARN_SSE2_CONVERSIONS
#include <emmintrin.h>
#endif

using SquareSet = uint64_t;

inline constexpr SquareSet squareBit(int square) {
    return SquareSet{1} << square;
}
inline int lowestSquare(SquareSet set) {  // set != 0
    return __builtin_ctzll(set);
}
inline int highestSquare(SquareSet set) {  // set != 0
    return 63 - __builtin_clzll(set);
}
inline int32_t squareCount(SquareSet set) {
    return __builtin_popcountll(set);
}
// Calls visit(square) for every square of the set, lowest first.
template <typename Visit>
inline void forEachSquare(SquareSet squares, Visit visit) {
    for (; squares != 0; squares &= squares - 1) visit(lowestSquare(squares));
}

// Ranks run from rank 8 (squares 0..7) down to rank 1 (squares 56..63); files from a (column 0) to h.
inline constexpr SquareSet RANK_8 = 0xFF;
inline constexpr SquareSet RANK_7 = RANK_8 << 8;
inline constexpr SquareSet RANK_6 = RANK_8 << 16;
inline constexpr SquareSet RANK_5 = RANK_8 << 24;
inline constexpr SquareSet RANK_4 = RANK_8 << 32;
inline constexpr SquareSet RANK_3 = RANK_8 << 40;
inline constexpr SquareSet RANK_2 = RANK_8 << 48;
inline constexpr SquareSet RANK_1 = RANK_8 << 56;
inline constexpr SquareSet FILE_A = 0x0101010101010101;
inline constexpr SquareSet FILE_B = FILE_A << 1;
inline constexpr SquareSet FILE_C = FILE_A << 2;
inline constexpr SquareSet FILE_D = FILE_A << 3;
inline constexpr SquareSet FILE_E = FILE_A << 4;
inline constexpr SquareSet FILE_F = FILE_A << 5;
inline constexpr SquareSet FILE_G = FILE_A << 6;
inline constexpr SquareSet FILE_H = FILE_A << 7;

#ifdef TARN_SSE2_CONVERSIONS
// The sixteen square codes from `first` on (each 0..12), narrowed to bytes in square order.
inline __m128i packedCodes(const int32_t* first) {
    const __m128i* p    = reinterpret_cast<const __m128i*>(first);
    const __m128i  low  = _mm_packs_epi32(_mm_loadu_si128(p), _mm_loadu_si128(p + 1));
    const __m128i  high = _mm_packs_epi32(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3));
    return _mm_packus_epi16(low, high);
}
#endif

// The pieces of each colour of a board. Walks that visit only one colour's pieces, or only look for
// the first piece on a ray, start from these instead of 64 reads.
struct Occupancy {
    SquareSet byColour[2];  // [BLACK], [WHITE]
};

inline Occupancy occupancyOf(const int32_t* board) {
#ifdef TARN_SSE2_CONVERSIONS
    // Sixteen codes at a time as bytes: one compare finds the empty squares,
    // one the white pieces. EMPTY is even, so a white bit is never an empty square.
    const __m128i empty    = _mm_set1_epi8(EMPTY);
    const __m128i one      = _mm_set1_epi8(1);
    SquareSet     occupied = 0, white = 0;
    for (int q = 0; q < 4; ++q) {
        const __m128i   codes   = packedCodes(board + 16 * q);
        const SquareSet isEmpty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, empty)));
        const SquareSet isWhite =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(codes, one), one)));
        occupied |= (~isEmpty & 0xFFFF) << (16 * q);
        white |= isWhite << (16 * q);
    }
#else
    SquareSet occupied = 0, white = 0;
    for (int s = 0; s < 64; ++s) {
        if (board[s] != EMPTY) occupied |= squareBit(s);
        if ((board[s] & 1) != 0) white |= squareBit(s);
    }
#endif
    return {{occupied & ~white, white}};
}

// The squares of one board, by colour and by piece kind; a square with no piece is in `empty` only.
struct BoardSets {
    SquareSet colour[2];  // BLACK, WHITE
    SquareSet kind[6];    // KIND_PAWN .. KIND_QUEEN, both colours
    SquareSet empty;
};

// The evaluation reads each board once, through this.
inline BoardSets boardSetsOf(const int32_t* board) {
    // The four bits of every square code, each as one square set.
    SquareSet plane[4] = {0, 0, 0, 0};
#ifdef TARN_SSE2_CONVERSIONS
    for (int q = 0; q < 4; ++q) {
        const __m128i bytes = packedCodes(board + 16 * q);
        // Bit b of each byte moved to its top, where movemask collects it (16 bits, the rest zero).
        const auto top = [](__m128i v) { return SquareSet{static_cast<uint32_t>(_mm_movemask_epi8(v))}; };
        plane[0] |= top(_mm_slli_epi16(bytes, 7)) << (16 * q);
        plane[1] |= top(_mm_slli_epi16(bytes, 6)) << (16 * q);
        plane[2] |= top(_mm_slli_epi16(bytes, 5)) << (16 * q);
        plane[3] |= top(_mm_slli_epi16(bytes, 4)) << (16 * q);
    }
#else
    for (int s = 0; s < 64; ++s)
        for (int b = 0; b < 4; ++b)
            if ((board[s] >> b & 1) != 0) plane[b] |= squareBit(s);
#endif
    // code = 2 * kind + colour: plane 0 is the colour, planes 1..3 the kind; EMPTY (12) is kind 6.
    static_assert(EMPTY == 12 && KIND_QUEEN == 5);
    const SquareSet k0 = plane[1], k1 = plane[2], k2 = plane[3];
    BoardSets       sets;
    sets.empty             = k1 & k2;
    sets.colour[WHITE]     = plane[0];
    sets.colour[BLACK]     = ~plane[0] & ~sets.empty;
    sets.kind[KIND_PAWN]   = ~k0 & ~k1 & ~k2;
    sets.kind[KIND_ROOK]   = k0 & ~k1 & ~k2;
    sets.kind[KIND_BISHOP] = ~k0 & k1 & ~k2;
    sets.kind[KIND_KNIGHT] = k0 & k1 & ~k2;
    sets.kind[KIND_KING]   = ~k0 & ~k1 & k2;
    sets.kind[KIND_QUEEN]  = k0 & ~k1 & k2;
    return sets;
}

// The kind of the piece on `square`, which must hold one: the one kind set that holds the square.
inline int32_t kindAt(const BoardSets& sets, int square) {
    int32_t kind = KIND_PAWN;
    for (int32_t k = KIND_ROOK; k <= KIND_QUEEN; ++k)
        kind += k * static_cast<int32_t>(sets.kind[k] >> square & 1);
    return kind;
}

// The sets of the board that writeOut makes of a pending child: `sets`' board with `from` emptied and
// `placed` (a piece) put on `to`. Every set holds squares alone, so only those two squares change in it:
// both leave every set, then `to` joins its piece's two.
inline BoardSets setsAfterMove(const BoardSets& sets, int from, int to, int32_t placed) {
    const SquareSet moved = squareBit(from) | squareBit(to);
    BoardSets       after;
    for (int c = 0; c < 2; ++c) after.colour[c] = sets.colour[c] & ~moved;
    for (int k = 0; k < 6; ++k) after.kind[k] = sets.kind[k] & ~moved;
    after.colour[placed & 1] |= squareBit(to);
    after.kind[kindOf(placed)] |= squareBit(to);
    after.empty = (sets.empty | moved) & ~squareBit(to);
    return after;
}

// The sets of a child of the board whose sets are `parentSets`, as the search walks to it: an ordinary
// move from the move itself, a castling (written out at once, its squares marked) from its board.
inline BoardSets childSetsOf(const BoardSets& parentSets, const Tnode& child) {
    if (child.to < 64) return setsAfterMove(parentSets, child.from, child.to, child.placed);
    return boardSetsOf(child.board);
}

// The bits of `set` under `mask`, packed to the low end in the mask's order: the parallel bit extract
// of processor level 3, for the reach lookups of board/pieceReach.h. Callable only from code built
// for that level (TARN_LEVEL3) and reached only where processorGathersBits() holds. The plain and
// popcount builds go without it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && \
    (!defined(TARN_CPU_FORCED) || defined(__BMI2__))
#define TARN_GATHER_BITS
#define TARN_LEVEL3 gnu::target("arch=x86-64-v3")
#include <immintrin.h>
[[gnu::target("bmi2")]] inline uint64_t gatherBits(SquareSet set, SquareSet mask) {
    return _pext_u64(set, mask);
}
inline bool processorGathersBits() {
    return __builtin_cpu_supports("bmi2");
}
#endif

// The set with its ranks in reverse order, square s moved to s ^ 56: the board seen from the other side.
inline SquareSet flipRanks(SquareSet set) {
    return __builtin_bswap64(set);
}
