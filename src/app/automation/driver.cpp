#include "app/automation/driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <exception>
#include <optional>

#include "ads/ad_manager.h"
#include "analytics/firebase_event.h"
#include "audio/music_control.h"
#include "app/automation/level_probe.h"
#include "app/automation/object_query.h"
#include "core/data_manager.h"
#include "menu/main_menu_ui_manager.h"
#include "menu/slide_page.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/audio_source.h"
#include "platform/services/ad_simulation.h"
#include "platform/services/firebase_analytics.h"
#include "platform/services/firebase_app.h"
#include "platform/time.h"
#include "scenes/start_space_scene.h"

namespace App {
namespace {

Json Ok() { return Json{{"ok", true}}; }
Json Fail(const std::string& error) { return Json{{"ok", false}, {"error", error}}; }

// A command argument that is absent takes its default; one of the wrong type is an error.
bool ReadInt(const Json& c, const char* key, int64_t fallback, int64_t& out, std::string& error) {
    if (!c.contains(key)) {
        out = fallback;
        return true;
    }
    const Json& v = c[key];
    if (v.is_number_integer()) {
        out = v.get<int64_t>();
        return true;
    }
    if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() && std::abs(v.get<double>()) < 1e15) {
        out = static_cast<int64_t>(v.get<double>());
        return true;
    }
    error = std::string(key) + " must be an integer";
    return false;
}

bool ReadNumber(const Json& c, const char* key, double fallback, double& out, std::string& error) {
    if (!c.contains(key)) {
        out = fallback;
        return true;
    }
    if (!c[key].is_number()) {
        error = std::string(key) + " must be a number";
        return false;
    }
    out = c[key].get<double>();
    if (!std::isfinite(out)) {
        error = std::string(key) + " must be finite";
        return false;
    }
    return true;
}

// Screen pixels may lie off the screen, but not so far that a float holding them, or the steps of a
// stroke between two of them, overflows.
constexpr double kMaxPixels = 1e9;

bool ReadPixels(const Json& c, const char* key, double fallback, double& out, std::string& error) {
    if (!ReadNumber(c, key, fallback, out, error)) return false;
    if (std::abs(out) > kMaxPixels) {
        error = std::string(key) + " is out of range";
        return false;
    }
    return true;
}

bool ReadPoint(const Json& c, const char* key, float& x, float& y, std::string& error) {
    if (!c.contains(key) || !c[key].is_array() || c[key].size() != 2 || !c[key][0].is_number() ||
        !c[key][1].is_number()) {
        error = std::string(key) + " must be [x, y]";
        return false;
    }
    const double px = c[key][0].get<double>(), py = c[key][1].get<double>();
    if (std::abs(px) > kMaxPixels || std::abs(py) > kMaxPixels) {
        error = std::string(key) + " is out of range";
        return false;
    }
    x = static_cast<float>(px);
    y = static_cast<float>(py);
    return true;
}

// Numbers compare with a small tolerance (positions and colours are floats); everything else exactly,
// whole numbers too (a relative tolerance would take frame 20001 for 20000).
bool Matches(const Json& expected, const Json& actual) {
    if (expected.is_number_integer() && actual.is_number_integer()) return expected == actual;
    if (expected.is_number() && actual.is_number())
        return std::abs(expected.get<double>() - actual.get<double>()) <= 1e-4 * std::max(1.0, std::abs(expected.get<double>()));
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (size_t i = 0; i < expected.size(); ++i)
            if (!Matches(expected[i], actual[i])) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        if (expected.size() != actual.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!actual.contains(it.key()) || !Matches(it.value(), actual[it.key()])) return false;
        return true;
    }
    return expected == actual;
}

// The deepest nesting of arrays and objects in `line`, brackets inside strings not counted; stops
// looking once it passes `limit`. Run before parsing, so a line that would nest without bound never
// becomes a document.
int NestingDepth(const std::string& line, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char ch : line) {
        if (inString) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// A value as it appears in an error message: its JSON text, cut after a few hundred bytes (at a
// character boundary) so that a large value gives a short answer.
std::string Excerpt(const Json& value) {
    constexpr size_t kMaxExcerpt = 200;
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= kMaxExcerpt) return text;
    const size_t whole = text.size();
    size_t cut = kMaxExcerpt;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "... (" + std::to_string(whole) + " bytes)";
}

