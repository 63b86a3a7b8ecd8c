#pragma once
// A browser's key/value storage (localStorage) as the preference store's web backend sees it: string
// values by string key, where a write may be refused (storage full, or disabled in a private window).
#include <optional>
#include <string>

namespace Platform {

class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    // The value, or nothing when the key is absent or the storage cannot be read.
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    // False with `error` set when the write was refused; the old value then stays as it was.
    virtual bool Set(const std::string& key, const std::string& value, std::string& error) = 0;
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace Platform
