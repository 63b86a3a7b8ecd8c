// The layer check on small source trees: each one a fixture with an include the table allows or
// refuses. A refused include is named by file and line, and the check fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;
    std::vector<std::string> lines;  // standard output
};

Outcome RunCheck(const std::filesystem::path& src) {
    const std::string command =
        std::string(QUIZRUN_PYTHON) + " " + QUIZRUN_CHECK_LAYERS + " '" + src.string() + "' 2>/dev/null";
    Outcome out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    std::string text;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    const int raw = ::pclose(pipe);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.lines.push_back(text.substr(start, end - start));
    return out;
}

struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // path under src/ -> text
    std::vector<std::string> refused;           // the check's report; empty: the tree passes
};

}  // namespace

TEST(CheckLayersTest, RefusesEveryIncludeOutsideTheTableNamingFileAndLine) {
    const std::string adapters = "platform, services, core, ads, analytics, audio, localization";
    const Case cases[] = {
        {"each layer on the ones below, and a header beside its file",
         {{"platform/engine.h", "#pragma once\n"},
          {"platform/services/ad_simulation.h", "#include \"platform/engine.h\"\n"},
          {"core/data_manager.cpp", "#include \"platform/engine.h\"\n#include \"platform/services/ad_simulation.h\"\n"},
          {"ads/ad_manager.cpp", "#include \"analytics/firebase_event.h\"\n#include \"core/data_manager.h\"\n"},
          {"analytics/firebase_event.h", "#include \"ads/ad_manager.h\"\n"},
          {"level/game_controller.cpp", "#include \"audio/music_control.h\"\n#include \"panel.h\"\n"},
          {"level/panel.h", "#pragma once\n"},
          {"scenes/start_space_scene.cpp", "#include \"level/game_controller.h\"\n#include \"menu/slide_page.h\"\n"},
          {"render/renderer.cpp", "#  include \"platform/engine.h\"\n"},
          {"app/main.cpp", "#include \"render/renderer.h\"\n#include \"tools/content_checker.h\"\n#include <vector>\n"}},
         {}},
        {"the engine reaching a stand-in",
         {{"platform/engine.cpp", "#include <vector>\n\n#include \"platform/services/ad_simulation.h\"\n"}},
         {"src/platform/engine.cpp:3: platform includes \"platform/services/ad_simulation.h\" (layer services); "
          "platform may include nothing below it"}},
        {"core reaching an adapter",
         {{"core/data_manager.cpp", "#include \"core/data_manager.h\"\n#include \"analytics/firebase_event.h\"\n"}},
         {"src/core/data_manager.cpp:2: core includes \"analytics/firebase_event.h\" (layer analytics); "
          "core may include platform, services"}},
        {"the level and the menu are siblings, both ways, also through a relative path",
         {{"level/animation_callback.cpp", "#include \"menu/world_info.h\"\n"},
          {"menu/world_info.cpp", "#include \"../level/game_controller.h\"\n"}},
         {"src/level/animation_callback.cpp:1: level includes \"menu/world_info.h\" (layer menu); level may include " + adapters,
          "src/menu/world_info.cpp:1: menu includes \"../level/game_controller.h\" (layer level); menu may include " + adapters}},
        {"the renderer on the platform only, and only the app on the renderer",
         {{"render/renderer.cpp", "#include \"platform/engine.h\"\n#include \"core/data_manager.h\"\n"},
          {"scenes/main_menu_scene.cpp", "#include \"render/renderer.h\"\n"}},
         {"src/render/renderer.cpp:2: render includes \"core/data_manager.h\" (layer core); render may include platform",
          "src/scenes/main_menu_scene.cpp:1: scenes includes \"render/renderer.h\" (layer render); scenes may include " +
              adapters + ", level, menu"}},
        {"a folder the table does not know",
         {{"widgets/slider.h", "#pragma once\n"}, {"level/hud.cpp", "#include \"widgets/slider.h\"\n"}},
         {"src/level/hud.cpp:1: level includes \"widgets/slider.h\" (a file outside the layers); level may include " + adapters,
          "src/widgets/slider.h:1: widgets is no layer; add it to the table in scripts/check-layers"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        for (const auto& [path, text] : c.files) {
            std::filesystem::create_directories((dir.path / "src" / path).parent_path());
            WriteFile(dir.path / "src" / path, text);
        }
        const Outcome out = RunCheck(dir.path / "src");
        EXPECT_EQ(out.status, c.refused.empty() ? 0 : 1);
        EXPECT_EQ(out.lines, c.refused);
    }
}
