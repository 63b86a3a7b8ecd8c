/*
 * Loads the content lists and keeps the player's counters in step with the preference store. The
 * first Instance() call runs the constructor, which fills the level and world lists and then
 * overlays stored values on the field defaults. Topics are instead read from their file at each
 * request and handed to the caller. Heart changes and world unlocks update the field first and the
 * store right after, before anyone else is told.
 */
#include "core/data_manager.h"

#include <limits>

#include "core/event_center.h"
#include "core/static_config.h"
#include "platform/json_reader.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/resources.h"
#include "platform/process_state.h"

using Common::StaticConfig;
using Platform::PlayerPrefs;

namespace {

const std::string kContentFolder = "Datas/";

// Callers do the arithmetic in 64 bits and narrow here, so the sum itself can't overflow:
// 2147483647 hearts plus 1 comes in as 2147483648 and goes out as 2147483647.
int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

DataManager::DataManager() {
    LoadLevelData();
    LoadWorldData();
    // HasKey guards each read so that a missing key leaves the field's initializer in force; for
    // noMute that means sound starts on.
    if (PlayerPrefs::HasKey(StaticConfig::heartKey)) heart = PlayerPrefs::GetInt(StaticConfig::heartKey);
    if (PlayerPrefs::HasKey(StaticConfig::goldSum)) goldSum = PlayerPrefs::GetInt(StaticConfig::goldSum);
    if (PlayerPrefs::HasKey(StaticConfig::silverSum)) silverSum = PlayerPrefs::GetInt(StaticConfig::silverSum);
    if (PlayerPrefs::HasKey(StaticConfig::noMute)) noMute = PlayerPrefs::GetInt(StaticConfig::noMute) == 1;
}

std::string DataManager::_LoadFile(const std::string& fileName) {
    return Platform::Resources::LoadText(kContentFolder + fileName).value_or(std::string());
}

void DataManager::LoadLevelData() {
    const std::string name = kContentFolder + "LevelData";
    if (auto list = Platform::JsonReader::FromJson<LevelDataList>(_LoadFile("LevelData"), name)) {
        levelDatas = std::move(list->levelDataList);
        // A negative price would pay the player for an upgrade.
        for (Common::LevelData& level : levelDatas) {
            if (level.price >= 0) continue;
            Platform::Log::Error(name + ": level " + std::to_string(level.id) + " has the negative price " +
                                 std::to_string(level.price) + "; it costs 0 hearts");
            level.price = 0;
        }
    }
}

void DataManager::LoadWorldData() {
    const std::string name = kContentFolder + "WorldData";
    if (auto list = Platform::JsonReader::FromJson<WorldDataList>(_LoadFile("WorldData"), name)) {
        worldData = std::move(list->worldDataList);
    }
}

std::vector<Common::TopicData> DataManager::LoadStartData(const std::string& name) {
    if (auto list = Platform::JsonReader::FromJson<TopicDataList>(_LoadFile(name), kContentFolder + name)) {
        // The explicit move matters: a member of a local object is not moved implicitly on return,
        // so the whole topic list would be copied.
        return std::move(list->topicDataList);
    }
    return {};
}

bool DataManager::SubtractHeart(int32_t num) {
    if (heart < num) return false;
    // The check above guarantees heart >= num, so the result is never below 0: 5 hearts less 5
    // leaves 0, while asking for 6 is refused.
    heart = Saturate(static_cast<int64_t>(heart) - num);
    PlayerPrefs::SetInt(StaticConfig::heartKey, heart);
    return true;
}

void DataManager::AddHeart(int32_t num) {
    heart = Saturate(static_cast<int64_t>(heart) + num);
    PlayerPrefs::SetInt(StaticConfig::heartKey, heart);
}

// Tests only the world right after worldUnlocking, and both totals must reach its conditions. With
// three worlds and worldUnlocking 1, world 2 is tested; once it is 2, n is 3 and the call returns.
// Every early return leaves fields and store untouched.
void DataManager::NextWorldUnlocking() {
    // Widened, so a corrupt stored world number can neither overflow nor index before the list.
    const int64_t n = static_cast<int64_t>(worldUnlocking) + 1;
    if (n < 0 || n >= static_cast<int64_t>(worldData.size())) return;
    const Common::WorldData& next = worldData[static_cast<size_t>(n)];
    if (silverSum < next.conditionSilver) return;
    if (goldSum < next.conditionGold) return;
    // Fields and store are complete before the broadcast, because listeners run inside that call
    // and may read them.
    newLock = true;
    worldUnlocking = static_cast<int32_t>(n);
    PlayerPrefs::SetInt(StaticConfig::worldUnlocking, worldUnlocking);
    Utils::Event::EventCenter::Broadcast(Utils::Event::EventTypeGame::UpdateWorldLockinfo);
    // The world just stored, whatever a listener of the broadcast did to the field since.
    if (WorldUnlockHook()) WorldUnlockHook()(static_cast<int32_t>(n));
}

// A function-local static is built on first use and lies outside the instance, so deleting the
// instance leaves it alone. It is empty until set, hence the test before calling it.
std::function<void(int32_t)>& DataManager::WorldUnlockHook() {
    static std::function<void(int32_t)> hook;
    return hook;
}

void DataManager::SetWorldUnlockHook(std::function<void(int32_t world)> hook) { WorldUnlockHook() = std::move(hook); }

// Unlike the constructor, this overwrites every listed field even when its key is missing, so old
// in-memory values can't survive. The content lists and the scene hand-over values stay as they
// are.
void DataManager::ReloadStoredFields() {
    heart = PlayerPrefs::GetInt(StaticConfig::heartKey, 0);
    silverSum = PlayerPrefs::GetInt(StaticConfig::silverSum, 0);
    goldSum = PlayerPrefs::GetInt(StaticConfig::goldSum, 0);
    worldUnlocking = PlayerPrefs::GetInt(StaticConfig::worldUnlocking, 0);
    noMute = !PlayerPrefs::HasKey(StaticConfig::noMute) || PlayerPrefs::GetInt(StaticConfig::noMute) == 1;
}

namespace {
// Registers the reset during static initialization. After a reset the next Instance() runs the
// constructor again, rereading content and store.
const Platform::ProcessState::SignUp kProcessState{"DataManager", Platform::ProcessState::Order::Game, &DataManager::ResetForTests};
}  // namespace
