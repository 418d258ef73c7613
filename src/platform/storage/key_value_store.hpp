#pragma once
// The persistent integer key-value store (the game's stored settings): one small file in the
// data folder. Every write is visible to the next read at once and written through to disk,
// replacing the file atomically, so the file always holds a whole, recent set of values.
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
  public:
    // Loads the file if there is one. A file that can't be read is kept beside the new one as
    // "<file>.unreadable" and the store starts empty.
    explicit KeyValueStore(std::string filePath);

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::string& path() const { return path_; }

    // Also fsync every write (see bench/save_bench for the cost).
    static bool syncWrites;

    // The game's store: "settings.json" in the persistent data folder (reopened when the folder
    // changes, as tests do).
    static KeyValueStore& shared();

  private:
    void writeThrough();
    std::string path_;
    std::map<std::string, int> values_;
};

} // namespace engine
