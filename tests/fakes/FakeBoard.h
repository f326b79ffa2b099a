// FakeBoard.h: records every board drawing call as a short text, in order.
#pragma once

#include "core/Ports.h"

#include <functional>
#include <string>
#include <vector>

namespace zubi::test {

// Turns each drawing call into a short text, such as "draw 1,2 frame 6", and appends it to one
// shared list. Tests compare that list for content and order, or tally one exact text with Count.
// Presenting is recorded before its hook runs.
class FakeBoard final : public BoardDisplay {
public:
    void DrawEmptyBoard() override { calls.push_back("empty"); }
    void DrawHole(int column, int row, uint8_t frame) override
    {
        calls.push_back("draw " + Cell(column, row) + " frame " + std::to_string(frame));
    }
    void EraseHole(int column, int row) override { calls.push_back("erase " + Cell(column, row)); }
    void PresentBoard() override
    {
        calls.push_back("present");
        // Calling an empty std::function throws, so this check keeps the hook optional.
        if (onPresent)
            onPresent();
    }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    std::function<void()> onPresent;

private:
    static std::string Cell(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }
};

} // namespace zubi::test
