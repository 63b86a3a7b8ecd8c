#include "platform/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/log.h"
#include "support/game_reset.h"

namespace fs = std::filesystem;
using Platform::AssetKind;
using Platform::Log;
using Platform::Resources;

namespace {

const std::string kContent = std::string(QUIZRUN_TEST_FIXTURES) + "/content";

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::FreshProcess();
        Resources::SetRoot(kContent);
    }
    void TearDown() override { TestSupport::FreshProcess(); }
};

TEST_F(ResourcesTest, TheExtensionDecidesTheKind) {
    struct Case {
        const char* path;
        AssetKind kind;
    };
    const Case cases[] = {
        {"Datas/LevelData", AssetKind::Text},       // .json
        {"Datas/Notes", AssetKind::Text},           // .txt
        {"Material/home/0", AssetKind::Material},   // .mat
        {"Texture/button_lv1", AssetKind::Picture}, // .png
        {"Datas/Nothing", AssetKind::Missing},
        {"Datas/LevelData.json", AssetKind::Missing},  // paths name assets without an extension
        {"Datas", AssetKind::Missing},                 // a folder is no asset
        {"datas/leveldata", AssetKind::Missing},       // case matters
        {"", AssetKind::Missing},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::KindOf(c.path), c.kind) << c.path;
}

TEST_F(ResourcesTest, EachLoaderTakesOnlyItsOwnKind) {
    const auto text = Resources::LoadText("Datas/Notes");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "plain text asset\n");
    EXPECT_EQ(Resources::LoadText("Datas/Empty"), std::string());

    EXPECT_FALSE(Resources::LoadText("Datas/Picture"));
    EXPECT_FALSE(Resources::LoadText("Material/home/0"));
    EXPECT_FALSE(Resources::LoadText("Datas/Nothing"));
    EXPECT_FALSE(Resources::LoadMaterial("Datas/LevelData"));
    EXPECT_FALSE(Resources::LoadTexture("Material/home/0"));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(ResourcesTest, MaterialsAreFreshCopies) {
    auto first = Resources::LoadMaterial("Material/home/0");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->color, Platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(first->texture, "Texture/button_lv1");
    EXPECT_EQ(first->emissionColor, Platform::Color(0.1f, 0.0f, 0.0f, 1.0f));

    first->SetColor("_EmissionColor", Platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
    const auto second = Resources::LoadMaterial("Material/home/0");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->emissionColor, Platform::Color(0.1f, 0.0f, 0.0f, 1.0f));
}

TEST_F(ResourcesTest, DecodesPictures) {
    const auto texture = Resources::LoadTexture("Texture/button_lv1");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 1);
    EXPECT_EQ(texture->path, "Texture/button_lv1");
    const std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 0, 255, 128};
    EXPECT_EQ(texture->pixels, expected);

    EXPECT_FALSE(Resources::LoadTexture("Texture/corrupt"));
    EXPECT_FALSE(Resources::LoadTexture("Texture/corrupt"));  // a second reader hears nothing new
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Texture/corrupt"), std::string::npos);
    // A new assets folder is read afresh.
    Resources::SetRoot(Resources::Root());
    EXPECT_FALSE(Resources::LoadTexture("Texture/corrupt"));
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

class ResourcesConfinement : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        base = fs::temp_directory_path() / ("quizrun-resources-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        WriteFile(base / "assets/Datas/Inside.json", "inside");
        WriteFile(base / "outside/Secret.json", "secret");
        WriteFile(base / "outside/Folder/Deep.json", "deep");
        fs::create_symlink(base / "outside/Secret.json", base / "assets/Datas/LinkOut.json");
        fs::create_directory_symlink(base / "outside/Folder", base / "assets/LinkedFolder");
        fs::create_symlink(base / "assets/Datas/Inside.json", base / "assets/Datas/LinkIn.json");
        // A folder beside the root whose name starts with the root's name is still outside it.
        WriteFile(base / "assets-extra/Beside.json", "beside");
        fs::create_symlink(base / "assets-extra/Beside.json", base / "assets/Datas/LinkBeside.json");
        Resources::SetRoot((base / "assets").string());
    }
    void TearDown() override {
        ResourcesTest::TearDown();
        fs::remove_all(base);
    }
    fs::path base;
};

TEST_F(ResourcesConfinement, PathsLeadingOutOfTheRootAreMissing) {
    const std::string absolute = (base / "outside/Secret").string();
    const char* escaping[] = {
        "../outside/Secret",
        "Datas/../../outside/Secret",
        "Datas/../Datas/Inside",  // a ".." segment is refused even when it stays inside
        "Datas/LinkOut",
        "Datas/LinkBeside",
        "LinkedFolder/Deep",
        absolute.c_str(),
    };
    for (const char* path : escaping) {
        EXPECT_EQ(Resources::KindOf(path), AssetKind::Missing) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    }
    EXPECT_EQ(Resources::LoadText("Datas/Inside"), "inside");
    EXPECT_EQ(Resources::LoadText("Datas/LinkIn"), "inside");  // a link that stays inside is fine
    EXPECT_EQ(Resources::LoadText("./Datas/Inside"), "inside");
}

