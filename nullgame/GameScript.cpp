// GameScript.cpp: reading recorded games, line by line.
#include "nullgame/GameScript.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace zubi::nullgame {
namespace {

// Turns the text of a script into steps, one for each line that holds a word, and gives up at the
// first line it cannot accept. ReadGameScript cuts a line into words, takes a leading tick off,
// and hands the rest to Command, which chooses the kind of step by its first word and has the
// helpers above it check the arguments. A refused line ends in Fail, which is why the line number
// is passed down to each helper. Between lines the reader remembers the last tick, so that ticks
// cannot run backwards within a game.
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
    // stoll stops quietly at the first character that is no digit: "12x" gives 12 with used at 2
    // of 3, and is refused here. The callers narrow the result with a cast, so the bounds they
    // pass must fit the narrower type.
    if (used != word.size() || value < low || value > high)
        Fail(line, "\"" + word + "\" is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

// Asks only for a finite number, not for one on the board: a script may press beside it, and
// Strike counts nothing there.
float Position(const std::string& word, int line)
{
    size_t used = 0;
    float value = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        Fail(line, "\"" + word + "\" is not a position");
    }
    // stof also reads "nan" and "inf" as whole words, so the length alone would let them through.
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

Level LevelWord(const std::string& word, int line)
{
    // The dereference relies on Number having kept the value within 1..LevelCount.
    return *LevelFromNumber(static_cast<int>(Number(word, 1, LevelCount, line)));
}

// The command in w[first..], as a step; `atMenu` when no tick names it.
ScriptStep Command(const std::vector<std::string>& w, size_t first, bool atMenu, int line)
{
    const std::string& name = w[first];
    // For "tick 12 press left 100.5 37", first is 2 and six words leave 3 arguments. The callers
    // see to it that w[first] exists.
    const size_t args = w.size() - first - 1;
    // Has to run before a branch reads w[first + 1] or beyond, since nothing else checks that
    // those words are there.
    auto expectArgs = [&](size_t n) {
        if (args != n)
            Fail(line, "\"" + name + "\" takes " + std::to_string(n) + " word(s)");
    };
    ScriptStep step;
    step.line = line;
    if (name == "press") {
        expectArgs(3);
        step.kind = StepKind::Press;
        step.button = Button(w[first + 1], line);
        step.x = Position(w[first + 2], line);
        step.y = Position(w[first + 3], line);
    } else if (name == "resume") {
        step.kind = StepKind::Resume;
        // Only at the menu may a pause be given a length; after a tick, "resume" with a number is
        // refused.
        if (atMenu && args == 1)
            step.number = static_cast<uint32_t>(Number(w[first + 1], 0, 86'400'000, line));
        else
            expectArgs(0);
    } else if (name == "level" || name == "rank") {
        expectArgs(1);
        step.kind = name == "level" ? StepKind::ChooseLevel : StepKind::ShowRanking;
        step.level = LevelWord(w[first + 1], line);
    } else if (name == "spell") {
        expectArgs(1);
        step.kind = StepKind::Spell;
        step.letters = w[first + 1];
    } else if (name == "seed") {
        if (!atMenu)
            Fail(line, "\"seed\" is for the games that follow, not after a tick");
        expectArgs(1);
        step.kind = StepKind::Seed;
        step.number = static_cast<uint32_t>(Number(w[first + 1], 0, UINT32_MAX, line));
    } else {
        static const std::pair<const char*, StepKind> plain[] = {
            {"pause", StepKind::Pause},   {"start", StepKind::Start},        {"reset", StepKind::ResetRanking},
            {"quit", StepKind::Quit},     {"close", StepKind::CloseWindow},  {"back", StepKind::TakeBack},
            {"ok", StepKind::Ok},         {"escape", StepKind::Escape},
        };
        bool known = false;
        for (const auto& [word, kind] : plain) {
            if (name == word) {
                expectArgs(0);
                step.kind = kind;
                known = true;
            }
        }
        if (!known)
            Fail(line, "\"" + name + "\" is not something a player does (press, pause, resume, start, level, rank, "
                       "reset, quit, close, spell, back, ok, escape)");
    }
    // Stands after the branches because InRankingWindow looks at the kind they have set.
    if (!atMenu && step.InRankingWindow())
        Fail(line, "\"" + name + "\" is done in the ranking window, which no tick reaches");
    return step;
}

} // namespace

// Command and NullRanking::RunWindow both ask this. A new kind for the window must be added here,
// or RunWindow would close at it.
bool ScriptStep::InRankingWindow() const
{
    return kind == StepKind::Spell || kind == StepKind::TakeBack || kind == StepKind::Ok || kind == StepKind::Escape;
}

std::vector<ScriptStep> ReadGameScript(std::istream& in)
{
    std::vector<ScriptStep> steps;
    std::string raw;
    int line = 0, lastTick = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so that a message names the line an editor shows.
        ++line;
        // An editor's byte-order mark is no part of the first word.
        if (line == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0)
            raw.erase(0, 3);
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string text = raw.substr(0, raw.find('#'));
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScriptStep step;
        if (w[0] == "tick") {
            if (w.size() < 3)
                Fail(line, "\"tick\" takes a tick and what happens there");
            const int tick = static_cast<int>(Number(w[1], 0, 100'000, line));
            // Equal ticks pass, since several steps may share one: 12, 12, 40 is accepted, 12, 40,
            // 39 is not.
            if (tick < lastTick)
                Fail(line, "tick " + w[1] + " comes before tick " + std::to_string(lastTick));
            lastTick = tick;
            step = Command(w, 2, false, line);
            step.tick = tick;
        } else {
            step = Command(w, 0, true, line);
        }
        if (step.kind == StepKind::Start)
            lastTick = 0; // a new game counts its ticks anew
        // The trace quotes the step as its words, one blank apart.
        for (const std::string& word : w)
            step.text += (step.text.empty() ? "" : " ") + word;
        steps.push_back(std::move(step));
    }
    // getline ends the loop at the end of the text and on a read error alike; only bad() tells a
    // broken read from a finished one.
    if (in.bad())
        throw std::runtime_error("the script could not be read to its end");
    return steps;
}

} // namespace zubi::nullgame
