#include "menu/slide_page.h"

// Stub: the implementation lands with the world map.
SlidePage::SlidePage() = default;
void SlidePage::OnEnable() {}
void SlidePage::Start() {}
void SlidePage::Update() {}
void SlidePage::StartPage() {}
void SlidePage::NewLock() {}
void SlidePage::NewLockLeftEnd() {}
void SlidePage::LeftEnd() {}
void SlidePage::RightEnd() {}
void SlidePage::NewWorldCheck() {}
void SlidePage::LeftStep() {}
void SlidePage::RightStep() {}
void SlidePage::MoveLeft() {}
