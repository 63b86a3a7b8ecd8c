#include "app/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/automation/driver.h"
#include "app/front_end/frame_loop.h"
#include "app/front_end/front_end_input.h"
#include "app/front_end/output/frame_painter.h"
#include "app/front_end/output/openal_output.h"
#include "app/front_end/overlay/overlay_query.h"
#include "app/startup/game_setup.h"
#include "app/startup/options.h"
#include "app/startup/query_options.h"
#include "app/web/later_files.h"
#include "app/web/local_storage.h"
#include "app/web/web_canvas.h"
#include "app/web/web_haptics.h"
#include "app/web/web_input.h"
#include "localization/i18n.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/web_pref_store.h"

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

// A phone (a touch screen as the main pointer) held sideways: the 9:16 play area would be a strip.
EM_JS(int, quizrun_phone_sideways, (), {
    if (!window.matchMedia) return 0;
    Module.quizrunCoarse = Module.quizrunCoarse || matchMedia("(pointer: coarse)");
    return Module.quizrunCoarse.matches && innerWidth > innerHeight ? 1 : 0;
});

// The page's notice over the game, asking to turn the phone upright; shown or hidden.
EM_JS(void, quizrun_turn_notice, (int show, const char* text), {
    if (Module.quizrunTurn) Module.quizrunTurn(!!show, UTF8ToString(text));
});

// The page's title and language follow the game's.
EM_JS(void, quizrun_page_language, (const char* title, const char* lang), {
    if (Module.quizrunLanguage) Module.quizrunLanguage(UTF8ToString(title), UTF8ToString(lang));
});

EM_JS(void, quizrun_hide_loading, (), {
    if (Module.quizrunLoaded) Module.quizrunLoaded();
});

std::string Taken(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

void OnSoundState(int code) {
    static const char* const names[] = {"suspended", "running", "closed", "interrupted"};
    Platform::Log::Info(std::string("sound: ") + names[code >= 0 && code < 4 ? code : 3]);
}

struct Frontend {
    WebCanvas canvas;
    FrontEndInput input;
    WebInput pageInput{input};
    FramePainter painter;
    OpenAlOutput sound;
    FrameLoop loop{input};
    Driver driver = Driver::ForPage();
    // No game frame runs while the tab is hidden or the phone is held sideways (as a phone's own
    // game would wait): the sound holds, and nothing is owed for the time away.
    bool hidden = false;
    bool sideways = false;
    bool drawnOnce = false;
    bool soundOpened = false;

    // The sound device opens in the frame after the first (it costs tens of milliseconds, and no sound
    // plays before the player's first gesture anyway).
    void OpenSound() {
        soundOpened = true;
        sound.LetClipsComeLater();  // the page fetches the sounds after the first frame
        if (sound.Open()) quizrun_sound_watch(&OnSoundState);
    }

    void Hold(bool hiddenNow, bool sidewaysNow) {
        const bool before = hidden || sideways;
        hidden = hiddenNow;
        sideways = sidewaysNow;
        const bool after = hidden || sideways;
        if (after && !before) {
            loop.Pause();
            sound.Pause();
            quizrun_sound_hold(1);
        } else if (!after && before) {
            quizrun_sound_hold(0);
            sound.Resume();
        }
    }

    void FollowOrientation() {
        const bool turned = quizrun_phone_sideways() != 0;
        if (turned == sideways) return;
        Hold(hidden, turned);
        const std::string notice = I18N::GetInst()->GetValue("page.turnPhone").value_or("Turn your phone upright to play");
        quizrun_turn_notice(turned ? 1 : 0, notice.c_str());
        Platform::Log::Info(turned ? "phone held sideways: the game waits" : "phone upright: the game goes on");
    }

    void Draw() {
        canvas.Fit();
        painter.Draw(canvas.width(), canvas.height(), input.overlay());
    }

    // One animation frame: the game's fixed steps for the real time that passed, then the picture.
    void Frame() {
        FollowOrientation();
        LaterFiles::TakeWholeFont();
        if (drawnOnce && !soundOpened) OpenSound();
        if (hidden || sideways || !loop.Advance(emscripten_get_now() / 1000.0)) return;
        Draw();
        if (!drawnOnce) {
            drawnOnce = true;
            quizrun_hide_loading();
            Platform::Log::Info("first frame drawn: " + Platform::SceneManager::ActiveSceneName());
        }
    }
};

Frontend* front = nullptr;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (front) front->Hold(e->hidden, front->sideways);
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
    options.font = LaterFiles::kFirstFont;  // subsets made for the game's texts: one face
    const std::vector<std::string> ignored = QueryOptions::Apply(Taken(quizrun_query_string()), options);
    if (options.lang.empty()) options.lang = Taken(quizrun_navigator_language());

    front = new Frontend();
    // The canvas takes its size in device pixels before its WebGL 1 context, so that the browser makes
    // one drawing buffer, not a first one to throw away. Depth for the room; no multisampling; WebGL 1 alone.
    front->canvas.Fit();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.antialias = EM_FALSE;
    attributes.stencil = EM_TRUE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_FALSE;  // the renderer needs none, and asking each costs time
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(WebCanvas::kSelector, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
        return Fail("webgl: this browser gives the page no WebGL");
    front->canvas.Area().SetScreen();
    if (!front->painter.Init()) return Fail("webgl: the game's shaders do not run here");

    auto store = std::make_unique<Platform::WebPrefStore>(std::make_unique<LocalStorage>());
    if (!GameSetup::Configure(options, std::move(store))) return Fail("the game cannot start (see the console)");
    Platform::Log::Info(std::string("preference store: localStorage ") + Platform::WebPrefStore::kKey);
    const I18N* table = I18N::GetInst();
    const bool chinese = table->language() == "ChineseSimplified";
    quizrun_page_language(table->GetValue("menu.title").value_or("Quiz Run").c_str(), chinese ? "zh-CN" : "en");
    for (const std::string& line : ignored) Platform::Log::Error(line);

    front->pageInput.Attach(front->canvas);
    front->driver.AddCommand("screenshot", [](const Json& c) {
        front->canvas.Fit();
        return front->painter.Screenshot(c, front->canvas.width(), front->canvas.height(), front->input.overlay(), true);
    });
    front->driver.AddCommand("overlay", &OverlayQuery::Answer);
    front->driver.SetBeforeFrame([] { front->input.BeforeFrame(); });
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    Platform::SceneManager::SetLoadGate(&LaterFiles::SceneReady);
    App::Web::InstallHaptics();
    GameSetup::Boot();
    emscripten_set_main_loop([] { front->Frame(); }, 0, EM_FALSE);
    return true;
}

}  // namespace

int WebApp::Run() { return Start() ? 0 : 1; }

std::string WebApp::Drive(const std::string& line) {
    if (!front || !front->loop.stepped()) return R"({"ok":false,"error":"the game has not started yet"})";
    return front->driver.HandleLine(line);
}

}  // namespace App
