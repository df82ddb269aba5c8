#pragma once
// The pieces of each colour of a board as square sets (bit s for square s). Walks that visit only one
// colour's pieces, or only look for the first piece on a ray, start from these instead of 64 reads.

#include <cstdint>

#include "board/tnode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// The sixteen square codes from `first` on (each 0..12), narrowed to bytes in square order.
inline __m128i packedCodes(const int32_t* first) {
    const __m128i* p    = reinterpret_cast<const __m128i*>(first);
    const __m128i  low  = _mm_packs_epi32(_mm_loadu_si128(p), _mm_loadu_si128(p + 1));
    const __m128i  high = _mm_packs_epi32(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3));
    return _mm_packus_epi16(low, high);
}
#endif

struct Occupancy {
    uint64_t byColour[2];  // [BLACK], [WHITE]
};

inline Occupancy occupancyOf(const int32_t* board) {
#if defined(__SSE2__)
    // Sixteen codes at a time as bytes: one compare finds the empty squares,
    // one the white pieces. EMPTY is even, so a white bit is never an empty square.
    const __m128i empty    = _mm_set1_epi8(EMPTY);
    const __m128i one      = _mm_set1_epi8(1);
    uint64_t      occupied = 0, white = 0;
    for (int q = 0; q < 4; ++q) {
        const __m128i  codes   = packedCodes(board + 16 * q);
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
