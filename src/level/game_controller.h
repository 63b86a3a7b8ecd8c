#pragma once
// The controller of the level scene ("StartSpace"). When the scene is created it loads the chosen
// level's topics and shuffles them into play order (bound pairs kept together, the order close to the
// file's). For every topic it sets up the room: each door's colour and decoration, which doors are
// there, and the two-digit remaining-topic counter. It owns the index of the current topic and the
// flags that the runner, the HUD and the panels share, dresses walls and floor with the world's
// material and keeps a banner up while the level runs. When the index passes the last topic, the same
// handler turns the run into lasting progress (silver or gold, totals, next level, next world).
//
// Broken content never crashes or hangs a level: a shuffle whose draw window holds only continuation
// entries drops them instead of drawing forever, a `bindNext` of 1 with nothing after it counts as
// unbound, a `color` too short for a door leaves that door as an unknown code does, more than 99 open
// topics show as 99, and an empty topic list sets up nothing (no level result for a level never
// played).
#include <any>
#include <cstdint>
#include <vector>

#include "core/content_records.h"
#include "platform/component.h"

class DataManager;
class PlayerController;

namespace Platform {
class MeshRenderer;
class Transform;
}  // namespace Platform

class GameController : public Platform::Component {
public:
    // References set by the scene. Door i stands in direction i (1 up, 2 right, 3 down, 4 left) and
    // takes the code at index i of the topic's `color`.
    Platform::MeshRenderer* door1 = nullptr;
    Platform::MeshRenderer* door2 = nullptr;
    Platform::MeshRenderer* door3 = nullptr;
    Platform::MeshRenderer* door4 = nullptr;
    Platform::MeshRenderer* wall = nullptr;
    Platform::MeshRenderer* wall1 = nullptr;
    Platform::MeshRenderer* wall2 = nullptr;
    Platform::MeshRenderer* wall3 = nullptr;
    Platform::MeshRenderer* wall4 = nullptr;
    Platform::MeshRenderer* floor = nullptr;
    PlayerController* playerController = nullptr;
    Platform::Transform* number1 = nullptr;  // tens digit of the counter: ten children, digits 0 to 9
    Platform::Transform* number2 = nullptr;  // units digit of the counter

    // Shared with the runner, the HUD and the panels.
    int32_t topicLevel = 0;       // index of the current topic; the list's length once the level is done
    bool controlSwitch = true;    // swipes and countdown are live
    float propTime = 1.0f;        // extra seconds the HUD adds to each countdown (the first topic's only)
    bool noResurrection = true;   // no revive used in this run: the run can still earn gold

    // Creation: loads and shuffles the topics of DataManager.level into DataManager.topicDataDic.
    void Awake() override;
    // Before the first frame: registers UpdateLevel, sets up the first topic, shows the banner and
    // dresses the room with "Material/home/<world>".
    void Start() override;
    // Removes the listener and the banner.
    void OnDestroy() override;

    // Listener of UpdateLevel (payload ignored): sets up the current topic, or, once topicLevel has
    // reached the number of topics, records the level result.
    void UpdateLevel(std::any data);
    // Moves on to the next topic; the first call of a level also takes back the first topic's extra time.
    void BroadcastUpdateLevel();

private:
    // The play order: the first entry (with its partner) first; later draws only from the first four
    // entries left while more than five are left, from all but the last otherwise. Consumes `list`.
    std::vector<Common::TopicData> RandomSort(std::vector<Common::TopicData> list);
    // Door `doorid` (1 to 4): all decorations off (the frame, its last child, is left alone), then the
    // code's emission colour and decoration.
    void SetDoorColor(int doorid, Platform::MeshRenderer* door);
    // Hides the doors that the topic's `noDoors` names.
    void SetDoorHide();
    // Shows the number of open topics, the current one included, on the two digits.
    void ShowTopicNumber();
    // The level-end rules: rank, totals, next level, analytics, stored totals, next world.
    void LevelResult();

    const Common::TopicData& CurrentTopic() const;

    DataManager* dataManager = nullptr;
};
