#include "app/automation/level_probe.h"

#include "core/data_manager.h"
#include "level/game_controller.h"
#include "level/game_ui_manager.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"

namespace App {

Platform::Json LevelProbe::Describe() {
    using Json = Platform::Json;
    if (Platform::SceneManager::ActiveSceneName() != "StartSpace") return nullptr;
    Platform::GameObject* holder = Platform::GameObject::Find("GameController");
    const GameController* gc = holder ? holder->GetComponent<GameController>() : nullptr;
    if (!gc) return nullptr;
    const auto& topics = DataManager::Instance()->topicDataDic;
    Json entry = nullptr;
    if (gc->topicLevel >= 0 && static_cast<size_t>(gc->topicLevel) < topics.size()) {
        const Common::TopicData& t = topics[static_cast<size_t>(gc->topicLevel)];
        entry = Json{{"id", t.id},         {"englishTopic", t.englishTopic}, {"topic", t.topic},
                     {"result", t.result}, {"color", t.color},               {"noDoors", t.noDoors},
                     {"bindNext", t.bindNext}};
    }
    Platform::GameObject* hudHolder = Platform::GameObject::Find("GameUIManager");
    const GameUIManager* hud = hudHolder ? hudHolder->GetComponent<GameUIManager>() : nullptr;
    return Json{{"topicLevel", gc->topicLevel},
                {"count", topics.size()},
                {"entry", entry},
                {"controlSwitch", gc->controlSwitch},
                {"propTime", gc->propTime},
                {"noResurrection", gc->noResurrection},
                {"timeTemp", hud ? Json(hud->countdownLeft()) : Json(nullptr)}};
}

}  // namespace App
