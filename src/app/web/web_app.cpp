#include "app/web/web_app.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/desktop/openal_output.h"
#include "app/driver.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/query_options.h"
#include "app/web/local_storage.h"
#include "app/web/web_canvas.h"
#include "app/overlay/overlay_query.h"
#include "app/web/web_input.h"
#include "platform/engine.h"
#include "platform/frame_clock.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/web_pref_store.h"
#include "render/draw_list_builder.h"
#include "render/gles/gles_renderer.h"
#include "render/png_writer.h"

// The page's side of the sound (quizrun_library.js).
extern "C" void quizrun_sound_watch(void (*onState)(int code));
extern "C" void quizrun_sound_hold(int hold);

namespace App {
namespace {

EM_JS(char*, quizrun_query_string, (), {
    var text = String(location.search || "");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

EM_JS(char*, quizrun_navigator_language, (), {
    var text = String((navigator.languages && navigator.languages[0]) || navigator.language || "");
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// The page shows why the game cannot run, in place of the game.
EM_JS(void, quizrun_show_failure, (const char* reason), {
    if (Module.quizrunFailure) Module.quizrunFailure(UTF8ToString(reason));
});

EM_JS(void, quizrun_hide_loading, (), {
    if (Module.quizrunLoaded) Module.quizrunLoaded();
});

std::string Taken(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned n = (a << 16) | (b << 8) | c;
        out.push_back(digits[(n >> 18) & 63]);
        out.push_back(digits[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? digits[n & 63] : '=');
    }
    return out;
}

struct Frontend {
    GLFWwindow* window = nullptr;
    WebCanvas canvas;
    WebInput input;
    Render::GlesRenderer renderer;
    Render::DrawList list;
    OpenAlOutput sound;
    Platform::FrameClock clock;
    Driver driver;
    bool hidden = false;
    bool drawnOnce = false;
    bool steppedOnce = false;

    void FollowPlayArea() {
        const WebCanvas::PlayArea a = canvas.Area();
        if (a.width > 0 && a.height > 0 && (a.width != Platform::Screen::width || a.height != Platform::Screen::height))
            Platform::Screen::SetResolution(a.width, a.height);
    }

    void Draw() {
        canvas.Fit();
        FollowPlayArea();
        const WebCanvas::PlayArea a = canvas.Area();
        Render::DrawListBuilder::Build(list, Render::FrameState::Capture());
        input.overlay().Append(list);
        renderer.Draw(list, a.x, a.y, canvas.width(), canvas.height());
    }

    Json Screenshot(const Json& c) {
        const bool toFile = c.contains("file");
        if (toFile && (!c["file"].is_string() || c["file"].get<std::string>().empty()))
            return Json{{"ok", false}, {"error", "file must be a path"}};
        const std::string path = toFile ? c["file"].get<std::string>() : "/tmp/quizrun-screenshot.png";
        Draw();
        const WebCanvas::PlayArea a = canvas.Area();
        const auto rgb = renderer.ReadRgb(a.x, a.y, a.width, a.height);
        if (!Render::PngWriter::WriteRgb(path, a.width, a.height, rgb))
            return Json{{"ok", false}, {"error", "cannot write " + path}};
        if (toFile)
            return Json{{"ok", true}, {"file", path}, {"width", a.width}, {"height", a.height},
                        {"frame", Platform::Time::frameCount}};
        std::ifstream in(path, std::ios::binary);
        const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        return Json{{"ok", true}, {"width", a.width}, {"height", a.height}, {"png", Base64(png)}};
    }

    // One animation frame: the game's fixed steps for the real time that passed, then the picture.
    void Frame() {
        if (hidden) return;
        int steps = clock.Advance(emscripten_get_now() / 1000.0);
        if (!steppedOnce) steps = std::max(steps, 1);  // the first picture shows a started scene
        for (int i = 0; i < steps; ++i) {
            input.BeforeFrame();
            Platform::Engine::Tick(clock.step());
            steppedOnce = true;
        }
        Draw();
        if (!drawnOnce) {
            drawnOnce = true;
            quizrun_hide_loading();
            Platform::Log::Info("first frame drawn: " + Platform::SceneManager::ActiveSceneName());
        }
    }
};

Frontend* front = nullptr;

void OnSoundState(int code) {
    static const char* const names[] = {"suspended", "running", "closed", "interrupted"};
    Platform::Log::Info(std::string("sound: ") + names[code >= 0 && code < 4 ? code : 3]);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (!front || front->hidden == static_cast<bool>(e->hidden)) return EM_FALSE;
    front->hidden = e->hidden;
    if (front->hidden) {
        front->clock.Pause();  // nothing is owed for the time away
        front->sound.Pause();
        quizrun_sound_hold(1);
    } else {
        quizrun_sound_hold(0);
        front->sound.Resume();
    }
    return EM_FALSE;
}

bool Fail(const std::string& reason) {
    Platform::Log::Error(reason);
    quizrun_show_failure(reason.c_str());
    return false;
}

bool Start() {
    Options options;
    options.assets = "/assets";
    options.font = "/fonts/game.otf";  // the subset made for the game's texts: one face
    const std::vector<std::string> ignored = QueryOptions::Apply(Taken(quizrun_query_string()), options);
    if (options.lang.empty()) options.lang = Taken(quizrun_navigator_language());

    front = new Frontend();
    glfwSetErrorCallback([](int, const char*) {});
    if (!glfwInit()) return Fail("webgl: the page cannot open its canvas");
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    front->window = glfwCreateWindow(540, 960, "quizrun", nullptr, nullptr);
    if (!front->window) return Fail("webgl: this browser gives the page no WebGL");
    glfwMakeContextCurrent(front->window);
    front->canvas.Fit();
    Platform::Screen::deviceScale = static_cast<float>(emscripten_get_device_pixel_ratio());
    front->FollowPlayArea();
    if (!front->renderer.Init()) return Fail("webgl: the game's shaders do not run here");

    auto store = std::make_unique<Platform::WebPrefStore>(std::make_unique<LocalStorage>());
    if (!GameSetup::Configure(options, std::move(store))) return Fail("the game cannot start (see the console)");
    Platform::Log::Info(std::string("preference store: localStorage ") + Platform::WebPrefStore::kKey);
    for (const std::string& line : ignored) Platform::Log::Error(line);

    front->input.Attach(front->canvas);
    front->driver.AddCommand("screenshot", [](const Json& c) { return front->Screenshot(c); });
    front->driver.AddCommand("overlay", &OverlayQuery::Answer);
    front->driver.SetBeforeFrame([] { front->input.BeforeFrame(); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    if (front->sound.Open()) quizrun_sound_watch(&OnSoundState);
    GameSetup::Boot();
    emscripten_set_main_loop([] { front->Frame(); }, 0, EM_FALSE);
    return true;
}

}  // namespace

int WebApp::Run() { return Start() ? 0 : 1; }

std::string WebApp::Drive(const std::string& line) {
    if (!front || !front->steppedOnce) return R"({"ok":false,"error":"the game has not started yet"})";
    return front->driver.HandleLine(line);
}

}  // namespace App
