#include "menu/text_spacing.h"

// Stub: the implementation lands with the letter spacing.
void TextSpacing::ModifyMesh(std::vector<Platform::UIVertex>&) {}
