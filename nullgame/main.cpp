// main.cpp: zubi-nullgame, the game's second front end: a composition root on the same door as
// the window's, which plays recorded games through the game control, keeps the ranking in
// files as the game does, and prints every call the core makes.
#include "core/Game.h"
#include "core/GameControl.h"
#include "core/GameState.h"
#include "core/Mt19937Random.h"
#include "nullgame/GameScript.h"
#include "nullgame/NullFrontEnd.h"
#include "nullgame/NullRanking.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using namespace zubi;
using namespace zubi::nullgame;

constexpr const char* Usage =
    "usage: zubi-nullgame [--ranking FOLDER] GAME_SCRIPT\n"
    "Plays the recorded games of GAME_SCRIPT without a window and prints every call the game\n"
    "makes, one line each. The ranking files are kept in FOLDER (made when missing), or in a\n"
    "temporary folder that is removed at the end.\n";

// The ranking's folder for this run: the one given, or a fresh temporary one removed at exit.
class RankingFolder {
public:
    explicit RankingFolder(std::optional<fs::path> given)
    {
        if (given) {
            path_ = *given;
            fs::create_directories(path_); // throws, with the reason, when it cannot be made
            return;
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zubi-nullgame.XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make a folder for the ranking files");
        path_ = pattern;
        temporary_ = true;
    }
    ~RankingFolder()
    {
        std::error_code ignored;
        if (temporary_)
            fs::remove_all(path_, ignored);
    }
    RankingFolder(const RankingFolder&) = delete;
    RankingFolder& operator=(const RankingFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
    bool temporary_ = false;
};

struct Player {
    Player(const fs::path& rankingFolder, std::deque<ScriptStep> script)
        : steps(std::move(script)), ranking(trace, steps, rankingFolder)
    {
        events.deliver = [this](const ScriptStep& step) { Deliver(step); };
    }

    // A step of the main window, at the menu or in a game's event step.
    void Deliver(const ScriptStep& step)
    {
        switch (step.kind) {
        case StepKind::Press: Press(step); return;
        case StepKind::Seed: seed = step.number; break;
        case StepKind::Pause: Say(step); control.Pause(); return;
        case StepKind::Resume: clock.now += step.number; Say(step); control.Resume(); return;
        case StepKind::Start: Say(step); control.Start(); return;
        case StepKind::ChooseLevel: Say(step); control.ChooseLevel(step.level); return;
        case StepKind::ShowRanking: Say(step); control.ShowRanking(step.level); return;
        case StepKind::ResetRanking: Say(step); control.ResetRanking(); return;
        case StepKind::Quit: Say(step); control.Quit();
        case StepKind::CloseWindow: Say(step); control.CloseWindow();
        case StepKind::Spell:
        case StepKind::TakeBack:
        case StepKind::Ok:
        case StepKind::Escape: trace.Line("> " + step.text + ": not played, no ranking window is open"); return;
        }
        Say(step);
    }

    void Say(const ScriptStep& step) { trace.Line("> " + step.text); }

    // One line for the press and what came of it: the sound, the struck cell, the new score.
    void Press(const ScriptStep& step)
    {
        trace.Flush();
        const std::string scoreBefore = window.score;
        const int writes = window.scoreWrites, strikes = sound.strikes, draws = board.draws;
        window.quietScore = sound.quietStrike = true;
        control.PressBoard(step.button, step.x, step.y);
        window.quietScore = sound.quietStrike = false;
        std::string outcome = "not counted";
        if (sound.strikes != strikes && board.draws != draws)
            outcome = "hit " + std::to_string(board.lastColumn) + "," + std::to_string(board.lastRow);
        else if (sound.strikes != strikes)
            outcome = "hit";
        else if (window.scoreWrites != writes)
            outcome = "miss";
        if (window.scoreWrites != writes)
            outcome += ", score " + scoreBefore + " -> " + window.score;
        trace.Line("> " + step.text + ": " + outcome);
    }

    // Plays the script from the menu; steps for a game or a ranking window that none is open
    // for are said not to have been played.
    void Play()
    {
        trace.Line("> load");
        control.Load();
        while (!steps.empty()) {
            const ScriptStep step = steps.front();
            steps.pop_front();
            if (step.tick)
                trace.Line("> " + step.text + ": not played, " +
                           (control.Phase() == GamePhase::Paused ? "the game stands paused" : "no game is running"));
            else
                Deliver(step);
        }
        trace.Line(control.Phase() == GamePhase::Paused ? "game left paused" : "script played");
    }

    void NotPlayed(const char* why)
    {
        for (const ScriptStep& step : steps)
            trace.Unplayed("> " + step.text + ": not played, " + why);
        steps.clear();
    }

    GameState state;
    NullClock clock;
    Trace trace{std::cout, clock.now};
    std::deque<ScriptStep> steps;
    PrintingBoard board{trace};
    PrintingWindow window{trace};
    PrintingSound sound{trace};
    NullRanking ranking;
    ScriptedEvents events{trace, clock, board, steps};
    uint32_t seed = 1;
    Mt19937Random random{[this] { return seed; }};
    Game game{state, board, window, clock, events, random, ranking, sound};
    GameControl control{game};
};

// The script's text, or a message that says why it cannot be had.
std::optional<std::vector<ScriptStep>> ReadScript(const fs::path& path, std::string& why)
{
    std::error_code error;
    if (fs::is_directory(path, error)) {
        why = "cannot read " + path.string() + ": it is a folder, not a game script";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        why = "cannot read " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    try {
        return ReadGameScript(in);
    } catch (const std::exception& e) {
        why = path.string() + ": " + e.what();
        return std::nullopt;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::optional<fs::path> rankingFolder;
    std::optional<fs::path> script;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << Usage;
            return 0;
        }
        if (arg == "--ranking" && i + 1 < argc) {
            rankingFolder = argv[++i];
        } else if (!script && (arg.empty() || arg[0] != '-')) {
            script = arg;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (!script) {
        std::cerr << Usage;
        return 2;
    }
    std::string why;
    auto steps = ReadScript(*script, why);
    if (!steps) {
        std::cerr << "zubi-nullgame: " << why << "\n";
        return 2;
    }
    try {
        const RankingFolder folder(rankingFolder);
        Player player(folder.Path(), std::deque<ScriptStep>(steps->begin(), steps->end()));
        try {
            player.Play();
        } catch (const ProcessEnded&) {
            player.NotPlayed("the process had ended");
        }
        player.trace.Flush();
    } catch (const std::exception& e) {
        std::cerr << "zubi-nullgame: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
