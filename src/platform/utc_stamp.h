#pragma once
// The time now in UTC as the stamp that names a set-aside file or value: "20270102T001500Z".
#include <string>

namespace Platform {

std::string UtcStamp();

}  // namespace Platform
