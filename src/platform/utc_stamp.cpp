#include "platform/utc_stamp.h"

#include <cstdio>
#include <ctime>

namespace Platform {

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    // Printed field by field: strftime would bring the web page its whole JavaScript formatter. Room for
    // any int in each field, so that no compiler sees a cut.
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace Platform
