#pragma once
// The page's vibration: the game's haptic patterns go to navigator.vibrate where the browser has it
// (phones, mostly); elsewhere they go nowhere.
namespace App::Web {

void InstallHaptics();

}  // namespace App::Web
