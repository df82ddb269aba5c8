#pragma once
// The pieces of each colour of a board as square sets (bit s for square s). Walks that visit only one
// colour's pieces, or only look for the first piece on a ray, start from these instead of 64 reads.

#include <cstdint>

#include "board/tnode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

struct Occupancy {
    uint64_t byColour[2];  // [BLACK], [WHITE]
};

inline Occupancy occupancyOf(const int32_t* board) {
#if defined(__SSE2__)
    // Sixteen codes at a time packed into bytes (codes are 0..12): one compare finds the empty squares,
    // one the white pieces. EMPTY is even, so a white bit is never an empty square.
    const __m128i empty    = _mm_set1_epi8(EMPTY);
    const __m128i one      = _mm_set1_epi8(1);
    uint64_t      occupied = 0, white = 0;
    for (int q = 0; q < 4; ++q) {
        const int32_t* p       = board + 16 * q;
        const __m128i  lo      = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
        const __m128i  hi      = _mm_packs_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)));
        const __m128i  codes   = _mm_packs_epi16(lo, hi);
        const uint64_t isEmpty = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(codes, empty)));
        const uint64_t isWhite =
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(codes, one), one)));
        occupied |= (~isEmpty & 0xFFFF) << (16 * q);
        white |= isWhite << (16 * q);
    }
    return {{occupied & ~white, white}};
#else
    Occupancy occupancy{{0, 0}};
    for (int s = 0; s < 64; ++s)
        if (board[s] != EMPTY) occupancy.byColour[board[s] & 1] |= uint64_t{1} << s;
    return occupancy;
#endif
}
