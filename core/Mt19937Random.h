// Mt19937Random.h: the game's random source, a fixed engine with our own mapping to [0, 1)
// so that a seeded run draws the same values with every standard library.
#pragma once

#include "core/Ports.h"

#include <functional>
#include <random>

namespace zubi {

class Mt19937Random final : public RandomSource {
public:
    // seedSource reads the clock; only the platform layer knows the real one.
    explicit Mt19937Random(std::function<uint32_t()> seedSource) : seedSource_(std::move(seedSource)) {}

    void SeedFromClock() override { engine_.seed(seedSource_()); }
    float Next() override { return ToUnitFloat(static_cast<uint32_t>(engine_())); }

    // The top 24 bits times 2^-24: every value is exact in single precision and below 1.
    static constexpr float ToUnitFloat(uint32_t bits) { return static_cast<float>(bits >> 8) * 0x1.0p-24f; }

private:
    std::function<uint32_t()> seedSource_;
    std::mt19937 engine_;
};

} // namespace zubi
