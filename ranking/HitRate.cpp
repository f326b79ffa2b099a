// HitRate.cpp: the hit rate in single precision.
#include "ranking/HitRate.h"

#include "core/Ports.h"

namespace zubi {

int16_t HitRate(const FinishedGame& game)
{
    if (game.clicks == 0)
        return 0;
    // Two separate float roundings are the result players have always seen.
    const float quotient = static_cast<float>(game.hits) / static_cast<float>(game.clicks);
    const float percent = quotient * 100.0f;
    return static_cast<int16_t>(static_cast<int>(percent));
}

} // namespace zubi
