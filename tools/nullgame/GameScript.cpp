// GameScript.cpp: reading a recorded game, line by line.
#include "tools/nullgame/GameScript.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace zubi::nullgame {
namespace {

// Turns the text of a recorded game into a seed, a level and a list of steps. ReadGameScript
// splits each line into words, checks how many there are and passes them to small converters that
// return a value or end in Fail. Fail throws with the line number, so the first bad line stops the
// reading and no partial script comes back.
[[noreturn]] void Fail(int line, const std::string& why)
{
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

// A whole number in [low, high], the whole word.
long long Number(const std::string& word, long long low, long long high, int line)
{
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(word, &used);
    } catch (const std::exception&) {
        Fail(line, "\"" + word + "\" is not a whole number");
    }
    // stoll stops at the first character it cannot use and leaves the count of those read in used.
    // For "12x" it returns 12 with used at 2 against a size of 3, so the word is refused here.
    if (used != word.size() || value < low || value > high)
        Fail(line, "\"" + word + "\" is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

float Position(const std::string& word, int line)
{
    size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        Fail(line, "\"" + word + "\" is not a position");
    }
    // stof also accepts the words "inf" and "nan"; the isfinite test keeps them out of the steps.
    if (used != word.size() || !std::isfinite(value))
        Fail(line, "\"" + word + "\" is not a position");
    return value;
}

MouseButton Button(const std::string& word, int line)
{
    if (word == "left")
        return MouseButton::Left;
    if (word == "right")
        return MouseButton::Right;
    if (word == "middle")
        return MouseButton::Middle;
    Fail(line, "\"" + word + "\" is not a button (left, right, middle)");
}

} // namespace

GameScript ReadGameScript(std::istream& in)
{
    GameScript script;
    std::string raw;
    int line = 0, lastTick = 0;
    while (std::getline(in, raw)) {
        ++line;
        // Without a '#', find returns npos and substr keeps the whole line. A line that is only a
        // comment leaves no words and is skipped, but it has been counted already, so error
        // messages keep the file's own numbering.
        const std::string text = raw.substr(0, raw.find('#'));
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        // n includes the keyword, while the message leaves it out: a press line needs 6 words and
        // is reported as "tick" taking 5.
        auto expectWords = [&](size_t n) {
            if (w.size() != n)
                Fail(line, "\"" + w[0] + "\" takes " + std::to_string(n - 1) + " word(s)");
        };
        if (w[0] == "seed") {
            expectWords(2);
            script.seed = static_cast<uint32_t>(Number(w[1], 0, UINT32_MAX, line));
        } else if (w[0] == "level") {
            expectWords(2);
            script.level = static_cast<int>(Number(w[1], 1, 3, line));
        } else if (w[0] == "resume") {
            expectWords(2);
            ScriptStep step;
            step.kind = StepKind::ResumeAfterLoop;
            step.pausedMs = static_cast<uint32_t>(Number(w[1], 0, 86'400'000, line));
            script.steps.push_back(step);
        } else if (w[0] == "tick") {
            if (w.size() < 3)
                Fail(line, "\"tick\" takes a tick and what happens there");
            ScriptStep step;
            step.tick = static_cast<int>(Number(w[1], 0, 100'000, line));
            // An equal tick passes, so several steps can share one; only a smaller number is
            // refused. Resume lines neither check nor change lastTick.
            if (step.tick < lastTick)
                Fail(line, "tick " + w[1] + " comes before tick " + std::to_string(lastTick));
            lastTick = step.tick;
            // A press sets no kind, because a fresh ScriptStep already starts as StepKind::Press.
            if (w[2] == "press") {
                expectWords(6);
                step.button = Button(w[3], line);
                step.x = Position(w[4], line);
                step.y = Position(w[5], line);
            } else if (w[2] == "pause" || w[2] == "resume" || w[2] == "quit") {
                expectWords(3);
                step.kind = w[2] == "pause" ? StepKind::Pause : w[2] == "resume" ? StepKind::ResumeInStep : StepKind::Quit;
            } else {
                Fail(line, "\"" + w[2] + "\" is not something a player does (press, pause, resume, quit)");
            }
            script.steps.push_back(step);
        } else {
            Fail(line, "\"" + w[0] + "\" is not a line of a game (seed, level, tick, resume)");
        }
        // The trace quotes the step as its words, one blank apart.
        std::string joined;
        for (const std::string& word : w)
            joined += (joined.empty() ? "" : " ") + word;
        // Only these two keywords have appended a step on this line, so back() is that step. For a
        // seed or level line it would be an earlier step, or none at all in an empty vector.
        if (w[0] == "tick" || w[0] == "resume")
            script.steps.back().text = joined;
    }
    return script;
}

} // namespace zubi::nullgame