// The `menu` block of the state answer: the world pager's input gate. Null outside the menu scene.
Json MenuState() {
    if (Platform::SceneManager::ActiveSceneName() != "MainMenu") return nullptr;
    Platform::GameObject* canvas = Platform::GameObject::Find("Canvas");
    const MainMenuUIManager* ui = canvas ? canvas->GetComponent<MainMenuUIManager>() : nullptr;
    if (!ui || !ui->slidePage) return nullptr;
    return Json{{"controlSwitch", ui->slidePage->controlSwitch}};
}

}  // namespace

std::string Driver::HandleLine(const std::string& line, bool* failed) {
    Json answer;
    if (line.size() > kMaxLineBytes) {
        answer = Fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    } else if (NestingDepth(line, kMaxDepth) > kMaxDepth) {
        answer = Fail("the line is nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } else {
        // Parsed without exceptions: a line that is not JSON is common (a fuzzer's, a typo), and a throw
        // costs far more than the parse. As a string_view: one parser instance (see platform/json.h).
        const Json command = Json::parse(std::string_view(line), nullptr, false);
        answer = command.is_discarded() ? Fail("not a JSON line") : Handle(command);
    }
    if (failed) *failed = !answer.is_object() || answer.value("ok", false) != true;
    // Answers carry text from outside the driver (stored keys of an edited store, log lines): a byte
    // that is not UTF-8 becomes U+FFFD instead of failing the whole answer.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json Driver::Handle(const Json& command) {
    if (!command.is_object()) return Fail("a command is a JSON object");
    if (!command.contains("cmd") || !command["cmd"].is_string()) return Fail("missing \"cmd\"");
    const std::string cmd = command["cmd"].get<std::string>();
    try {
        if (auto it = extra.find(cmd); it != extra.end()) return it->second(command);
        if (cmd == "tick") return Tick(command);
        if (cmd == "find") return Find(command);
        if (cmd == "swipe") return Swipe(command);
        if (cmd == "state") {
            Json answer = Ok();
            answer.update(State());
            return answer;
        }
        if (cmd == "events") return Events();
        if (cmd == "logs") return Logs();
        if (cmd == "sounds") return Sounds();
        if (cmd == "prefs") return Prefs(command);
        if (cmd == "load") return Load(command);
        if (cmd == "screenshot") return Fail("screenshot needs the desktop or web front-end");
        if (auto it = more.find(cmd); it != more.end()) return it->second(*this, command);
    } catch (const std::exception& e) {
        return Fail(cmd + ": " + e.what());
    }
    return Fail("unknown command \"" + cmd + "\"");
}

Driver::Driver(double frameSeconds) : dt(frameSeconds) {
    more = {{"wait", &Driver::Wait},
            {"scene", [](Driver&, const Json&) { return Json{{"ok", true}, {"name", Platform::SceneManager::ActiveSceneName()}}; }},
            {"click", &Driver::Click},
            {"pointer", &Driver::Pointer},
            {"drag", &Driver::Drag},
            {"expect", &Driver::Expect},
            {"music", [](Driver& d, const Json&) { return d.Music(); }},
            {"firebase", &Driver::Firebase},
            {"ads", &Driver::Ads},
            {"project", &Driver::Project},
            {"quit",
             [](Driver& d, const Json&) {
                 d.quit = true;
                 return Ok();
             }}};
}

Driver Driver::ForPage(double frameSeconds) { return Driver(PageOnly{}, frameSeconds); }

void Driver::Step() {
    if (beforeFrame) beforeFrame();
    Platform::Engine::Tick(dt);
}

namespace {

// Reads one line of `input` into `line`, keeping at most one byte past the driver's line limit (the
// driver refuses the line by its length; the rest of it is read and dropped, never held in memory).
bool ReadLine(std::istream& input, std::string& line) {
    line.clear();
    std::streambuf* in = input.rdbuf();
    bool any = false;
    for (;;) {
        const int ch = in->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            input.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (ch == '\n') return true;
        if (line.size() <= Driver::kMaxLineBytes) line.push_back(static_cast<char>(ch));
    }
}

}  // namespace

bool Driver::Run(std::istream& input, const std::function<void()>& afterEach) {
    bool anyFailed = false;
    std::string line;
    while (!quit && ReadLine(input, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        bool failed = false;
        const std::string answer = HandleLine(line, &failed);
        anyFailed = anyFailed || failed;
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (afterEach) afterEach();
    }
    return anyFailed;
}

Json Driver::Project(const Json& c) {
    std::string error;
    Platform::GameObject* object = ObjectQuery::Resolve(c, error);
    if (!error.empty()) return Fail(error);
    if (!object) return Fail("no object there");
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) return Fail("the scene has no camera");
    glm::vec3 local(0.0f);
    if (c.contains("local")) {
        const Json& l = c["local"];
        if (!l.is_array() || l.size() != 3) return Fail("local must be [x, y, z]");
        for (size_t i = 0; i < 3; ++i) {
            if (!l[i].is_number() || !std::isfinite(l[i].get<double>()) || std::abs(l[i].get<double>()) > kMaxPixels)
                return Fail("local must hold three finite numbers");
            local[static_cast<int>(i)] = l[i].get<float>();
        }
    }
    const glm::vec3 world = glm::vec3(object->transform()->localToWorldMatrix() * glm::vec4(local, 1.0f));
    if (!camera->InFront(world)) return Fail("the point is behind the camera");
    const glm::vec2 p = camera->Project(world);
    return Json{{"ok", true}, {"screen", {p.x, p.y}}};
}

Json Driver::Tick(const Json& c) {
    int64_t frames = 0;
    std::string error;
    if (c.contains("until")) {
        if (c.contains("frames")) return Fail("give frames or until with max, not both");
        if (!c.contains("max")) return Fail("max is required with until");
        if (!ReadInt(c, "max", 0, frames, error)) return Fail(error);
        if (frames < 1 || frames > frameLimit) return Fail("max must be 1 to " + std::to_string(frameLimit));
        return RunUntil(c["until"], frames);
    }
    if (!ReadInt(c, "frames", 1, frames, error)) return Fail(error);
    if (frames < 1 || frames > frameLimit) return Fail("frames must be 1 to " + std::to_string(frameLimit));
    for (int64_t i = 0; i < frames; ++i) Step();
    return Json{{"ok", true}, {"frame", Platform::Time::frameCount}};
}

Json Driver::Wait(const Json& c) {
    double seconds = 0;
    std::string error;
    if (!c.contains("seconds")) return Fail("seconds is required");
    if (!ReadNumber(c, "seconds", 0, seconds, error)) return Fail(error);
    if (seconds < 0 || seconds / dt > static_cast<double>(frameLimit)) return Fail("seconds out of range");
    // Whole frames until the real time has passed (within rounding).
    const auto frames = static_cast<int64_t>(std::ceil(seconds / dt - 1e-9));
    // With until, the seconds are the longest wait.
    if (c.contains("until")) return RunUntil(c["until"], frames);
    for (int64_t i = 0; i < frames; ++i) Step();
    return Json{{"ok", true}, {"frame", Platform::Time::frameCount}};
}

Json Driver::Find(const Json& c) {
    std::string error;
    Platform::GameObject* object = ObjectQuery::Resolve(c, error);
    if (!error.empty()) return Fail(error);
    Json answer = Ok();
    answer.update(ObjectQuery::Describe(object));
    return answer;
}

Json Driver::Click(const Json& c) {
    std::string error;
    Platform::GameObject* object = ObjectQuery::Resolve(c, error);
    if (!error.empty()) return Fail(error);
    if (!object) return Fail("no such object");
    if (auto showing = Platform::Services::AdSimulation::Showing())
        return Fail("a full-screen " + std::string(Platform::Services::AdSimulation::KindName(*showing)) +
                    " advertisement is showing");
    if (!object->activeInHierarchy()) return Fail(object->transform()->Path() + " is not active");
    const Json description = ObjectQuery::Describe(object);
    if (description.contains("interactable") && !description["interactable"].get<bool>())
        return Fail(object->transform()->Path() + " is not interactable");
    Platform::Input::QueueClick(object);
    return Ok();
}

Json Driver::Pointer(const Json& c) {
    if (!c.contains("action") || !c["action"].is_string()) return Fail("action must be down, move or up");
    const std::string action = c["action"].get<std::string>();
    double x = 0, y = 0;
    std::string error;
    const glm::vec2 current = Platform::Input::mousePosition();
    if (!ReadPixels(c, "x", current.x, x, error) || !ReadPixels(c, "y", current.y, y, error)) return Fail(error);
    if (action == "down") pointerDown = true;
    else if (action == "up") pointerDown = false;
    else if (action != "move") return Fail("action must be down, move or up");
    Platform::Input::SetPointer(pointerDown, {static_cast<float>(x), static_cast<float>(y)});
    return Ok();
}

int64_t Driver::StrokeFrameLimit() const {
    // A stroke runs a frame for the press and one for the release around its moves.
    return std::min<int64_t>(10000, frameLimit - 2);
}

void Driver::Stroke(float fromX, float fromY, float toX, float toY, int frames) {
    Platform::Input::SetPointer(true, {fromX, fromY});
    Step();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Platform::Input::SetPointer(true, {fromX + (toX - fromX) * t, fromY + (toY - fromY) * t});
        Step();
    }
    Platform::Input::SetPointer(false, {toX, toY});
    Step();
    pointerDown = false;
}

