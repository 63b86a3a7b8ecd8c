#pragma once
// The JSON record reader: fills a record's fields from the same-named members of a JSON object (case
// matters), lists from arrays. A record lists its fields once, in a member template:
//
//   struct LevelData {
//       int32_t id = 0;
//       float time = 0.0f;
//       template <class F> void Fields(F&& field) { field("id", id); field("time", time); }
//   };
//
// Field types: int32_t, float, bool, std::string, another record, and std::vector of any of these.
// Rules:
// - An absent member keeps the field's default.
// - A member of the wrong type keeps the default, with one error line naming the file and the member.
//   Integers must be JSON integers within the 32-bit range (a fraction or an out-of-range value is a
//   wrong type); a float takes any JSON number within float range; null is a wrong type for every field.
// - An array element of the wrong type becomes a default element (with its error line), so positions in
//   the list, which number levels and worlds, stay as in the file.
// - Empty text (or only white space, with or without a byte order mark) yields no record, silently.
// - Text that is not one JSON object yields no record and one error line naming the file.
// - Nothing throws into the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json.h"

namespace Platform {

namespace JsonReaderDetail {

// Stands in for the reader's field visitor when checking that a type is a record.
struct AnyField {
    template <class T>
    void operator()(const char*, T&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, AnyField field) { record.Fields(field); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace JsonReaderDetail

class JsonReader {
public:
    // `origin` names the text (its resource path) in error lines.
    template <JsonReaderDetail::Record T>
    static std::optional<T> FromJson(std::string_view text, const std::string& origin) {
        std::optional<Platform::Json> doc = Parse(text, origin);
        if (!doc) return std::nullopt;
        T record{};
        ReadRecord(*doc, record, origin, "");
        return record;
    }

private:
    // The parsed top-level object, or nullopt (empty text silently, anything else with an error line).
    static std::optional<Platform::Json> Parse(std::string_view text, const std::string& origin);
    static void WrongType(const std::string& origin, const std::string& member, const char* expected);

    static bool ReadPrimitive(const Platform::Json& value, int32_t& out);
    static bool ReadPrimitive(const Platform::Json& value, float& out);
    static bool ReadPrimitive(const Platform::Json& value, bool& out);
    static bool ReadPrimitive(const Platform::Json& value, std::string& out);
    static const char* Expected(const int32_t&) { return "a 32-bit integer"; }
    static const char* Expected(const float&) { return "a number"; }
    static const char* Expected(const bool&) { return "a boolean"; }
    static const char* Expected(const std::string&) { return "a string"; }

    template <class R>
    static void ReadRecord(const Platform::Json& object, R& record, const std::string& origin,
                           const std::string& prefix) {
        record.Fields([&](const char* name, auto& field) {
            const auto it = object.find(name);
            if (it == object.end()) return;
            ReadValue(*it, field, origin, prefix.empty() ? std::string(name) : prefix + "." + name);
        });
    }

    // Reads `value` into `out`; on a wrong type `out` is left as it was and false is returned.
    template <class T>
    static bool ReadValue(const Platform::Json& value, T& out, const std::string& origin,
                          const std::string& member) {
        if constexpr (JsonReaderDetail::IsVector<T>::value) {
            if (!value.is_array()) {
                WrongType(origin, member, "an array");
                return false;
            }
            T list;
            list.reserve(value.size());
            for (size_t i = 0; i < value.size(); ++i) {
                typename T::value_type element{};
                ReadValue(value[i], element, origin, member + "[" + std::to_string(i) + "]");
                list.push_back(std::move(element));
            }
            out = std::move(list);
            return true;
        } else if constexpr (JsonReaderDetail::Record<T>) {
            if (!value.is_object()) {
                WrongType(origin, member, "an object");
                return false;
            }
            ReadRecord(value, out, origin, member);
            return true;
        } else {
            if (ReadPrimitive(value, out)) return true;
            WrongType(origin, member, Expected(out));
            return false;
        }
    }
};

}  // namespace Platform
