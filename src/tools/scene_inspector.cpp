#include "tools/scene_inspector.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/data_manager.h"
#include "localization/get_i18n.h"
#include "platform/audio_source.h"
#include "platform/engine.h"
#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/mesh_modifier.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "scenes/scenes.h"
#include "scenes/start_space_scene.h"
#include "tools/record_checker.h"
#include "tools/string_table_checker.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace Tools {
namespace {

std::string Element(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Collects the label keys of every object below `t`, in hierarchy order, each component once.
// A label kept across loads is met again in the next scene under the same path: it counts once. (Not
// by address: the next scene's labels may be built where the last scene's were.)
void CollectKeys(const Platform::Transform* t, const std::string& scene,
                 std::set<std::pair<std::string, std::string>>& seen, std::vector<LabelKey>& out) {
    for (const GetI18N* label : t->gameObject()->GetComponents<GetI18N>())
        if (seen.insert({t->Path(), label->key}).second) out.push_back({scene, t->Path(), label->key});
    for (const Platform::Transform* child : t->Children()) CollectKeys(child, scene, seen, out);
}



std::vector<SceneInspection::TopicText> ReadTopicTexts() {
    std::vector<SceneInspection::TopicText> out;
    std::set<std::string> seen;
    const json levels = json::parse(Platform::Resources::LoadText("Datas/LevelData").value_or(""), nullptr, false);
    if (!levels.is_object() || !levels.contains("levelDataList") || !levels["levelDataList"].is_array()) return out;
    for (const json& level : levels["levelDataList"]) {
        if (!level.is_object() || !level.contains("topicData") || !level["topicData"].is_string()) continue;
        const std::string resource = "Datas/" + level["topicData"].get<std::string>();
        if (!seen.insert(resource).second) continue;
        const json doc = json::parse(Platform::Resources::LoadText(resource).value_or(""), nullptr, false);
        if (!doc.is_object() || !doc.contains("topicDataList") || !doc["topicDataList"].is_array()) continue;
        const std::string file =
            resource + (Platform::Resources::KindOf(resource) == Platform::AssetKind::Text &&
                                fs::is_regular_file(fs::path(Platform::Resources::Root()) / (resource + ".txt"))
                            ? ".txt"
                            : ".json");
        const json& list = doc["topicDataList"];
        for (size_t i = 0; i < list.size(); ++i) {
            const json& topic = list[i];
            if (!topic.is_object()) continue;
            std::string entry = Element("topicDataList", i);
            if (topic.contains("id") && topic["id"].is_number_integer()) entry += " (id " + topic["id"].dump() + ")";
            for (const auto& [member, language] : {std::pair{"topic", "Chinese"}, std::pair{"englishTopic", "English"}}) {
                if (!topic.contains(member) || !topic[member].is_string()) continue;
                std::string text = topic[member].get<std::string>();
                if (text == "[]" || text.empty()) continue;
                for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
                    text.replace(at, 2, "\n");
                out.push_back({file, entry, language, text});
            }
        }
    }
    return out;
}

std::string Units(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Lays `text` out in `label` and reports it when it is taller than the label's rectangle, or (for a
// label that keeps to its line feeds, such as a letter-spaced title) wider. The label's text is put back.
std::optional<std::string> MisfitOf(Platform::Text* label, const std::string& text) {
    const std::string before = label->text();
    const Platform::RectTransform* rt = Platform::RectTransform::Of(label->transform());
    if (rt == nullptr) return std::nullopt;
    const Platform::Rect rect = rt->rect();
    label->SetText(text);
    std::optional<std::string> misfit;
    const float height = label->preferredHeight();
    const size_t lines = label->lines().size();
    if (height > rect.height + 0.5f) {
        misfit = "is " + std::to_string(lines) + (lines == 1 ? " line, " : " lines, ") + Units(height) +
                 " units tall, taller than its " + Units(rect.height) + "-unit rectangle";
    } else {
        bool keepsLines = false;
        for (const auto& c : label->gameObject()->Components())
            if (auto* m = dynamic_cast<const Platform::MeshModifier*>(c.get()); m && m->KeepsLineFeedLines()) keepsLines = true;
        if (keepsLines) {
            // The drawn extent after the effects (letter spacing), ink quads only.
            const auto& stream = label->vertices();
            float left = 0.0f, right = 0.0f;
            bool any = false;
            for (size_t q = 0; q + 6 <= stream.size(); q += 6) {
                const float x0 = stream[q].position.x, x1 = stream[q + 1].position.x;
                if (x1 <= x0) continue;
                left = any ? std::min(left, x0) : x0;
                right = any ? std::max(right, x1) : x1;
                any = true;
            }
            if (any && right - left > rect.width + 0.5f)
                misfit = "is " + Units(right - left) + " units wide with its letter spacing, wider than its " +
                         Units(rect.width) + "-unit rectangle";
        }
    }
    label->SetText(before);
    return misfit;
}

// A topic read at a glance lays out in at most three lines, none under a third of the longest (a word
// or two left alone on a line reads as a line of its own: "yellow:" between two full ones). Lines are
// judged as a player sees them, with the game's font: the fixed metric breaks them elsewhere.
constexpr size_t kMaxTopicLines = 3;

std::optional<std::string> RaggedOf(Platform::Text* label, const std::string& text) {
    const std::string before = label->text();
    label->SetText(text);
    const std::vector<std::string> lines = label->lines();
    std::vector<float> widths;
    for (const std::string& l : lines) {
        label->SetText(l);
        widths.push_back(label->preferredWidth());
    }
    label->SetText(before);
    if (lines.size() > kMaxTopicLines)
        return "lays out in " + std::to_string(lines.size()) + " lines; a topic takes at most " + std::to_string(kMaxTopicLines);
    const float longest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    for (size_t i = 0; i < lines.size() && lines.size() > 1; ++i)
        if (widths[i] < longest / 3)
            return "lays out unevenly: line " + std::to_string(i + 1) + " of " + std::to_string(lines.size()) + ", \"" + lines[i] +
                   "\", is under a third of the longest (break the text elsewhere, or shorten it)";
    return std::nullopt;
}

void InspectObject(const Platform::Transform* t, const std::string& scene, SceneInspection& inspection,
                   std::set<std::string>& seenLabels) {
    Platform::GameObject* object = t->gameObject();
    for (const Platform::Image* image : object->GetComponents<Platform::Image>())
        if (!image->sprite.empty() && !inspection.pictures.count(image->sprite))
            inspection.pictures[image->sprite] = scene + " " + t->Path();
    for (const Platform::AudioSource* source : object->GetComponents<Platform::AudioSource>())
        if (!source->clip.empty() && !inspection.sounds.count(source->clip))
            inspection.sounds[source->clip] = scene + " " + t->Path();
    if (auto* label = object->GetComponent<Platform::Text>(); label && seenLabels.insert(scene + "/" + t->Path()).second) {
        const GetI18N* localized = object->GetComponent<GetI18N>();
        if (localized == nullptr || !localized->isOpenLocalize) {
            // One text whatever the language (a counter, a name): as the scene set it.
            if (!label->text().empty())
                if (auto misfit = MisfitOf(label, label->text()))
                    inspection.problems.push_back({scene, t->Path(), "the label's text " + *misfit});
        } else {
            for (const std::string& table : StringTableChecker::GameTables()) {
                const auto& texts = inspection.tables[table];
                const auto it = texts.find(localized->key);
                const std::string text = it != texts.end() ? it->second : label->text();
                if (text.empty()) continue;
                if (auto misfit = MisfitOf(label, text))
                    inspection.problems.push_back({scene, t->Path(), "the label's text in " + table + " " + *misfit});
            }
        }
    }
    for (const Platform::Transform* child : t->Children()) InspectObject(child, scene, inspection, seenLabels);
}

// The topic line of the level scene, with every topic text the levels play.
void InspectTopics(SceneInspection& inspection) {
    Platform::Text* line = nullptr;
    std::vector<const Platform::Transform*> stack;
    for (Platform::GameObject* root : Platform::Engine::Roots()) stack.push_back(root->transform());
    while (!stack.empty() && line == nullptr) {
        const Platform::Transform* t = stack.back();
        stack.pop_back();
        if (t->gameObject()->name == "txtTopic") line = t->gameObject()->GetComponent<Platform::Text>();
        for (const Platform::Transform* child : t->Children()) stack.push_back(child);
    }
    if (line == nullptr) return;
    for (const auto& topic : inspection.topics) {
        const auto add = [&](const std::string& reason) {
            inspection.problems.push_back({topic.file, topic.entry, "the " + topic.language + " topic " + reason + " (the topic box)"});
        };
        if (auto misfit = MisfitOf(line, topic.text)) add(*misfit);
        if (Platform::Font::Default() != nullptr)
            if (auto ragged = RaggedOf(line, topic.text)) add(*ragged);
    }
}

// The level scene plays DataManager.level: make it one that can be built, if any can.
bool ChoosePlayableLevel(DataManager* data) {
    if (Scenes::LevelProblem(data->level).empty()) return true;
    for (size_t level = 0; level < data->levelDatas.size(); ++level) {
        if (!Scenes::LevelProblem(static_cast<int32_t>(level)).empty()) continue;
        data->level = static_cast<int32_t>(level);
        data->world = level == 0 ? 0 : static_cast<int32_t>((level - 1) / RecordChecker::kLevelsPerWorld);
        return true;
    }
    return false;
}


}  // namespace

std::vector<LabelKey> SceneInspector::ReadScenes(std::vector<ContentProblem>& problems, SceneInspection* inspection) {
    std::vector<LabelKey> keys;
    const std::string unchecked = "not built, so the keys of its labels are not checked: ";
    if (Platform::Engine::liveObjectCount() > 0) {
        problems.push_back({"scenes", "", unchecked + "a game is running in this process"});
        return keys;
    }
    Scenes::RegisterAll();
    DataManager* data = DataManager::Instance();
    const int32_t level = data->level, world = data->world;
    std::set<std::pair<std::string, std::string>> seen;
    // The game's own scenes only: whatever else this process registered (a test's scene whose builder
    // refers to a fixture long gone) is not the game's content.
    for (const std::string scene : Scenes::kSceneNames) {
        if (scene == "StartSpace" && !ChoosePlayableLevel(data)) {
            problems.push_back({scene, "", unchecked + "no level of Datas/LevelData has topics to play"});
            continue;
        }
        Platform::Engine::Boot(scene);
        // A scene that sends the player elsewhere at once has built nothing worth reading.
        if (Platform::SceneManager::HasPendingLoad()) {
            problems.push_back({scene, "", unchecked + "it left for another scene as soon as it was built"});
            continue;
        }
        for (Platform::GameObject* root : Platform::Engine::Roots()) CollectKeys(root->transform(), scene, seen, keys);
        if (inspection == nullptr) continue;
        std::set<std::string> seenLabels;
        for (Platform::GameObject* root : Platform::Engine::Roots())
            InspectObject(root->transform(), scene, *inspection, seenLabels);
        if (scene == "StartSpace") InspectTopics(*inspection);
    }
    data->level = level;
    data->world = world;
    Platform::Engine::Shutdown();
    return keys;
}


std::vector<SceneInspection::TopicText> SceneInspector::TopicTexts() { return ReadTopicTexts(); }

}  // namespace Tools