Json Driver::Swipe(const Json& c) {
    if (!c.contains("dir") || !c["dir"].is_string()) return Fail("dir must be up, down, left or right");
    const std::string dir = c["dir"].get<std::string>();
    double pixels = 0;
    int64_t frames = 0;
    std::string error;
    if (!ReadPixels(c, "pixels", 100, pixels, error) || !ReadInt(c, "frames", 6, frames, error)) return Fail(error);
    if (frames < 1 || frames > StrokeFrameLimit()) return Fail("frames must be 1 to " + std::to_string(StrokeFrameLimit()));
    float dx = 0, dy = 0;
    if (dir == "up") dy = 1;
    else if (dir == "down") dy = -1;
    else if (dir == "right") dx = 1;
    else if (dir == "left") dx = -1;
    else return Fail("dir must be up, down, left or right");
    const float cx = static_cast<float>(Platform::Screen::width) / 2.0f;
    const float cy = static_cast<float>(Platform::Screen::height) / 2.0f;
    const auto p = static_cast<float>(pixels);
    Stroke(cx, cy, cx + dx * p, cy + dy * p, static_cast<int>(frames));
    return Json{{"ok", true}, {"frame", Platform::Time::frameCount}};
}

Json Driver::Drag(const Json& c) {
    float fx, fy, tx, ty;
    int64_t frames = 0;
    std::string error;
    if (!ReadPoint(c, "from", fx, fy, error) || !ReadPoint(c, "to", tx, ty, error)) return Fail(error);
    if (!ReadInt(c, "frames", 10, frames, error)) return Fail(error);
    if (frames < 1 || frames > StrokeFrameLimit()) return Fail("frames must be 1 to " + std::to_string(StrokeFrameLimit()));
    Stroke(fx, fy, tx, ty, static_cast<int>(frames));
    return Json{{"ok", true}, {"frame", Platform::Time::frameCount}};
}

