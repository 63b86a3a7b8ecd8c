#pragma once
// The page's localStorage as the preference store's key/value storage.
#include "platform/key_value_storage.h"

namespace App {

class LocalStorage : public Platform::KeyValueStorage {
public:
    std::optional<std::string> Get(const std::string& key) override;
    bool Set(const std::string& key, const std::string& value, std::string& error) override;
    void Remove(const std::string& key) override;
};

}  // namespace App
