#include "board/pieceReach.h"

#include <initializer_list>
#include <vector>

PieceReach    pieceReach;
GatheredReach gatheredReach;

namespace {

// False when some slider set cannot stand for the walk of its ray.
bool buildSliders(PieceReach& reach) {
    bool sound = true;
    for (const int kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN}) {
        for (int s = 0; s < 64; ++s) {
            SliderRays& sets = reach.sliders[kind][s];
            SquareSet*  line = reach.lines[kind][s];
            sets             = SliderRays{};
            for (int d = 0; d < SLIDER_DIRECTIONS; ++d) line[d] = 0;
            const Ray* rays = raysOf(kind, 0, s);
            for (int k = 0; rays[k].count != 0; ++k) {
                if (k == SLIDER_RAYS) {
                    sound = false;
                    break;
                }
                const Ray& ray = rays[k];
                RaySet&    set = sets.rays[sets.count++];
                set.ray        = &ray;
                set.ascending  = ray.targets[0] > s;
                set.inOrder    = true;
                // The place of the ray's direction; the line walks rely on it being its origin's
                // squares one step apart, outward.
                const int step = ray.targets[0] - s;
                int       d    = 0;
                while (d < SLIDER_DIRECTIONS && DIRECTION_STEP[d] != step) ++d;
                if (d == SLIDER_DIRECTIONS || line[d] != 0) sound = false;
                int previous = s;
                for (int i = 0; i < ray.count; ++i) {
                    // A ray that turns back or meets a square twice has no single nearest piece by bits.
                    const int t = ray.targets[i];
                    if ((t > previous) != set.ascending || (set.squares >> t & 1) != 0) set.inOrder = false;
                    if (t != s + (i + 1) * step) sound = false;
                    set.squares |= squareBit(t);
                    previous = t;
                }
                // Rays that share a square would reach it twice, which the piece's sets cannot tell.
                if ((sets.span & set.squares) != 0) sound = false;
                sets.span |= set.squares;
                if (d < SLIDER_DIRECTIONS) line[d] |= set.squares;
                sound = sound && set.inOrder;
            }
        }
    }
    return sound;
}

// False when some target list was cut short or met a target twice.
bool buildTargets(PieceReach& reach) {
    bool fit = true;
    for (int table = 0; table < 7; ++table) {
        if (isSlider(table)) continue;  // the slider tables are the rays above
        for (int side = 0; side < 2; ++side) {
            for (int s = 0; s < 64; ++s) {
                TargetList& list = reach.targets[table][side][s];
                list.count       = 0;
                list.squares     = 0;
                list.first       = 0;
                const Ray* rays  = raysOf(table, side, s);
                for (int k = 0; rays[k].count != 0; ++k) {
                    for (int i = 0; i < rays[k].count; ++i) {
                        const int  t    = rays[k].targets[i];
                        const bool seen = (list.squares >> t & 1) != 0;
                        list.squares |= squareBit(t);
                        // A target met twice would count twice, which the set cannot tell.
                        if (seen || list.count == SHORT_TARGETS) {
                            fit = false;
                            continue;
                        }
                        if (list.count == 0) list.first = squareBit(t);
                        list.targets[list.count++] = static_cast<uint8_t>(t);
                    }
                }
            }
        }
    }
    return fit;
}

// False when some square's pawn capture targets are not its forward diagonals.
bool pawnCapturesDiagonal(const PieceReach& reach) {
    for (const int32_t side : {BLACK, WHITE})
        for (int s = 0; s < 64; ++s) {
            const SquareSet diagonals =
                pawnCaptureSquares(side, squareBit(s), true) | pawnCaptureSquares(side, squareBit(s), false);
            if (reach.targets[TABLE_PAWN_CAPTURE][side][s].squares != diagonals) return false;
        }
    return true;
}

#ifdef TARN_GATHER_BITS
// The squares of a line whose piece can stop one of its two rays: all but the far end of each.
SquareSet stoppers(SquareSet upper, SquareSet lower) {
    SquareSet mask = 0;
    if (upper != 0) mask |= upper & ~squareBit(highestSquare(upper));
    if (lower != 0) mask |= lower & ~squareBit(lowestSquare(lower));
    return mask;
}

