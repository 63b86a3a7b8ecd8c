#include "menu/level_info.h"

// Stub: the implementation lands with the world map.
void LevelInfo::Start() {}
void LevelInfo::UpadteInfo() {}
void LevelInfo::Unlocking() {}
void LevelInfo::OnClickBtnLevel() {}
void LevelInfo::OnClickBtnUpgrade() {}
void LevelInfo::Upgrade() {}
void LevelInfo::AnimationUpdata(float) {}
void LevelInfo::AnimationEnd() {}
void LevelInfo::SetButtonState() {}
