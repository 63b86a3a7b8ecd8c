#pragma once
// The data every scene shares: the content lists, the player's lasting progress (hearts, silver and
// gold totals, unlocked worlds, the mute choice) and the hand-over values between the menu and the
// level scene. Created on first use, lives for the process, main thread only.
//
// Lasting fields are read from the preference store once, by the constructor (worldUnlocking by the
// main menu); from then on the in-memory value is the truth and every change is stored at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/c_singletn.h"
#include "core/content_records.h"

class DataManager : public CSingletn<DataManager> {
    friend class CSingletn<DataManager>;

public:
    // The top level of each content file: one member holding the list.
    struct LevelDataList {
        std::vector<Common::LevelData> levelDataList;
        template <class F>
        void Fields(F&& field) { field("levelDataList", levelDataList); }
    };
    struct WorldDataList {
        std::vector<Common::WorldData> worldDataList;
        template <class F>
        void Fields(F&& field) { field("worldDataList", worldDataList); }
    };
    struct TopicDataList {
        std::vector<Common::TopicData> topicDataList;
        template <class F>
        void Fields(F&& field) { field("topicDataList", topicDataList); }
    };

    std::vector<Common::TopicData> topicDataDic;  // the running level's topics in play order
    std::vector<Common::LevelData> levelDatas;    // all levels, by level number
    std::vector<Common::WorldData> worldData;     // all worlds, by world number
    int32_t pageID = 2;                           // the world pager's remembered page
    int32_t lastLevel = 0;                        // the level whose result changed last
    int32_t change = 0;                           // what happened to it: 0 nothing, 1 silver, 2 gold
    int32_t level = 0;                            // the level being played or last started
    int32_t world = 0;                            // that level's world
    int32_t silverSum = 0;                        // levels finished at least once
    int32_t goldSum = 0;                          // levels in gold
    int32_t worldUnlocking = 0;                   // the highest unlocked world
    int32_t heart = 0;                            // hearts owned
    bool newLock = false;                         // a world was just unlocked; its reveal is still to come
    bool noMute = true;                           // sound is on
    // The tutorial's first finish granted its three hearts in the run just played and the map has not
    // shown them yet. Memory only: a replay that earns nothing clears it, so does the map's showing.
    bool tutorialHeartsToShow = false;
    // The player is moving between the map and a level: the scene about to open fades in. Memory only;
    // the opening scene takes it (a test's set-up load, which never sets it, opens without a fade).
    bool fadeNextScene = false;

    // The whole text of "Datas/<fileName>"; empty when there is no such text asset or it cannot be
    // read. Never fails, writes no message.
    std::string _LoadFile(const std::string& fileName);

    // Replace levelDatas / worldData with the lists of "Datas/LevelData" / "Datas/WorldData". A file
    // that yields no list (missing, empty, not JSON) leaves the list as it was.
    void LoadLevelData();
    void LoadWorldData();
    // The topics of "Datas/<name>" in file order (empty when the file yields no list); stores nothing.
    std::vector<Common::TopicData> LoadStartData(const std::string& name);

    // Spends `num` hearts when at least that many are owned; false (and no change) otherwise.
    bool SubtractHeart(int32_t num);
    // Adds `num` hearts, saturating at the 32-bit limits.
    void AddHeart(int32_t num);
    // Unlocks the next world when the totals allow it: at most one world per call. The unlock is
    // stored, then broadcast (UpdateWorldLockinfo), then handed to the world-unlock hook.
    void NextWorldUnlocking();
    // What else hears of an unlocked world, after the cards (start-up reports it to analytics). Kept
    // for the process, through the test reset too.
    static void SetWorldUnlockHook(std::function<void(int32_t world)> hook);

    // Re-reads heart, silverSum, goldSum, worldUnlocking and noMute from the store, as a fresh start
    // would see them (a missing key gives the start value). A test hook of the driver.
    void ReloadStoredFields();

private:
    DataManager();
    static std::function<void(int32_t)>& WorldUnlockHook();
};
