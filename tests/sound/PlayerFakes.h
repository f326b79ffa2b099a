// PlayerFakes.h: recording stand-ins for what the players the game does not call use: the
// simple sound call, the media commands and the event step, so their logic can be followed call
// by call.
#pragma once

#include "core/Ports.h"
#include "sound/never_called/MediaCommands.h"
#include "sound/never_called/SimpleSound.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zubi::test {

class RecordingSimpleSound final : public SimpleSound {
public:
    int32_t PlaySound(const std::string& name, uint32_t flags) override
    {
        calls.emplace_back(name, flags);
        return result;
    }
    std::vector<std::pair<std::string, uint32_t>> calls;
    int32_t result = 1;
};

// Keeps track of which aliases are open, so that a close really makes the next query on the
// alias fail with 263. Status queries on an open alias take their answers from statusTexts,
// then answer "playing".
class FakeMediaCommands final : public MediaCommands {
public:
    uint32_t SendString(const std::string& command, std::string& returnText,
                        uint32_t returnLength) override
    {
        commands.push_back(command);
        std::istringstream in(command);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (words.empty())
            return MediaBadArguments;
        if (words[0] == "open") {
            if (failingOpens.count(command))
                return MediaCannotOpen;
            open.insert(words.back());
            return MediaOk;
        }
        if (words[0] == "status") {
            statusReturnLengths.push_back(returnLength);
            statusTextSizes.push_back(returnText.size());
        }
        if (words.size() < 2 || !open.count(words[1]))
            return MediaNotOpen;
        if (words[0] == "close")
            open.erase(words[1]);
        if (words[0] == "status") {
            std::string answer = "playing";
            if (!statusTexts.empty()) {
                answer = statusTexts.front();
                statusTexts.pop_front();
            }
            const size_t room = std::min<size_t>(returnLength, returnText.size());
            if (room > 0) {
                const size_t n = std::min(answer.size(), room - 1);
                returnText.replace(0, n, answer, 0, n);
                returnText[n] = '\0';
            }
        }
        return MediaOk;
    }

    size_t Count(const std::string& command) const
    {
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
    }

    std::vector<std::string> commands;
    std::set<std::string> open;
    std::set<std::string> failingOpens; // whole open commands that fail
    std::deque<std::string> statusTexts;
    std::vector<uint32_t> statusReturnLengths;
    std::vector<size_t> statusTextSizes;
};

struct RunawayLoop : std::runtime_error {
    RunawayLoop() : std::runtime_error("the polling loop did not end") {}
};

// Each call is one pass of the event step; passes count from 1 across nested loops. A handler
// given for pass n runs in that pass, as a window event would, and may call a player again.
class ScriptedEvents final : public EventStep {
public:
    void At(int pass, std::function<void()> handler) { handlers_[pass] = std::move(handler); }

    void WaitForEvents(uint32_t deadline) override
    {
        deadlines.push_back(deadline);
        RunPendingEvents();
    }
    void RunPendingEvents() override
    {
        ++passes;
        if (passes > passLimit || std::chrono::steady_clock::now() > deadline)
            throw RunawayLoop{};
        if (onEveryPass)
            onEveryPass();
        if (auto handler = handlers_.extract(passes))
            handler.mapped()();
        if (pause.count() > 0)
            std::this_thread::sleep_for(pause); // leaves the mixer thread a core of its own
    }

    [[noreturn]] void EndProcess() override { throw std::logic_error("the players never end the process"); }

    int passes = 0;
    int passLimit = 10'000;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    std::chrono::microseconds pause{0};
    std::function<void()> onEveryPass;
    std::vector<uint32_t> deadlines; // of the passes that were asked to wait

private:
    std::map<int, std::function<void()>> handlers_;
};

} // namespace zubi::test
