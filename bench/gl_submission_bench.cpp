// The GL side of a drawn frame: a map frame's and a level frame's draw list submitted through the
// OpenGL ES 2.0 back end into a hidden 540 x 960 window, glFinish included so that the driver's work
// is counted too. The draw-list build itself is measured headless by quizrun_bench; this program
// links GL and needs a display, so it stands apart. No display: one line, and nothing is measured.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_game.h"
#include "platform/screen.h"
#include "render/draw_list_builder.h"
#include "render/gles/gles_renderer.h"

namespace {

using App::Json;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

GLFWwindow* window = nullptr;

// Opens the hidden window with its ES 2.0 context, current on this thread; false without a display.
bool OpenContext() {
    glfwSetErrorCallback([](int, const char*) {});
    if (!glfwInit()) return false;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    window = glfwCreateWindow(kWidth, kHeight, "quizrun gl bench", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return false;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);
    return true;
}

// Times the submission of one built list: the back end's calls and then glFinish, each reported on
// its own (microseconds per frame) beside the whole.
void Submit(benchmark::State& state) {
    Render::DrawList list;
    Render::DrawListBuilder::Build(list, Render::FrameState::Capture());
    Render::GlesRenderer renderer;
    if (!renderer.Init()) return state.SkipWithError("the GL programs do not compile here");
    // The first draw uploads the pictures and the glyph atlas: not a frame's cost, but its uploads are
    // counted (each atlas at most once).
    renderer.Draw(list, 0, 0, kWidth, kHeight);
    glFinish();
    state.counters["first_uploads"] = renderer.lastFrame().textureUploads;
    state.counters["first_upload_kb"] = static_cast<double>(renderer.lastFrame().uploadedBytes) / 1024.0;
    state.counters["glyph_atlas_kb"] =
        static_cast<double>(renderer.lastFrame().glyphAtlasWidth) * renderer.lastFrame().glyphAtlasHeight / 1024.0;
    Clock::duration draw{}, finish{};
    for (auto _ : state) {
        const auto start = Clock::now();
        renderer.Draw(list, 0, 0, kWidth, kHeight);
        const auto drawn = Clock::now();
        glFinish();
        const auto done = Clock::now();
        draw += drawn - start;
        finish += done - drawn;
    }
    const auto perFrame = [&state](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::micro>(d).count() / state.iterations());
    };
    state.counters["draw_us"] = perFrame(draw);
    state.counters["finish_us"] = perFrame(finish);
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
    state.counters["widgets"] = static_cast<double>(list.ui.size());
    // Goal: at most 20 draw calls a frame; the atlases uploaded at most once a frame, nothing once warm.
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["uploads"] = renderer.lastFrame().textureUploads;
    if (glGetError() != GL_NO_ERROR) state.SkipWithError("a GL call failed");
    renderer.Release();
}

void BM_GlSubmitMapFrame(benchmark::State& state) {
    Bench::Game game("quizrun-gl-map-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(kWidth, kHeight);
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 2}});
    Submit(state);
}
BENCHMARK(BM_GlSubmitMapFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GlSubmitLevelFrame(benchmark::State& state) {
    Bench::Game game("quizrun-gl-level-bench");
    if (!game.ready) return state.SkipWithError("the game could not be set up");
    Platform::Screen::SetResolution(kWidth, kHeight);
    game.driver.Handle(Json{{"cmd", "load"}, {"scene", "StartSpace"}, {"level", 1}, {"world", 0}});
    game.driver.Handle(Json{{"cmd", "tick"}, {"frames", 60}});
    Submit(state);
}
BENCHMARK(BM_GlSubmitLevelFrame)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!OpenContext()) {
        std::fprintf(stderr, "quizrun_gl_bench: no display can be opened; the GL submission is not measured\n");
        return 0;
    }
    std::fprintf(stderr, "quizrun_gl_bench: %s, %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
