#include "app/desktop/desktop_app.h"

#include <GLFW/glfw3.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>
#include <thread>

#include "app/automation/driver.h"
#include "app/automation/script_runner.h"
#include "app/desktop/desktop_input.h"
#include "app/desktop/desktop_window.h"
#include "app/front_end/frame_loop.h"
#include "app/front_end/frame_pacer.h"
#include "app/front_end/front_end_input.h"
#include "app/front_end/output/frame_painter.h"
#include "app/front_end/output/openal_output.h"
#include "app/front_end/overlay/overlay_query.h"
#include "app/startup/game_setup.h"
#include "platform/log.h"
#include "platform/time.h"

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

struct Frontend {
    DesktopWindow window;
    FrontEndInput input;
    DesktopInput windowInput{input};
    FramePainter painter;
    OpenAlOutput sound;

    // Draws the current state into the back buffer and shows it; nothing while the window has no area
    // (minimised).
    void Show() {
        if (painter.Draw(window.framebufferWidth(), window.framebufferHeight(), input.overlay())) window.Swap();
    }
};

int RunDriver(Frontend& f, const Options& options) {
    Driver driver(options.dt);
    driver.AddCommand("screenshot", [&f](const Json& c) {
        return f.painter.Screenshot(c, f.window.framebufferWidth(), f.window.framebufferHeight(), f.input.overlay(), false);
    });
    driver.AddCommand("overlay", &OverlayQuery::Answer);
    // The window's own mouse and keys play only when asked, read at each frame the driver runs.
    driver.SetBeforeFrame([&f, &options] {
        glfwPollEvents();
        if (options.windowInput) f.input.BeforeFrame();
    });
    // As in a player's run, the window shows the game from its first frame on.
    auto afterEach = [&f, &driver] {
        glfwPollEvents();
        if (Platform::Time::frameCount > 0) f.Show();
        if (stopRequested) driver.RequestQuit();
    };
    StoppableInput stdinBuffer(0);
    std::istream commands(&stdinBuffer);
    return ScriptRunner::Run(driver, options.script, commands, afterEach);
}

// Real time in steps of 1/60 s, at most five per displayed frame, displayed no faster than the
// display refreshes (where the swap does not wait for it); minimised, no frames and no catching up
// afterwards.
void RunPlayer(Frontend& f) {
    FrameLoop loop(f.input);
    const int refresh = DesktopWindow::RefreshRate();
    FramePacer pacer(refresh);
    Platform::Log::Info(refresh > 0 ? "display: " + std::to_string(refresh) + " Hz" : "display: refresh rate unknown, frames held to 60 Hz");
    while (!f.window.ShouldClose() && !stopRequested) {
        if (f.window.Iconified()) {
            loop.Pause();
            f.sound.Pause();
            glfwWaitEventsTimeout(0.1);
            continue;
        }
        f.sound.Resume();
        if (const double wait = pacer.Delay(glfwGetTime()); wait > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        glfwPollEvents();
        if (loop.Advance(glfwGetTime(), [] { return stopRequested.load(); })) f.Show();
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
        if (!f.window.Open(options.windowWidth, options.windowHeight, !driven) || !f.painter.Init()) {
            glfwTerminate();
            return 1;
        }
        // The game's screen is the play area in framebuffer pixels from before the first scene.
        f.window.Area().SetScreen();
        if (!GameSetup::Configure(options)) {
            f.painter.Release();
            f.window.Close();
            glfwTerminate();
            return 1;
        }
        InstallStopSignals();
        // A driver run ignores the window's mouse and keys unless asked to take them.
        if (!driven || options.windowInput) f.windowInput.Attach(f.window);
        f.sound.Open();
        GameSetup::Boot();
        status = driven ? RunDriver(f, options) : (RunPlayer(f), 0);
        GameSetup::Shutdown();
        f.sound.Close();
        f.windowInput.Detach();
        f.painter.Release();
        f.window.Close();
    }
    glfwTerminate();
    return status;
}

}  // namespace App
