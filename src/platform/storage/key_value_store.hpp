#pragma once
// The persistent integer key-value store (the game's stored settings): one small file in the
// data folder. Every write is visible to the next read at once and written through to disk,
// replacing the file atomically, so the file always holds a whole, recent set of values.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/files.hpp"

namespace engine {

class KeyValueStore {
  public:
    // Loads the file if there is one. A file that can't be read (damaged, of the wrong form, not
    // a file) is kept beside it as "<file>.unreadable" (numbered when taken) and the store goes
    // back to "<file>.last-good", the copy written after each whole write; with no such copy it
    // starts empty and lost() says so. Temporary files of killed writes are removed.
    explicit KeyValueStore(std::string filePath);

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    // Several keys in one write: a kill finds all of them or none.
    void setInts(const std::vector<std::pair<std::string, int>>& values);
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::string& path() const { return path_; }
    // The file was there but unusable and no good copy held its values.
    bool lost() const { return lost_; }
    // When the file lacks `key` and the last good copy holds it, the file has lost what it held
    // (gone, emptied, a key's name damaged): the copy's values come back and the file is kept
    // aside as unreadable. True when they did.
    bool restoreFromLastGood(const std::string& key);
    // Writes of the file so far, and those that failed since the last call.
    std::size_t writes() const { return writes_; }
    std::vector<files::Status> takeFailures();
    // The last write failed (none has gone through since, nor its retry). A refused write is
    // tried again as the saves are (platform/storage/write_behind.hpp).
    bool failing() const;

    // Also fsync every write (see bench/save_bench for the cost).
    static bool syncWrites;

    // The game's store: "settings.json" in the persistent data folder (reopened when the folder
    // changes, as tests do).
    static KeyValueStore& shared();

  private:
    void writeThrough();
    void keepDamagedAside();
    std::string backupPath() const;
    std::string path_;
    std::map<std::string, int> values_;
    bool lost_ = false;
    bool replacingDamaged_ = false; // the next write replaces a damaged file, not its mode
    std::size_t writes_ = 0;
    std::vector<files::Status> failures_;
};

} // namespace engine