TEST_F(ResourcesConfinement, ARootReachedThroughALinkStillConfines) {
    fs::create_directory_symlink(base / "assets", base / "linked-root");
    Resources::SetRoot((base / "linked-root").string());
    EXPECT_EQ(Resources::LoadText("Datas/Inside"), "inside");
    EXPECT_FALSE(Resources::LoadText("Datas/LinkOut"));
}

TEST_F(ResourcesConfinement, APathNamingTwoAssetsTakesTheFirstWithAnErrorLine) {
    WriteFile(base / "assets/Datas/Twice.txt", "from txt");
    WriteFile(base / "assets/Datas/Twice.json", "from json");
    EXPECT_EQ(Resources::LoadText("Datas/Twice"), "from json");
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Datas/Twice"), std::string::npos);
}

// The game's own clips: mono, 22.05 kHz, as scripts/make-sounds makes them.
TEST_F(ResourcesTest, SoundsAreDecodedOnceIntoPcm) {
    Resources::SetRoot(QUIZRUN_SOURCE_ASSETS);
    EXPECT_EQ(Resources::KindOf("Audio/click"), AssetKind::Sound);
    const auto click = Resources::LoadSound("Audio/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->channels, 1);
    EXPECT_EQ(click->rate, 22050);
    EXPECT_EQ(click->path, "Audio/click");
    EXPECT_NEAR(static_cast<double>(click->frames()) / click->rate, 0.07, 0.01);
    int peak = 0;
    for (const int16_t s : click->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 1000) << "the click is not silence";
    EXPECT_EQ(Resources::LoadSound("Audio/click"), click) << "a second load shares the first decode";

    EXPECT_FALSE(Resources::LoadSound("Datas/LevelData"));  // not a sound
    EXPECT_FALSE(Resources::LoadSound("Audio/nothing"));
    EXPECT_TRUE(Log::TakeCaptured().empty());
}

// A PNG of one red pixel whose image data comes in the given chunks (their lengths: 0 an empty chunk,
// anything else the whole data). The data is one stored deflate block; stb_image reads no chunk's check.
std::string RedPixelPng(std::initializer_list<int> imageChunks) {
    const auto chunk = [](const std::string& type, const std::string& data) {
        const uint32_t n = static_cast<uint32_t>(data.size());
        return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)} + type + data + std::string(4, '\0');
    };
    const std::string header{0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};  // 1 x 1, 8 bits of RGBA
    const std::string raw{0, char(255), 0, 0, char(255)};            // the row's filter, then its pixel
    const std::string zlib = std::string{0x78, 0x01, 0x01, 0x05, 0x00, char(0xFA), char(0xFF)} + raw +
                             std::string{0x05, 0x00, 0x01, char(0xFF)};  // adler-32 of the row
    std::string png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", header);
    for (int length : imageChunks) png += chunk("IDAT", length == 0 ? std::string() : zlib);
    return png + chunk("IEND", "");
}

// stb_image copies an empty image data chunk that comes before any image data into a buffer it has not
// made yet (a null pointer, undefined): such a picture is refused, once, with its reason.
TEST_F(ResourcesConfinement, APictureWhoseImageDataStartsEmptyIsRefused) {
    WriteFile(base / "assets/Texture/plain.png", RedPixelPng({1}));
    WriteFile(base / "assets/Texture/empty_last.png", RedPixelPng({1, 0}));
    WriteFile(base / "assets/Texture/empty_first.png", RedPixelPng({0, 1}));
    for (const char* path : {"Texture/plain", "Texture/empty_last"}) {
        const auto texture = Resources::LoadTexture(path);
        ASSERT_TRUE(texture) << path;
        EXPECT_EQ(texture->pixels, (std::vector<uint8_t>{255, 0, 0, 255})) << path;
    }
    EXPECT_FALSE(Resources::LoadTexture("Texture/empty_first"));
    EXPECT_FALSE(Resources::LoadTexture("Texture/empty_first"));
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Texture/empty_first"), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find("empty chunk"), std::string::npos) << lines[0].text;
}

TEST_F(ResourcesConfinement, ABrokenSoundGivesOneErrorLine) {
    WriteFile(base / "assets/Audio/broken.ogg", "OggS but not really");
    WriteFile(base / "assets/Audio/empty.ogg", "");
    for (const char* path : {"Audio/broken", "Audio/empty"}) {
        EXPECT_FALSE(Resources::LoadSound(path)) << path;
        EXPECT_FALSE(Resources::LoadSound(path)) << path;
        const auto lines = Log::TakeCaptured();
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    }
}
