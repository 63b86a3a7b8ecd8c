#include "localization/get_i18n.h"

// Stub: the implementation lands with the string tables.
void GetI18N::Start() {}
void GetI18N::SetText(const std::optional<std::string>&) {}
