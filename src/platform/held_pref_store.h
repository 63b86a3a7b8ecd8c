#pragma once
// The preference store of a run whose file cannot be written yet (a full disk, a read-only folder or
// file): every value the game has is held in memory, and each commit tries the file again. Once the file
// takes a write, everything held is written there in one transaction and the file store serves the rest
// of the run, so nothing won in the meantime is lost.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/pref_store.h"

namespace Platform {

class HeldPrefStore : public PrefStore {
public:
    // Gives a store that can be written now, or null with `why` set; it must not log (it runs at every
    // commit while the file cannot be written).
    using Opener = std::function<std::unique_ptr<PrefStore>(std::string& why)>;

    // `values` are what could be read of the file; `where` names it in the log.
    HeldPrefStore(std::string where, std::map<std::string, int> values, Opener open);

    std::map<std::string, int> LoadAll() override;
    // Never fails: the values are held, and written when the file takes them.
    void Commit(const std::map<std::string, int>& changed) override;
    void Clear() override;
    // Tries the file one last time; throws std::runtime_error when what changed in this run stays unsaved.
    void Flush() override;

    // Whether the file took the held values and now receives the commits.
    bool Written() const { return file != nullptr; }

private:
    bool TryFile();

    std::string where;
    std::map<std::string, int> values;
    Opener open;
    std::unique_ptr<PrefStore> file;
    bool changed = false;  // something of this run waits for the file
    bool cleared = false;  // the file's own rows must go before the held values land
    std::string why;       // the last reason the file refused
};

}  // namespace Platform
