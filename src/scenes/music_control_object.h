#pragma once
// The object that carries the game's sound player: "MusicControl", a root of the menu scene kept across
// scene loads, with one sound source per effect and one per music loop (each labelled with its MusicControl field name).
#include "audio/music_control.h"

namespace Scenes {

// Creates the object in the scene being built and returns its player.
MusicControl* BuildMusicControl();

}  // namespace Scenes
