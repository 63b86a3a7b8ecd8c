#include "app/web/local_storage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// localStorage itself may be missing or throw on any access (storage disabled, a private window).
EM_JS(char*, quizrun_storage_get, (const char* key), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return 0;
        var size = lengthBytesUTF8(value) + 1;
        var out = _malloc(size);
        stringToUTF8(value, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, quizrun_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        var text = String((e && e.name) || e) + (e && e.message ? ": " + e.message : "");
        var size = lengthBytesUTF8(text) + 1;
        var out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    }
});

EM_JS(void, quizrun_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

std::optional<std::string> Taken(char* text) {
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

}  // namespace

namespace App {

std::optional<std::string> LocalStorage::Get(const std::string& key) { return Taken(quizrun_storage_get(key.c_str())); }

bool LocalStorage::Set(const std::string& key, const std::string& value, std::string& error) {
    if (auto refused = Taken(quizrun_storage_set(key.c_str(), value.c_str()))) {
        error = *refused;
        return false;
    }
    return true;
}

void LocalStorage::Remove(const std::string& key) { quizrun_storage_remove(key.c_str()); }

}  // namespace App
