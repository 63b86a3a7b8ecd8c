#pragma once
// The automation driver: one JSON command in, one JSON answer out. Used in-process by tests, over
// stdin by `quizrun --headless --driver`, from files by `--script`, and from the web page.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include "platform/json.h"

namespace App {

using Json = Platform::Json;

class Driver {
public:
    // A line is refused before it is parsed when it is longer than this or nests arrays and objects
    // deeper than kMaxDepth: the document of such a line would cost stack and memory without bound.
    static constexpr size_t kMaxLineBytes = 1048576;
    static constexpr int kMaxDepth = 64;

    // A driver that answers every command.
    explicit Driver(double frameSeconds = 1.0 / 60.0);
    // The web page's driver: only the commands a page is driven by (tick, find, swipe, state, events,
    // logs, sounds, prefs, load, and the front-end's own), so that the page links none of the rest.
    static Driver ForPage(double frameSeconds = 1.0 / 60.0);

    // Handles one command line; never throws. The answer is one line of JSON, its keys sorted; `failed`
    // (when given) says whether it is ok:false.
    std::string HandleLine(const std::string& line, bool* failed = nullptr);
    Json Handle(const Json& command);

    bool quitRequested() const { return quit; }
    // Ends Run after the current command, as `quit` does.
    void RequestQuit() { quit = true; }
    double frameSeconds() const { return dt; }

    // The most frames one tick, wait, swipe or drag may run (a fuzzer lowers it, so that every input
    // stays quick).
    int64_t frameLimit = 1000000;

    // The `state` answer, also used by `expect` with a state path.
    Json State() const;

    // Commands that a front-end adds (a window's `screenshot`), so the headless build links no GL. A
    // front-end command of a name the driver knows replaces the driver's own answer.
    using Command = std::function<Json(const Json& command)>;
    void AddCommand(const std::string& name, Command handler) { extra[name] = std::move(handler); }
    // Runs before each game frame the driver advances (a window reads its events there).
    void SetBeforeFrame(std::function<void()> hook) { beforeFrame = std::move(hook); }

    // Answers every command line of `input` on standard output, running `afterEach` after each answer
    // is written (a window draws there), until the end of input or `quit`. True when any answer was
    // ok:false.
    bool Run(std::istream& input, const std::function<void()>& afterEach = {});

private:
    struct PageOnly {};
    Driver(PageOnly, double frameSeconds) : dt(frameSeconds) {}

    Json Tick(const Json& command);
    Json Wait(const Json& command);
    Json Find(const Json& command);
    Json Click(const Json& command);
    Json Pointer(const Json& command);
    Json Swipe(const Json& command);
    Json Drag(const Json& command);
    Json Expect(const Json& command);

    // A value named by a selector with a field, or by a state path.
    struct Observed {
        std::string what;
        Json value;
    };
    bool Observe(const Json& selector, Observed& out, std::string& error);
    // Frames until the value that `until` names equals its `equals`, at most maxFrames.
    Json RunUntil(const Json& until, int64_t maxFrames);
    Json Events();
    Json Logs();
    Json Sounds();
    Json Music();
    Json Prefs(const Json& command);
    Json Firebase(const Json& command);
    Json Load(const Json& command);
    Json Ads(const Json& command);
    Json Project(const Json& command);

    // One game frame.
    void Step();
    // The most moves one swipe or drag may take, within frameLimit.
    int64_t StrokeFrameLimit() const;
    // Presses, moves over `frames` frames and releases the pointer.
    void Stroke(float fromX, float fromY, float toX, float toY, int frames);

    double dt;
    bool quit = false;
    bool pointerDown = false;
    std::map<std::string, Command> extra;
    // The commands beyond the page's, each answered by a member or a plain function of the driver.
    using Handler = std::function<Json(Driver&, const Json&)>;
    std::map<std::string, Handler> more;
    std::function<void()> beforeFrame;
};

}  // namespace App
