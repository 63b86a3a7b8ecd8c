#include "app/desktop/desktop_app.h"

#include <GLFW/glfw3.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>

#include "app/desktop/desktop_input.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/openal_output.h"
#include "app/driver.h"
#include "app/overlay/overlay_query.h"
#include "app/game_setup.h"
#include "platform/engine.h"
#include "platform/frame_clock.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "render/draw_list_builder.h"
#include "render/gles/gles_renderer.h"
#include "render/png_writer.h"

namespace App {
namespace {

std::atomic<bool> stopRequested{false};
int wakePipe[2] = {-1, -1};

// The signal may land on any thread (GL drivers and the game's workers run their own): it marks the
// stop and wakes the command reader through a pipe, which keeps the wake-up even when it comes before
// the reader waits.
void OnStopSignal(int) {
    stopRequested = true;
    if (wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(wakePipe[1], &byte, 1);
    }
}

// SIGINT and SIGTERM end the run at the end of the frame.
void InstallStopSignals() {
    if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
        fcntl(wakePipe[0], F_SETFL, O_NONBLOCK);
        fcntl(wakePipe[1], F_SETFL, O_NONBLOCK);
    }
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Standard input for the driver that ends (end of file) as soon as a stop is asked for, also while
// waiting for the next command.
class StoppableInput : public std::streambuf {
public:
    explicit StoppableInput(int fd) : fd(fd) {}

protected:
    int_type underflow() override {
        while (!stopRequested) {
            pollfd fds[2] = {{fd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
            const int ready = poll(fds, wakePipe[0] >= 0 ? 2 : 1, -1);
            if (ready < 0) {
                if (errno == EINTR) continue;
                return traits_type::eof();
            }
            if (fds[1].revents) return traits_type::eof();
            if (!fds[0].revents) continue;
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return traits_type::eof();
            setg(buffer, buffer, buffer + n);
            return traits_type::to_int_type(buffer[0]);
        }
        return traits_type::eof();
    }

private:
    int fd;
    char buffer[4096];
};

class Frontend {
public:
    DesktopWindow window;
    DesktopInput input;
    Render::GlesRenderer renderer;
    Render::DrawList list;
    OpenAlOutput sound;

    // The game's screen follows the play area.
    void FollowPlayArea() {
        const DesktopWindow::PlayArea a = window.Area();
        if (a.width > 0 && a.height > 0 && (a.width != Platform::Screen::width || a.height != Platform::Screen::height))
            Platform::Screen::SetPlayArea(a.width, a.height);
    }

    // Draws the current state into the back buffer; false when the window has no area (minimised).
    bool Draw() {
        FollowPlayArea();
        const DesktopWindow::PlayArea a = window.Area();
        if (a.width <= 0 || a.height <= 0) return false;
        Render::DrawListBuilder::Build(list, Render::FrameState::Capture());
        input.overlay().Append(list);
        renderer.Draw(list, a.x, a.y, window.framebufferWidth(), window.framebufferHeight());
        return true;
    }

    Json Screenshot(const Json& c) {
        if (!c.contains("file") || !c["file"].is_string() || c["file"].get<std::string>().empty())
            return Json{{"ok", false}, {"error", "file must be a path"}};
        std::error_code ec;
        const std::string file = std::filesystem::absolute(c["file"].get<std::string>(), ec).string();
        if (ec || !Draw()) return Json{{"ok", false}, {"error", "cannot draw the window"}};
        const DesktopWindow::PlayArea a = window.Area();
        const auto rgb = renderer.ReadRgb(a.x, a.y, a.width, a.height);
        if (!Render::PngWriter::WriteRgb(file, a.width, a.height, rgb))
            return Json{{"ok", false}, {"error", "cannot write " + file}};
        return Json{{"ok", true}, {"file", file}, {"width", a.width}, {"height", a.height},
                    {"frame", Platform::Time::frameCount}};
    }
};

int RunDriver(Frontend& f, const Options& options) {
    Driver driver(options.dt);
    driver.AddCommand("screenshot", [&f](const Json& c) { return f.Screenshot(c); });
    driver.AddCommand("overlay", &OverlayQuery::Answer);
    // The window's own mouse and keys play only when asked, read at each frame the driver runs.
    driver.SetBeforeFrame([&f, &options] {
        glfwPollEvents();
        if (options.windowInput) f.input.BeforeFrame();
    });
    auto afterEach = [&f, &driver] {
        glfwPollEvents();
        if (f.Draw()) f.window.Swap();
        if (stopRequested) driver.RequestQuit();
    };
    if (f.Draw()) f.window.Swap();
    bool anyFailed = false;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "quizrun: cannot read %s\n", options.script.c_str());
            return 1;
        }
        anyFailed = driver.Run(script, afterEach);
    } else {
        StoppableInput stdinBuffer(0);
        std::istream input(&stdinBuffer);
        driver.Run(input, afterEach);
    }
    return !options.script.empty() && anyFailed ? 1 : 0;
}

// Real time in steps of 1/60 s, at most five per displayed frame; minimised, no frames and no catching
// up afterwards.
void RunPlayer(Frontend& f) {
    Platform::FrameClock clock;
    while (!f.window.ShouldClose() && !stopRequested) {
        if (f.window.Iconified()) {
            clock.Pause();
            f.sound.Pause();
            glfwWaitEventsTimeout(0.1);
            continue;
        }
        f.sound.Resume();
        glfwPollEvents();
        const int steps = clock.Advance(glfwGetTime());
        for (int i = 0; i < steps && !stopRequested; ++i) {
            f.input.BeforeFrame();
            Platform::Engine::Tick(clock.step());
        }
        if (f.Draw()) f.window.Swap();
    }
}

}  // namespace

int DesktopApp::Run(const Options& options) {
    glfwSetErrorCallback([](int, const char*) {});
    if (!glfwInit()) {
        std::fprintf(stderr, "quizrun: no display can be opened; run with --headless to play without a window\n");
        return 1;
    }
    const bool driven = options.driver || !options.script.empty();
    int status = 0;
    {
        Frontend f;
        if (!f.window.Open(options.windowWidth, options.windowHeight, !driven) || !f.renderer.Init()) {
            glfwTerminate();
            return 1;
        }
        // The game's screen is the play area in framebuffer pixels from before the first scene.
        f.FollowPlayArea();
        if (!GameSetup::Configure(options)) {
            f.renderer.Release();
            f.window.Close();
            glfwTerminate();
            return 1;
        }
        InstallStopSignals();
        // A driver run ignores the window's mouse and keys unless asked to take them.
        if (!driven || options.windowInput) f.input.Attach(f.window);
        f.sound.Open();
        GameSetup::Boot();
        status = driven ? RunDriver(f, options) : (RunPlayer(f), 0);
        GameSetup::Shutdown();
        f.sound.Close();
        f.input.Detach();
        f.renderer.Release();
        f.window.Close();
    }
    glfwTerminate();
    return status;
}

}  // namespace App
