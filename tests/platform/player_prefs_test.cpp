#include "platform/player_prefs.h"

#include <gtest/gtest.h>

using Platform::PlayerPrefs;

TEST(PlayerPrefs, ReadsSeeWritesBeforeCommit) {
    PlayerPrefs::ResetForTests();
    EXPECT_FALSE(PlayerPrefs::HasKey("heart"));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 0);
    PlayerPrefs::SetInt("heart", 3);
    EXPECT_TRUE(PlayerPrefs::HasKey("heart"));
    EXPECT_EQ(PlayerPrefs::GetInt("heart"), 3);
}