// What a selector or a state path names now: the value, and how to name it in a message. `expect`
// and the waits of `tick` and `wait` read it alike.
bool Driver::Observe(const Json& c, Observed& out, std::string& error) {
    if (c.contains("state")) {
        if (!c["state"].is_string()) {
            error = "state must be a dotted path";
            return false;
        }
        out.what = c["state"].get<std::string>();
        out.value = State();
        size_t start = 0;
        while (true) {
            const size_t dot = out.what.find('.', start);
            const std::string key = out.what.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (!out.value.is_object() || !out.value.contains(key)) {
                out.value = nullptr;
                break;
            }
            out.value = Json(out.value[key]);
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        return true;
    }
    if (ObjectQuery::HasSelector(c)) {
        if (!c.contains("field") || !c["field"].is_string()) {
            error = "field is required with a selector";
            return false;
        }
        Platform::GameObject* object = ObjectQuery::Resolve(c, error);
        if (!error.empty()) return false;
        const std::string field = c["field"].get<std::string>();
        const Json description = ObjectQuery::Describe(object);
        out.what = Excerpt(c.contains("path") ? c["path"] : c["name"]) + "." + field;
        out.value = description.contains(field) ? description[field] : Json();
        return true;
    }
    error = "give a state path or a selector with a field";
    return false;
}

Json Driver::Expect(const Json& c) {
    if (!c.contains("equals")) return Fail("equals is required");
    const Json& expected = c["equals"];
    Observed seen;
    std::string error;
    if (c.contains("events") && !c.contains("state") && !ObjectQuery::HasSelector(c)) {
        // The analytics events since the last `events` answer (taken, like that command).
        seen.what = "events";
        seen.value = Events()["events"];
    } else if (!Observe(c, seen, error)) {
        return Fail(c.contains("events") ? error : error + ", or events");
    }
    if (Matches(expected, seen.value)) return Ok();
    return Fail("expected " + seen.what + " = " + Excerpt(expected) + ", got " + Excerpt(seen.value));
}

Json Driver::RunUntil(const Json& until, int64_t maxFrames) {
    if (!until.is_object()) return Fail("until must be an object with a selector and field, or state, and equals");
    if (!until.contains("equals")) return Fail("until needs equals");
    const Json& expected = until["equals"];
    Observed seen;
    std::string error;
    // Checked before each frame and once after the last: a value that already holds costs no frame.
    for (int64_t frames = 0;; ++frames) {
        if (!Observe(until, seen, error)) return Fail("until: " + error);
        if (Matches(expected, seen.value)) return Json{{"ok", true}, {"frames", frames}};
        if (frames == maxFrames) break;
        Step();
    }
    return Fail("expected " + seen.what + " = " + Excerpt(expected) + " within " + std::to_string(maxFrames) +
                " frames, last seen " + Excerpt(seen.value));
}

Json Driver::State() const {
    Json state;
    state["scene"] = Platform::SceneManager::ActiveSceneName();
    state["timeScale"] = Platform::Time::timeScale;
    state["frame"] = Platform::Time::frameCount;
    if (auto showing = Platform::Services::AdSimulation::Showing())
        state["adShowing"] = Platform::Services::AdSimulation::KindName(*showing);
    const DataManager* dm = DataManager::Instance();
    state["data"] = Json{{"pageID", dm->pageID},     {"lastLevel", dm->lastLevel}, {"change", dm->change},
                         {"level", dm->level},       {"world", dm->world},         {"silverSum", dm->silverSum},
                         {"goldSum", dm->goldSum},   {"worldUnlocking", dm->worldUnlocking},
                         {"heart", dm->heart},       {"newLock", dm->newLock},     {"noMute", dm->noMute}};
    Json prefs = Json::object();
    for (const auto& [key, value] : Platform::PlayerPrefs::All()) prefs[key] = value;
    state["prefs"] = prefs;
    if (Json level = LevelProbe::Describe(); !level.is_null()) state["level"] = level;
    if (Json menu = MenuState(); !menu.is_null()) state["menu"] = menu;
    return state;
}

Json Driver::Events() {
    Json list = Json::array();
    for (const auto& e : Platform::Services::FirebaseAnalytics::TakeEvents()) {
        Json item{{"name", e.name}};
        if (e.param) item["param"] = *e.param;
        if (e.value) item["value"] = *e.value;
        list.push_back(item);
    }
    return Json{{"ok", true}, {"events", list}};
}

Json Driver::Logs() {
    Json list = Json::array();
    for (const auto& line : Platform::Log::TakeCaptured())
        list.push_back(Json{{"level", line.level == Platform::LogLevel::Error ? "error" : "info"}, {"text", line.text}});
    return Json{{"ok", true}, {"logs", list}};
}

Json Driver::Sounds() {
    Json list = Json::array();
    for (const auto& entry : Platform::AudioSource::TakeRecord())
        list.push_back(Json{{"source", entry.label}, {"action", entry.action}});
    return Json{{"ok", true}, {"sounds", list}};
}

Json Driver::Music() {
    Json list = Json::array();
    for (const auto& entry : Platform::AudioSource::TakeRecord(Platform::AudioKind::Music))
        list.push_back(Json{{"source", entry.label}, {"action", entry.action}});
    Json playing = nullptr;
    if (const MusicControl* player = MusicControl::Instance(); player && player->music())
        playing = player->music()->label;
    return Json{{"ok", true}, {"music", list}, {"playing", playing}};
}

Json Driver::Prefs(const Json& c) {
    const bool set = c.contains("set");
    const bool clear = c.contains("clear") && c["clear"] != false;
    if (set == clear) return Fail("give set {key: value} or clear");
    if (clear) {
        Platform::PlayerPrefs::DeleteAll();
    } else {
        if (!c["set"].is_object()) return Fail("set must be an object of integer values");
        for (auto it = c["set"].begin(); it != c["set"].end(); ++it)
            if (!it.value().is_number_integer() ||
                (it.value().is_number_unsigned() ? it.value().get<uint64_t>() > INT32_MAX
                                                 : it.value().get<int64_t>() != it.value().get<int32_t>()))
                return Fail("prefs value of \"" + it.key() + "\" must be a 32-bit integer");
        for (auto it = c["set"].begin(); it != c["set"].end(); ++it)
            Platform::PlayerPrefs::SetInt(it.key(), it.value().get<int32_t>());
    }
    Platform::PlayerPrefs::Commit();
    DataManager::Instance()->ReloadStoredFields();
    return Ok();
}

Json Driver::Firebase(const Json& c) {
    if (!c.contains("status") || !c["status"].is_string()) return Fail("status is required");
    const auto status = Platform::Services::FirebaseApp::ParseStatus(c["status"].get<std::string>());
    if (!status) return Fail("unknown status \"" + c["status"].get<std::string>() + "\"");
    Platform::Services::FirebaseApp::SetNextStatus(*status);
    return Ok();
}

Json Driver::Load(const Json& c) {
    if (!c.contains("scene") || !c["scene"].is_string()) return Fail("scene is required");
    const std::string scene = c["scene"].get<std::string>();
    if (!Platform::SceneManager::IsRegistered(scene)) return Fail("no scene named \"" + scene + "\"");
    int64_t level = 0, world = 0;
    std::string error;
    if (!ReadInt(c, "level", 0, level, error) || !ReadInt(c, "world", 0, world, error)) return Fail(error);
    if (level < 0 || level > INT32_MAX || world < 0 || world > INT32_MAX) return Fail("level and world must be >= 0");
    // A level the content cannot play, or a world it does not have, is refused before anything changes.
    if (scene == "StartSpace")
        if (const std::string problem = Scenes::LevelProblem(static_cast<int32_t>(level)); !problem.empty())
            return Fail(problem);
    if (const size_t worlds = DataManager::Instance()->worldData.size();
        (scene == "StartSpace" || c.contains("world")) && static_cast<uint64_t>(world) >= worlds)
        return Fail("world " + std::to_string(world) + " is not in the world list (" + std::to_string(worlds) + " worlds)");
    // The hub does the hand-over that the other scenes rely on: pass through it once. A hub built at
    // boot has not run its first frame yet (its start duties: ads, the Firebase check): run it first.
    const bool hubBuilt = Platform::SceneManager::HasBeenLoaded("MainMenu");
    const bool hubStarted = hubBuilt && !(Platform::SceneManager::ActiveSceneName() == "MainMenu" && Platform::Time::frameCount == 0);
    if (scene != "MainMenu" && !hubStarted) {
        if (!hubBuilt) Platform::SceneManager::LoadScene("MainMenu");
        Step();
    }
    DataManager* dm = DataManager::Instance();
    dm->level = static_cast<int32_t>(level);
    dm->world = static_cast<int32_t>(world);
    dm->change = 0;
    Platform::SceneManager::LoadScene(scene);
    Step();
    return Json{{"ok", true}, {"scene", Platform::SceneManager::ActiveSceneName()}};
}

Json Driver::Ads(const Json& c) {
    namespace S = Platform::Services;
    // Check every argument before changing anything.
    std::optional<S::AdFill> fill;
    std::optional<S::AdViewer> viewer;
    double latency = S::AdSimulation::latency, length = S::AdSimulation::length;
    std::string error;
    if (c.contains("fill")) {
        if (!c["fill"].is_string() || !(fill = S::AdSimulation::ParseFill(c["fill"].get<std::string>())))
            return Fail("fill must be always or never");
    }
    if (c.contains("viewer")) {
        if (!c["viewer"].is_string() || !(viewer = S::AdSimulation::ParseViewer(c["viewer"].get<std::string>())))
            return Fail("viewer must be watch, close, skip or fail");
    }
    if (!ReadNumber(c, "latency", latency, latency, error) || !ReadNumber(c, "length", length, length, error))
        return Fail(error);
    if (latency < 0 || length < 0 || latency > 3600 || length > 3600) return Fail("latency and length must be 0 to 3600 seconds");
    std::string show;
    if (c.contains("show")) {
        if (!c["show"].is_string() || (c["show"] != "rewarded" && c["show"] != "interstitial"))
            return Fail("show must be rewarded or interstitial");
        show = c["show"].get<std::string>();
        if (S::AdSimulation::Showing()) return Fail("a full-screen advertisement is already showing");
    }
    if (fill) S::AdSimulation::fill = *fill;
    if (viewer) S::AdSimulation::viewer = *viewer;
    S::AdSimulation::latency = latency;
    S::AdSimulation::length = length;
    if (!show.empty()) {
        // A test hook: the callback only reports that it ran.
        auto* ads = Script::AD::AdManager::GetInstance();
        const std::string line = "driver: " + show + " callback ran";
        auto callback = Platform::Callback<>::Free([line] { Platform::Log::Info(line); }, "the driver's show hook");
        if (show == "rewarded") ads->ShowRewardAd(callback);
        else ads->ShowInterstitial(callback);
    }
    Json answer = Ok();
    answer["network"] = Script::AD::AdManager::isGoogleVersion ? "admob" : "pangolin";
    return answer;
}

}  // namespace App
