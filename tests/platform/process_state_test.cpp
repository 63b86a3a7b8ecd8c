#include "platform/process_state.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data_dir.h"
#include "platform/font.h"
#include "platform/log.h"
#include "platform/player_prefs.h"
#include "platform/services/android_bridge.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using Platform::ProcessState;

namespace {

// Every `X::ResetForTests()` that a source file of the game defines: each must be signed up, or a
// fresh test would inherit what the last one left in it.
std::set<std::string> ResetsDefinedInSources() {
    const fs::path src = fs::path(QUIZRUN_SOURCE_ASSETS).parent_path() / "src";
    const std::regex definition(R"(void\s+(?:\w+::)*(\w+)::ResetForTests\(\)\s*\{)");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), definition), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// Writes to the store and the log from its last lifecycle steps.
class Farewell : public Platform::Component {
public:
    void OnDestroy() override {
        Platform::PlayerPrefs::SetInt("farewell", 1);
        Platform::Log::Error("farewell");
    }
};

}  // namespace

TEST(ProcessStateTest, EveryResetInTheSourcesIsSignedUpOnce) {
    const auto names = ProcessState::Names();
    const std::set<std::string> signedUp(names.begin(), names.end());
    EXPECT_EQ(signedUp.size(), names.size()) << "a piece signed up twice";
    const auto defined = ResetsDefinedInSources();
    ASSERT_FALSE(defined.empty());
    for (const auto& name : defined) {
        if (name != "ProcessState") {
            EXPECT_TRUE(signedUp.count(name)) << name << " is not signed up";
        }
    }
    // Kept in their headers: the data singleton and the sound singleton sign up from their sources.
    for (const char* name : {"DataManager", "MusicControl", "AndroidBridge", "Font", "DataDir", "Time"})
        EXPECT_TRUE(signedUp.count(name)) << name;
}

TEST(ProcessStateTest, TheEngineGoesFirstSoThatItsObjectsStillReachTheServicesTheyUse) {
    EXPECT_EQ(ProcessState::Names().front(), "Engine");
    TestSupport::FreshProcess();
    Platform::GameObject::Create("Leaving")->AddComponent<Farewell>();
    ProcessState::ResetForTests();
    // What the object's destruction wrote went with the store and the log that were reset after it.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("farewell"));
    EXPECT_TRUE(Platform::Log::TakeCaptured().empty());
    EXPECT_EQ(Platform::Engine::liveObjectCount(), 0);
}

TEST(ProcessStateTest, TheBridgeTheFontAndTheDataFolderStartFresh) {
    TestSupport::FreshProcess();
    Platform::Services::AndroidBridge::GetStaticField(Platform::Services::AndroidBridge::kPlayerClass,
                                                      Platform::Services::AndroidBridge::kCurrentActivityField);
    Platform::DataDir::Set("/tmp/quizrun-process-state");
    const bool fontLoaded = Platform::Font::LoadDefault();
    ASSERT_EQ(Platform::Services::AndroidBridge::StaticFieldReads(), 1);

    ProcessState::ResetForTests();
    EXPECT_EQ(Platform::Services::AndroidBridge::StaticFieldReads(), 0);
    EXPECT_NE(Platform::DataDir::Get(), fs::path("/tmp/quizrun-process-state"));
    if (fontLoaded) {
        EXPECT_EQ(Platform::Font::Default(), nullptr);
    }
    TestSupport::FreshProcess();
}
