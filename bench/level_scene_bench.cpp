// Cost of one frame of the level scene while a level is played: the runner dashing through doors, the
// countdown, the HUD, the counter, sound requests. A bot answers every topic right and starts the
// level again from its success panel, so the frames measured are those of real play.
#include <benchmark/benchmark.h>

#include <string>

#include "app/automation/driver.h"
#include "bench_game.h"

namespace {

using App::Json;

const char* DirectionOf(const std::string& result) {
    for (char d : result) switch (d) {
            case '1': return "up";
            case '2': return "right";
            case '3': return "down";
            case '4': return "left";
            default: break;
        }
    return nullptr;  // standing still is the answer: the countdown moves on by itself
}

class LevelBot {
public:
    explicit LevelBot(App::Driver& driver) : driver(driver) {}

    void Start() { driver.Handle({{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 1}, {"world", 0}}); }

    // Looks at the level and gives the input a player would give now.
    void Decide() {
        const Json success = driver.Handle({{"cmd", "find"}, {"path", "Canvas/panelSucceed"}});
        if (success.value("activeInHierarchy", false)) {
            ++levelsPlayed;
            Start();
            return;
        }
        const Json level = driver.State()["level"];
        if (!level.is_object() || level["controlSwitch"] != true || !level["entry"].is_object()) return;
        const int topic = level["topicLevel"];
        if (topic == answeredTopic) return;  // the swipe for this topic is still under way
        if (const char* dir = DirectionOf(level["entry"]["result"])) {
            driver.Handle({{"cmd", "swipe"}, {"dir", dir}});
            answeredTopic = topic;
        }
    }

    int levelsPlayed = 0;

private:
    App::Driver& driver;
    int answeredTopic = -1;
};

void BM_LevelSceneFrame(benchmark::State& state) {
    Bench::Game game("quizrun-level-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    LevelBot bot(game.driver);
    bot.Start();

    const Json tick = {{"cmd", "tick"}, {"frames", 1}};
    int frame = 0;
    for (auto _ : state) {
        game.driver.Handle(tick);
        if (++frame % 10 == 0) {
            state.PauseTiming();
            bot.Decide();
            state.ResumeTiming();
        }
    }
    state.counters["levels"] = bot.levelsPlayed;
}
BENCHMARK(BM_LevelSceneFrame)->MinTime(2.0);

}  // namespace
