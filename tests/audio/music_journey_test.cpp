// The music on the real scenes, steered through the driver: the map's loop under the menu, the levels'
// loop under a level, and the menu's own sound switch silencing and bringing back the music in the
// frame of its click.
#include <gtest/gtest.h>

#include "support/menu_session.h"

using App::Json;

namespace {

class MusicJourney : public TestSupport::MenuSession {
protected:
    // The loop sounding now (null in silence) and the music's plays and stops since the last look.
    std::pair<Json, std::vector<std::string>> Music() {
        const Json answer = Do({{"cmd", "music"}});
        std::vector<std::string> record;
        for (const Json& r : answer["music"])
            record.push_back(r["source"].get<std::string>() + " " + r["action"].get<std::string>());
        return {answer["playing"], record};
    }
};

using Record = std::vector<std::string>;

}  // namespace

TEST_F(MusicJourney, EachSceneHasItsLoopAndTheMenusSwitchSilencesItAtOnce) {
    OpenMenu();
    Seconds(1);
    EXPECT_EQ(Music(), std::make_pair(Json("mapMusic"), Record{"mapMusic play"}));

    Load(1, 0);
    Seconds(1);
    EXPECT_EQ(Music(), std::make_pair(Json("levelMusic"), Record{"levelMusic play", "mapMusic stop"}));
    // The effects' record holds no music.
    const Json sounds = Do({{"cmd", "sounds"}});
    for (const Json& s : sounds["sounds"]) EXPECT_NE(s["source"], "levelMusic");

    OpenMenu();
    Seconds(1);
    EXPECT_EQ(Music(), std::make_pair(Json("mapMusic"), Record{"mapMusic play", "levelMusic stop"}));
    Press("Canvas/mute");
    EXPECT_EQ(Music(), std::make_pair(Json(nullptr), Record{"mapMusic stop"}));
    Seconds(1);
    EXPECT_EQ(Music(), std::make_pair(Json(nullptr), Record{}));
    Press("Canvas/play");
    EXPECT_EQ(Music(), std::make_pair(Json("mapMusic"), Record{"mapMusic play"}));
}
