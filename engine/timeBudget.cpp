#include "engine/timeBudget.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr long    SECONDS_PER_MINUTE    = 60;
constexpr long    SECONDS_PER_HOUR      = 3600;
constexpr int32_t CLOCK_SHARE           = 60;   // "auto" spends the clock's sixtieth
constexpr int64_t MARGIN_SHARE          = 20;   // the search stops 5 % before the limit,
constexpr int64_t MINIMUM_MARGIN_MS     = 100;  // and at least this early, so the reply arrives in time
constexpr long    LARGEST_LIMIT_SECONDS = INT_MAX / 1000;  // its milliseconds still fit an int
constexpr int64_t MOVE_TIME_MARGIN_MS   = 10;  // a given time per move: the reply is on its way by then
constexpr int64_t LARGEST_MOVE_TIME_MS  = int64_t{1} << 50;  // "infinite": far beyond any game
constexpr int64_t CLOCK_RESERVE_MS      = 1000;              // of a clock, never planned into
constexpr int32_t CAP_SHARE             = 30;  // a move takes at most this share of the clock above it

// The limit split as the time check reads it: hours only above an hour, minutes only above a minute.
TimeBudget splitLimit(long seconds) {
    TimeBudget budget{};
    budget.seconds = static_cast<int32_t>(seconds);
    if (budget.seconds > SECONDS_PER_HOUR) {
        budget.hours   = budget.seconds / SECONDS_PER_HOUR;
        budget.seconds = budget.seconds % SECONDS_PER_HOUR;
    }
    if (budget.seconds > SECONDS_PER_MINUTE) {
        budget.minutes = budget.seconds / SECONDS_PER_MINUTE;
        budget.seconds = budget.seconds % SECONDS_PER_MINUTE;
    }
    return budget;
}

// A clock or increment as a budget reads it: none below 0, none beyond any game.
int64_t clampMs(int64_t ms) {
    return std::clamp<int64_t>(ms, 0, LARGEST_MOVE_TIME_MS);
}

}  // namespace

bool wholeNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    errno             = 0;
    char*      end    = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || text[0] == ' ') return false;
    value = parsed;
    return true;
}

int64_t clockCapMs(int64_t clockMs, int64_t incrementMs, int32_t movesToGo) {
    const int64_t clock = clampMs(clockMs);
    // With moves to go the clock is refilled after them: the last of them may take half of the rest.
    const int64_t share = movesToGo > 0 ? std::min<int64_t>(CAP_SHARE, int64_t{movesToGo} + 1) : CAP_SHARE;
    const int64_t cap   = std::max<int64_t>(clock - CLOCK_RESERVE_MS, 0) / share + clampMs(incrementMs);
    return std::min(cap, clock / 2);
}

int64_t clockBudgetMs(int64_t clockMs, int64_t incrementMs, int32_t movesToGo) {
    const int64_t moves = movesToGo > 0 ? std::min<int64_t>(CLOCK_SHARE, movesToGo) : CLOCK_SHARE;
    const int64_t want  = clampMs(clockMs) / moves + clampMs(incrementMs);
    return std::min(want, clockCapMs(clockMs, incrementMs, movesToGo));
}

TimeBudget timeBudget(const std::string& idtime, int32_t timeLeft, int64_t spentMs, int64_t moveTimeMs,
                      int64_t clockMs) {
    if (moveTimeMs > 0) {
        // A time per move in ms, as given; the limit fields only show it.
        const int64_t limitMs = std::min(moveTimeMs, LARGEST_MOVE_TIME_MS);
        TimeBudget    budget  = splitLimit(std::clamp<int64_t>(limitMs / 1000, 1, LARGEST_LIMIT_SECONDS));
        budget.stopAtMs       = limitMs - MOVE_TIME_MARGIN_MS - spentMs;
        return budget;
    }
    long seconds   = 0;
    bool estimated = false;
    if (idtime == "auto" || !wholeNumber(idtime, seconds)) {
        seconds   = std::max<int32_t>(timeLeft / CLOCK_SHARE, 1);
        estimated = true;
    }
    const long estimatedSeconds = estimated ? seconds : 0;
    seconds                     = std::clamp<long>(seconds, 1, LARGEST_LIMIT_SECONDS);
    TimeBudget budget           = splitLimit(seconds);
    budget.estimated            = estimated;
    budget.estimatedSeconds     = estimatedSeconds;
    const int64_t limitMs       = static_cast<int64_t>(seconds) * 1000;
    budget.stopAtMs = limitMs - std::max<int64_t>(limitMs / MARGIN_SHARE, MINIMUM_MARGIN_MS) - spentMs;
    // The estimate takes a whole second at least, which a short clock cannot pay for long.
    if (estimated && clockMs != UNKNOWN_CLOCK)
        budget.stopAtMs = std::min(budget.stopAtMs, clockCapMs(clockMs, 0, 0) - spentMs);
    return budget;
}
