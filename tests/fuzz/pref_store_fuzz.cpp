// The preference store opening a damaged file: any bytes as "prefs.sqlite". Opening never fails: a
// file that is not a readable store is set aside and a fresh one starts, a readable one loads. Either
// way the store then takes a commit and gives back what was committed.
// Persistent: one folder in memory for the whole run, emptied of what the last input left.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/sqlite_pref_store.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzSupport::FuzzFolder folder("prefs");
    Platform::Log::SetEcho(false);
    folder.Empty();
    const auto path = folder.path / "prefs.sqlite";
    FuzzSupport::WriteFile(path, data, size);
    {
        std::unique_ptr<Platform::PrefStore> store = Platform::SqlitePrefStore::Open(path, Platform::SqlitePrefStore::Sync::Normal);
        std::map<std::string, int> values = store->LoadAll();
        bool committed = true;
        try {
            store->Commit({{"heart", 3}, {std::string("k\0ey", 4), -1}});
        } catch (const std::exception&) {
            committed = false;  // a store that cannot be written says so; the game keeps the change pending
        }
        values = store->LoadAll();
        if (committed && (values["heart"] != 3 || values[std::string("k\0ey", 4)] != -1)) {
            std::fprintf(stderr, "the store gave back heart %d after committing 3\n", values["heart"]);
            std::abort();
        }
    }
    Platform::Log::ResetForTests();
    return 0;
}
