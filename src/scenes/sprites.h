#pragma once
// The pictures both scenes show, by what they show, with the borders of the nine-sliced ones (sprite
// pixels: left, bottom, right, top). scripts/make-textures draws them all.
#include <glm/vec4.hpp>

namespace Scenes::Sprites {

// Rounded widgets, light greys that take the tint of the widget's colour.
inline constexpr const char* kPanel = "Texture/panel";
inline constexpr glm::vec4 kPanelBorder{48.0f, 48.0f, 48.0f, 48.0f};
inline constexpr const char* kButton = "Texture/button";
inline constexpr glm::vec4 kButtonBorder{48.0f, 52.0f, 48.0f, 48.0f};
inline constexpr const char* kCard = "Texture/card";
inline constexpr glm::vec4 kCardBorder{52.0f, 52.0f, 52.0f, 52.0f};
inline constexpr const char* kBar = "Texture/bar";
inline constexpr glm::vec4 kBarBorder{16.0f, 16.0f, 16.0f, 16.0f};
inline constexpr const char* kDot = "Texture/dot";  // a page dot
inline constexpr glm::vec4 kLevelButtonBorder{48.0f, 52.0f, 48.0f, 48.0f};  // button_lv1 to button_lv3

// Icons in their own colours (the heart and the diamond are light, for a red or a metal tint).
inline constexpr const char* kHeart = "Texture/heart";
inline constexpr const char* kGold = "Texture/gold";
inline constexpr const char* kSilver = "Texture/silver";
inline constexpr const char* kLock = "Texture/lock";
inline constexpr const char* kLockOpen = "Texture/lock_open";
inline constexpr const char* kDiamond = "Texture/diamond";
inline constexpr const char* kSoundOn = "Texture/sound_on";
inline constexpr const char* kSoundOff = "Texture/sound_off";
inline constexpr const char* kVideo = "Texture/video";
inline constexpr const char* kGlow = "Texture/glow";
inline constexpr const char* kFinger = "Texture/finger";  // a pointing hand
inline constexpr const char* kBackground = "Texture/background";
inline constexpr const char* kGround = "Texture/Room/ground";  // around the level's room, tinted

// The door symbols, one per door code 0 to 4 (a circle, a square, a bar, a diamond, a cross).
inline constexpr const char* kDoorSymbols[5] = {"Texture/symbol_circle", "Texture/symbol_square", "Texture/symbol_bar",
                                                "Texture/symbol_diamond", "Texture/symbol_cross"};

}  // namespace Scenes::Sprites
