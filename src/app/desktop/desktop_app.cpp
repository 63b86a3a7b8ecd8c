#include "app/desktop/desktop_app.h"

#include <GLFW/glfw3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/desktop/desktop_input.h"
#include "app/desktop/desktop_window.h"
#include "app/driver.h"
#include "app/game_setup.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "render/draw_list_builder.h"
#include "render/gles/gles_renderer.h"
#include "render/png_writer.h"

namespace App {
namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int) { stopRequested = true; }

// SIGINT and SIGTERM end the run at the end of the frame. Without SA_RESTART, so that a driver run
// blocked reading its commands wakes up too.
void InstallStopSignals() {
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

class Frontend {
public:
    DesktopWindow window;
    DesktopInput input;
    Render::GlesRenderer renderer;
    Render::DrawList list;

    // The game's screen follows the play area.
    void FollowPlayArea() {
        const DesktopWindow::PlayArea a = window.Area();
        if (a.width > 0 && a.height > 0 && (a.width != Platform::Screen::width || a.height != Platform::Screen::height))
            Platform::Screen::SetResolution(a.width, a.height);
    }

    // Draws the current state into the back buffer; false when the window has no area (minimised).
    bool Draw() {
        FollowPlayArea();
        const DesktopWindow::PlayArea a = window.Area();
        if (a.width <= 0 || a.height <= 0) return false;
        Render::DrawListBuilder::Build(list);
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
    // The window's own mouse and keys play only when asked, read at each frame the driver runs.
    driver.SetBeforeFrame([&f, &options] {
        glfwPollEvents();
        if (options.windowInput) f.input.BeforeFrame();
    });
    auto afterEach = [&f] {
        glfwPollEvents();
        if (f.Draw()) f.window.Swap();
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
        driver.Run(std::cin, afterEach);
    }
    return !options.script.empty() && anyFailed ? 1 : 0;
}

// Real time in steps of 1/60 s, at most five steps per displayed frame (a slow frame drops the rest
// rather than catching up); a minimised window runs no frames and does not catch up afterwards.
void RunPlayer(Frontend& f) {
    constexpr double kStep = 1.0 / 60.0;
    constexpr int kMaxSteps = 5;
    double last = glfwGetTime(), owed = 0.0;
    while (!f.window.ShouldClose() && !stopRequested) {
        if (f.window.Iconified()) {
            glfwWaitEventsTimeout(0.1);
            last = glfwGetTime();
            owed = 0.0;
            continue;
        }
        glfwPollEvents();
        const double now = glfwGetTime();
        owed += now - last;
        last = now;
        int steps = 0;
        while (owed >= kStep && steps < kMaxSteps && !stopRequested) {
            f.input.BeforeFrame();
            Platform::Engine::Tick(kStep);
            owed -= kStep;
            ++steps;
        }
        if (steps == kMaxSteps) owed = 0.0;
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
        f.input.Attach(f.window);
        GameSetup::Boot();
        status = driven ? RunDriver(f, options) : (RunPlayer(f), 0);
        GameSetup::Shutdown();
        f.input.Detach();
        f.renderer.Release();
        f.window.Close();
    }
    glfwTerminate();
    return status;
}

}  // namespace App
