#include "engine/timeBudget.h"

#include <algorithm>
#include <climits>

#include "engine/settings.h"

namespace {

constexpr long    SECONDS_PER_MINUTE    = 60;
constexpr long    SECONDS_PER_HOUR      = 3600;
constexpr int32_t CLOCK_SHARE           = 60;   // "auto" spends the clock's sixtieth
constexpr int64_t MARGIN_SHARE          = 20;   // the search stops 5 % before the limit,
constexpr int64_t MINIMUM_MARGIN_MS     = 100;  // and at least this early, so the reply arrives in time
constexpr long    LARGEST_LIMIT_SECONDS = INT_MAX / 1000;  // its milliseconds still fit an int

}  // namespace

TimeBudget timeBudget(const std::string& idtime, int32_t timeLeft, int64_t spentMs) {
    TimeBudget budget{};
    int64_t    seconds = 0;
    if (idtime == "auto" || !parseInteger(leadingSpaceSkipped(idtime), seconds)) {
        seconds                 = std::max<int32_t>(timeLeft / CLOCK_SHARE, 1);
        budget.estimated        = true;
        budget.estimatedSeconds = seconds;
    }
    seconds        = std::clamp<int64_t>(seconds, 1, LARGEST_LIMIT_SECONDS);
    budget.seconds = static_cast<int32_t>(seconds);
    if (budget.seconds > SECONDS_PER_HOUR) {
        budget.hours   = budget.seconds / SECONDS_PER_HOUR;
        budget.seconds = budget.seconds % SECONDS_PER_HOUR;
    }
    if (budget.seconds > SECONDS_PER_MINUTE) {
        budget.minutes = budget.seconds / SECONDS_PER_MINUTE;
        budget.seconds = budget.seconds % SECONDS_PER_MINUTE;
    }
    const int64_t limitMs = static_cast<int64_t>(seconds) * 1000;
    budget.stopAtMs       = limitMs - std::max<int64_t>(limitMs / MARGIN_SHARE, MINIMUM_MARGIN_MS) - spentMs;
    return budget;
}
