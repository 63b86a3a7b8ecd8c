#pragma once
// Every colour of both scenes, by what it paints.
#include <array>
#include <cstddef>

#include "platform/color.h"

namespace Scenes::Palette {

using Platform::Color;

// Panels: the shade over the screen that takes the clicks missing the card, and the card.
inline constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr Color kCard{0.2f, 0.23f, 0.36f, 1.0f};
inline constexpr Color kRibbon{0.36f, 0.42f, 0.66f, 1.0f};  // behind a panel's title
inline constexpr Color kPage{0.24f, 0.27f, 0.38f, 1.0f};         // a how-to-play page
inline constexpr Color kPictureBack{1.0f, 1.0f, 1.0f, 0.08f};  // behind a page's picture
inline constexpr Color kTitle{1.0f, 0.88f, 0.45f, 1.0f};          // the game's name on the map
inline constexpr Color kCounterBack{0.0f, 0.0f, 0.0f, 0.35f};     // behind a counter
inline constexpr Color kHeartGlow{1.0f, 0.45f, 0.55f, 0.6f};      // the light behind a big heart

// Buttons and labels.
// Deep enough that a white caption reads on them (4.5:1 and more).
inline constexpr Color kGreen{0.16f, 0.5f, 0.2f, 1.0f};
inline constexpr Color kGrey{0.46f, 0.46f, 0.52f, 1.0f};
inline constexpr Color kWarning{1.0f, 0.55f, 0.5f, 1.0f};
inline constexpr Color kQuiet{0.72f, 0.74f, 0.82f, 1.0f};       // a secondary text on a dark card
inline constexpr Color kQuietOnLight{0.3f, 0.3f, 0.35f, 1.0f};  // a secondary text on a light card
inline constexpr Color kNumberPlate{1.0f, 1.0f, 1.0f, 0.75f};   // behind a level button's number
inline constexpr Color kInk{0.06f, 0.06f, 0.09f, 1.0f};     // text on the world cards and light buttons
inline constexpr Color kSymbol{0.12f, 0.12f, 0.14f, 1.0f};  // door symbols, text on light panels

// Hearts, metals and results.
inline constexpr Color kHeartRed{0.82f, 0.16f, 0.26f, 1.0f};  // deep enough for a white caption
inline constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
inline constexpr Color kSilver{0.72f, 0.8f, 0.9f, 1.0f};
inline constexpr Color kSilverBlue{0.45f, 0.7f, 1.0f, 1.0f};

// The world map.
inline constexpr Color kDotOff{1.0f, 1.0f, 1.0f, 0.35f};
inline constexpr Color kExtraFace{0.4f, 0.42f, 0.5f, 1.0f};
inline constexpr Color kLockShade{0.0f, 0.0f, 0.0f, 0.45f};  // the soft dark round behind a card's lock
// One colour per world, repeating past the list, for a world whose room material names no card colour.
inline constexpr std::array<Color, 6> kWorlds = {{
    {0.36f, 0.7f, 0.6f, 1.0f}, {0.55f, 0.5f, 0.85f, 1.0f}, {0.9f, 0.55f, 0.4f, 1.0f},
    {0.4f, 0.6f, 0.9f, 1.0f},  {0.85f, 0.45f, 0.6f, 1.0f}, {0.6f, 0.75f, 0.35f, 1.0f},
}};
inline constexpr Color World(int w) { return kWorlds[static_cast<std::size_t>(w) % kWorlds.size()]; }

// The level room.
inline constexpr Color kWall{0.82f, 0.78f, 0.72f, 1.0f};
inline constexpr Color kFloor{0.62f, 0.55f, 0.48f, 1.0f};
// Black, so that a door shows exactly its emission colour whatever the light.
inline constexpr Color kDoor{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kDoorFrame{0.42f, 0.28f, 0.18f, 1.0f};
inline constexpr Color kPlate{0.12f, 0.14f, 0.22f, 1.0f};  // behind the counter's digits
inline constexpr Color kRunner{0.95f, 0.45f, 0.15f, 1.0f};  // the runner's shirt and arms
inline constexpr Color kRunnerSkin{1.0f, 0.8f, 0.62f, 1.0f};
inline constexpr Color kRunnerCap{0.2f, 0.45f, 0.95f, 1.0f};
inline constexpr Color kRunnerTrousers{0.17f, 0.22f, 0.42f, 1.0f};
inline constexpr Color kRunnerShoe{0.95f, 0.95f, 0.95f, 1.0f};
inline constexpr Color kGround{0.16f, 0.2f, 0.34f, 1.0f};
inline constexpr Color kLevelBackground{0.09f, 0.11f, 0.2f, 1.0f};  // around the room
inline constexpr Color kCountdown{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr Color kResultGlow{1.0f, 1.0f, 0.9f, 0.8f};
inline constexpr Color kNoticeBack{0.12f, 0.14f, 0.24f, 0.9f};
inline constexpr Color kDigitGlow{0.9f, 0.9f, 0.9f, 1.0f};
inline constexpr Color kTopicBack{0.0f, 0.0f, 0.0f, 0.45f};
inline constexpr Color kBarBack{0.1f, 0.1f, 0.1f, 0.7f};
inline constexpr Color kNativeAdBack{1.0f, 1.0f, 1.0f, 0.95f};
// The door colours the level shows for codes 1 to 4.
inline constexpr std::array<Color, 4> kDoorCodes = {{{1, 0, 0, 1}, {1, 0.9f, 0, 1}, {0, 0.4f, 1, 1}, {0.2f, 1, 0, 1}}};

}  // namespace Scenes::Palette
