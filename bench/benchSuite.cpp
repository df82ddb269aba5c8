#include "bench/benchSuite.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/placement.h"
#include "engine/engineHost.h"
#include "engine/searchDriver.h"
#include "engine/settings.h"
#include "engine/uchessEngine.h"

namespace {

struct BenchPosition {
    const char* placement;
    int32_t     side;  // engine colour: 0 black, 1 white
};

const BenchPosition SUITE[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", 1},
    {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR", 0},
    {"r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R", 0},
    {"r3k2r/ppp2ppp/2nqbn2/3pp3/3PP3/2NQBN2/PPP2PPP/R3K2R", 1},
    {"r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R", 1},
    {"2r3k1/5ppp/p3p3/1p1pP3/3P4/P4N2/1P3PPP/2R3K1", 0},
    {"8/5pk1/6p1/7p/P6P/6P1/5PK1/8", 1},
    {"4k3/8/8/8/8/8/4P3/4K3", 1},
};

std::string squareText(uint8_t s) {
    if (s == KING_SIDE_CASTLING) return "O-O";
    if (s == QUEEN_SIDE_CASTLING) return "O-O-O";
    if (s > 63) return "--";
    return std::string(1, static_cast<char>('a' + s % 8)) + static_cast<char>('8' - s / 8);
}

// The middle of the sorted times (the lower middle for an even count).
double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[(times.size() - 1) / 2];
}

// The lists of the pool, slots and stamps included. Each repetition of a position starts from the lists
// its first repetition found, so repeating changes neither the signature nor the node counts.
struct PoolSnapshot {
    std::unique_ptr<TlistMove> lists[POOL_SIZE];

    PoolSnapshot() {
        for (auto& list : lists) list = std::make_unique<TlistMove>();
    }
    void save(TpoolList& pool) {
        for (int i = 0; i < POOL_SIZE; ++i) *lists[i] = *pool.listAt(i);
    }
    void restore(TpoolList& pool) const {
        for (int i = 0; i < POOL_SIZE; ++i) *pool.listAt(i) = *lists[i];
    }
};

// FNV-1a over the bytes of a value.
void mix(uint64_t& hash, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 1099511628211ULL;
    }
}

}  // namespace

uint64_t runBenchSuite(const std::string& depth, int repetitions, bool print) {
    // The engine keeps a reference to its host, so it outlives the call. The host takes no notes,
    // status texts or game log.
    static EngineHost host;
    host.settings               = defaultSettings();
    host.settings.ID            = false;
    host.settings.deep          = true;
    host.settings.maxProfondita = depth;
    if (engine == nullptr)
        createEngine(false, &host);
    else
        resetEngine(&host);
    // Slots keep the ply stamps of earlier searches, which steer bucket sorting: start as a new
    // process does, so the suite gives the same figures wherever it runs.
    for (int i = 0; i < POOL_SIZE; ++i)
        for (auto& bucket : engine->pool->listAt(i)->buckets)
            for (Tnode& slot : bucket) slot.ply = 0;

    uint64_t            signature  = 14695981039346656037ULL;
    uint64_t            totalNodes = 0;
    std::vector<double> repetitionSecs(repetitions, 0.0);  // the whole suite's time, per repetition
    if (print)
        std::printf("%-4s %-8s %12s %12s %9s %12s\n", "pos", "reply", "value", "nodes", "ms", "nodes/s");
    // Only taken when a position is searched more than once.
    std::unique_ptr<PoolSnapshot> snapshot;
    if (repetitions > 1) snapshot = std::make_unique<PoolSnapshot>();
    int index = 0;
    for (const BenchPosition& p : SUITE) {
        ++index;
        uint64_t            nodes = 0;
        std::vector<double> times;
        Tnode               result{};
        Tnode               first{};
        for (int rep = 0; rep < repetitions; ++rep) {
            if (!boardFromPlacement(p.placement, gameBoard)) {
                std::fprintf(stderr, "bad placement %s\n", p.placement);
                return 0;
            }
            host.settings.black_checked = p.side == BLACK;
            host.settings.white_checked = p.side == WHITE;
            host.settings.fquiescenza   = true;
            resetEngine(&host);
            if (snapshot) {
                if (rep == 0)
                    snapshot->save(*engine->pool);
                else
                    snapshot->restore(*engine->pool);
            }
            engine->moveCount = 0;
            loadSettings(host.settings, *engine);
            engine->nodeCount = 0;
            engine->thinking  = true;
            const auto start  = std::chrono::steady_clock::now();
            result            = thinkMove(p.side, gameBoard);
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            repetitionSecs[rep] += times.back();
            engine->thinking = false;
            // Every repetition must find what the first found; anything else is a fault of the engine.
            if (rep > 0 && (nodes != engine->nodeCount || result.from != first.from ||
                            result.to != first.to || result.value != first.value)) {
                std::fprintf(stderr, "position %d: repetition %d differs from the first\n", index, rep + 1);
                return 0;
            }
            nodes = engine->nodeCount;
            if (rep == 0) first = result;
        }
        const double secs = median(times);
        totalNodes += nodes;
        mix(signature, result.from);
        mix(signature, result.to);
        mix(signature, static_cast<uint32_t>(result.value));
        mix(signature, nodes);
        const std::string reply = result.from == KING_SIDE_CASTLING || result.from == QUEEN_SIDE_CASTLING
                                      ? squareText(result.from)
                                      : squareText(result.from) + squareText(result.to);
        if (print)
            std::printf("%-4d %-8s %12d %12llu %9.1f %12.0f\n", index, reply.c_str(), result.value,
                        static_cast<unsigned long long>(nodes), secs * 1000,
                        nodes / (secs > 0 ? secs : 1e-9));
    }
    const double totalSecs = median(repetitionSecs);
    if (print)
        std::printf("Total nodes: %llu  time: %.1f ms  nodes/s: %.0f\n",
                    static_cast<unsigned long long>(totalNodes), totalSecs * 1000,
                    totalNodes / (totalSecs > 0 ? totalSecs : 1e-9));
    if (print) std::printf("Signature: %016llx\n", static_cast<unsigned long long>(signature));
    return signature;
}
