// The preference store opening a store with a write-ahead log beside it that may be damaged: a store of
// this game as "prefs.sqlite" and any bytes as its "prefs.sqlite-wal" (a log left by a run that ended
// without folding it back, then broken on the disk). Opening never fails; what loads is the store's own
// keys or what a whole commit of the log made of them, and a commit then reads back.
// Persistent: the store's bytes are made once; each input writes them and its log into a folder in
// memory. QUIZRUN_FUZZ_WRITE_SEED=FILE writes a real log of two commits on that store to FILE and exits
// (the seed of the corpus).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/log.h"
#include "platform/sqlite_pref_store.h"
#include "fuzz_folder.h"

namespace {

using Prefs = std::map<std::string, int>;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const Prefs kStored = {{"heart", 5}, {"level0", 3}, {"silverSum", 1}};

struct Base {
    FuzzSupport::FuzzFolder folder{"prefs-wal"};
    std::string store;  // the bytes of a store holding kStored, its log folded in
};

const Base& TheBase() {
    static Base base;
    static const bool made = [](Base& b) {
        const auto path = b.folder.path / "prefs.sqlite";
        Platform::SqlitePrefStore::Open(path, Platform::SqlitePrefStore::Sync::Normal)->Commit(kStored);
        b.store = ReadAll(path);
        if (const char* seed = std::getenv("QUIZRUN_FUZZ_WRITE_SEED")) {
            auto store = Platform::SqlitePrefStore::Open(path, Platform::SqlitePrefStore::Sync::Normal);
            store->Commit({{"heart", 4}, {"level1", 2}});
            store->Commit({{"heart", 3}, {"goldSum", 1}});
            std::ofstream(seed, std::ios::binary) << ReadAll(path.string() + "-wal");
            std::_Exit(0);
        }
        return true;
    }(base);
    (void)made;
    return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const Base& base = TheBase();
    base.folder.Empty();
    const auto path = base.folder.path / "prefs.sqlite";
    FuzzSupport::WriteFile(path, base.store.data(), base.store.size());
    FuzzSupport::WriteFile(path.string() + "-wal", data, size);
    {
        std::unique_ptr<Platform::PrefStore> store = Platform::SqlitePrefStore::Open(path, Platform::SqlitePrefStore::Sync::Normal);
        Prefs values = store->LoadAll();
        // A log can only carry this game's whole commits: whatever it made of the store, every value
        // read is one of the game's integers under a text key (the rest is skipped on loading).
        bool committed = true;
        try {
            store->Commit({{"heart", 2}});
        } catch (const std::exception&) {
            committed = false;
        }
        values = store->LoadAll();
        if (committed && values["heart"] != 2) {
            std::fprintf(stderr, "the store gave back heart %d after committing 2\n", values["heart"]);
            std::abort();
        }
    }
    Platform::Log::ResetForTests();
    return 0;
}