// The lookup of every slider half, from the lines (sound tables only); false when they do not fit.
// A queen's half whose lines are the rook's or the bishop's shares their entries, so on the embedded
// tables the queen costs none.
[[TARN_LEVEL3]] bool buildGathered(const PieceReach& reach, GatheredReach& gathered) {
    uint32_t               used = 0;
    std::vector<SquareSet> secondReach, secondPlace;  // the second line's, by subset
    for (const int kind : {KIND_ROOK, KIND_BISHOP, KIND_QUEEN}) {
        for (int half = 0; half < 2; ++half) {
            if ((kind == KIND_ROOK && half == 1) || (kind == KIND_BISHOP && half == 0)) continue;
            const int32_t alike = half == 0 ? KIND_ROOK : KIND_BISHOP;
            for (int s = 0; s < 64; ++s) {
                // Places 2 * half and 2 * half + 1, each with the place running back on its line.
                const SquareSet* line  = reach.lines[kind][s] + 2 * half;
                const SquareSet* other = reach.lines[alike][s] + 2 * half;
                GatheredHalf&    entry = gathered.halves[kind][s][half];
                if (kind == KIND_QUEEN && line[0] == other[0] && line[1] == other[1] &&
                    line[UPWARD_DIRECTIONS] == other[UPWARD_DIRECTIONS] &&
                    line[UPWARD_DIRECTIONS + 1] == other[UPWARD_DIRECTIONS + 1]) {
                    entry = gathered.halves[alike][s][half];
                    continue;
                }
                // On lines apart, the gathered bits of a subset are the sum of those of its parts.
                const SquareSet first  = stoppers(line[0], line[UPWARD_DIRECTIONS]);
                const SquareSet second = stoppers(line[1], line[UPWARD_DIRECTIONS + 1]);
                const SquareSet mask   = first | second;
                const int       bits   = squareCount(mask);
                if ((first & second) != 0 || bits > 17 || used + (uint32_t{1} << bits) > GATHERED_REACHES)
                    return false;
                entry = {mask, gathered.reach + used};
                // Every subset of a mask: subtracting the mask and keeping its bits gives the next.
                secondReach.clear();
                secondPlace.clear();
                SquareSet part = 0;
                do {
                    secondReach.push_back(lineReach(line[1], line[UPWARD_DIRECTIONS + 1], part));
                    secondPlace.push_back(gatherBits(part, mask));
                    part = (part - second) & second;
                } while (part != 0);
                do {
                    const SquareSet firstReach = lineReach(line[0], line[UPWARD_DIRECTIONS], part);
                    SquareSet*      row        = gathered.reach + used + gatherBits(part, mask);
                    const size_t    count      = secondReach.size();
#pragma GCC unroll 4
                    for (size_t k = 0; k < count; ++k) row[secondPlace[k]] = firstReach | secondReach[k];
                    part = (part - first) & first;
                } while (part != 0);
                used += uint32_t{1} << bits;
            }
        }
    }
    return true;
}
#endif

}  // namespace

void buildPieceReach() {
    const bool slidersSound = buildSliders(pieceReach);
    const bool targetsFit   = buildTargets(pieceReach);
    pieceReach.sound        = slidersSound && targetsFit && pawnCapturesDiagonal(pieceReach);
    for (const int32_t side : {BLACK, WHITE}) {
        pieceReach.pawnFirstTowardFileA[side] = 0;
        for (int s = 0; s < 64; ++s)
            if (pieceReach.targets[TABLE_PAWN_CAPTURE][side][s].first ==
                pawnCaptureSquares(side, squareBit(s), true))
                pieceReach.pawnFirstTowardFileA[side] |= squareBit(s);
    }
#ifdef TARN_GATHER_BITS
    gatheredReach.ready =
        pieceReach.sound && processorGathersBits() && buildGathered(pieceReach, gatheredReach);
#else
    gatheredReach.ready = false;
#endif
}

RayMeeting meetByWalk(const Ray& ray, SquareSet occupied) {
    RayMeeting meeting{0, -1, -1};
    for (int i = 0; i < ray.count; ++i) {
        const int t = ray.targets[i];
        if (meeting.nearest >= 0) {
            meeting.behind = t;
            break;
        }
        meeting.reached |= squareBit(t);
        if ((occupied >> t & 1) != 0) meeting.nearest = t;
    }
    return meeting;
}
