#include "platform/json_reader.h"

#include <cmath>
#include <limits>

#include "platform/log.h"

namespace Platform {

std::optional<Platform::Json> JsonReader::Parse(std::string_view text, const std::string& origin) {
    // A byte order mark is the file's encoding, not its text: a file holding only that is empty too.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    try {
        Platform::Json doc = Platform::Json::parse(text);
        if (!doc.is_object()) {
            Log::Error("JSON file " + origin + " is not a JSON object; nothing was read from it");
            return std::nullopt;
        }
        return doc;
    } catch (const std::exception& e) {
        Log::Error("JSON file " + origin + " is not valid JSON; nothing was read from it (" + e.what() + ")");
        return std::nullopt;
    }
}

void JsonReader::WrongType(const std::string& origin, const std::string& member, const char* expected) {
    Log::Error("JSON file " + origin + ": member \"" + member + "\" is not " + expected +
               "; it keeps its default");
}

bool JsonReader::ReadPrimitive(const Platform::Json& value, int32_t& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool JsonReader::ReadPrimitive(const Platform::Json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool JsonReader::ReadPrimitive(const Platform::Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool JsonReader::ReadPrimitive(const Platform::Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

}  // namespace Platform
