// FakeGameSide.h: a scripted random source, a recording sound player and ranking hooks.
#pragma once

#include "core/Ports.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zubi::test {

// Hands out the scripted values in order; once they are used up, `fallback` (never a spawn
// when it is 0.9999).
class ScriptedRandom final : public RandomSource {
public:
    void SeedFromClock() override { ++seeds; }
    float Next() override
    {
        ++draws;
        if (values.empty())
            return fallback;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    std::deque<float> values;
    float fallback = 0.9999f;
    int draws = 0;
    int seeds = 0;
};

class FakeSound final : public EffectPlayer {
public:
    void PlayEffect(SoundEffect effect) override { effects.push_back(effect); }
    void OpenForGame() override
    {
        ++opens;
        open = true;
    }
    void CloseAfterGame() override { open = false; }
    std::vector<SoundEffect> effects;
    int opens = 0;
    bool open = false;
};

class FakeRanking final : public RankingHooks {
public:
    void BuildLetters() override { calls.push_back("BuildLetters"); }
    void LoadRanking() override { calls.push_back("LoadRanking"); }
    void CheckRanking(const FinishedGame& game) override
    {
        calls.push_back("CheckRanking");
        finished.push_back(game);
        if (onCheckRanking)
            onCheckRanking();
    }
    void ShowRanking(Level level) override { calls.push_back("ShowRanking " + std::to_string(LevelNumber(level))); }
    void ResetRanking() override { calls.push_back("ResetRanking"); }
    std::vector<FinishedGame> finished;
    std::vector<std::string> calls;
    std::function<void()> onCheckRanking;
};

} // namespace zubi::test
