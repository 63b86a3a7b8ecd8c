#include "menu/world_info.h"

// Stub: the implementation lands with the world map.
void WorldInfo::OnEnable() {}
void WorldInfo::OnDisable() {}
void WorldInfo::UpdateInfo(std::any) {}
void WorldInfo::BtnShow(bool, float) {}
