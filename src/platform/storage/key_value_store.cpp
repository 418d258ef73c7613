#include "platform/storage/key_value_store.hpp"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/services.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/os/files.hpp"
#include "platform/storage/write_behind.hpp"

namespace engine {

bool KeyValueStore::syncWrites = false;

namespace {

// The values of a settings file, or nothing when it isn't one: every value a whole number in
// the range of an int.
std::optional<std::map<std::string, int>> readSettings(const std::string& path, std::string& error) {
    auto bytes = files::read(path, 1u << 20, &error);
    if (!bytes) return std::nullopt;
    error = path + ": not a settings file";
    auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    std::map<std::string, int> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_number_unsigned()) {
            if (it->get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return std::nullopt;
        } else if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
                   it->get<long long>() > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        values[it.key()] = static_cast<int>(it->get<long long>());
    }
    return values;
}

} // namespace

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) {
    files::removeLeftovers(path_);
    files::removeLeftovers(backupPath());
    if (!files::present(path_)) return;
    std::string error;
    if (auto values = readSettings(path_, error)) {
        values_ = std::move(*values);
        return;
    }
    // Unreadable settings are not missing settings: keep the file for a later look and go back
    // to the last set that was written whole.
    debugLog("stored settings unreadable, kept aside: " + error);
    keepDamagedAside();
    std::string backupError;
    if (auto values = readSettings(backupPath(), backupError)) {
        values_ = std::move(*values);
        writeThrough();
        return;
    }
    lost_ = true;
}

// The damaged file stays where it is until the good values replace it: a kill in between finds
// it damaged again, never gone (which would read as a new installation).
void KeyValueStore::keepDamagedAside() {
    auto aside = files::keepAside(path_, ".unreadable");
    if (!aside) debugLog("stored settings not kept aside: " + aside.error);
    replacingDamaged_ = true;
}

bool KeyValueStore::restoreFromLastGood(const std::string& key) {
    if (hasKey(key)) return false;
    std::string error;
    auto copy = readSettings(backupPath(), error);
    if (!copy || !copy->count(key)) return false;
    if (files::present(path_)) keepDamagedAside();
    values_ = std::move(*copy);
    writeThrough();
    return true;
}

std::string KeyValueStore::backupPath() const {
    return path_ + ".last-good";
}

bool KeyValueStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    writeThrough();
}

void KeyValueStore::setInts(const std::vector<std::pair<std::string, int>>& values) {
    for (const auto& [k, v] : values)
        values_[k] = v;
    writeThrough();
}

void KeyValueStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) writeThrough();
}

void KeyValueStore::deleteAll() {
    values_.clear();
    writeThrough();
}

std::vector<files::Status> KeyValueStore::takeFailures() {
    return std::exchange(failures_, {});
}

void KeyValueStore::writeThrough() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_)
        j[k] = v;
    std::string text = j.dump(1) + "\n";
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ++writes_;
    WriteBehind& writer = WriteBehind::shared();
    writer.forget(path_); // these values replace any refused before
    writer.forget(backupPath());
    auto status = files::writeAtomic(path_, bytes, syncWrites, !std::exchange(replacingDamaged_, false));
    if (!status) {
        // Tried again as a refused save is (with the next save and whenever the saves are put on
        // disk): a first start on a full disk would otherwise leave a save with no settings.
        writer.keepRefused(path_, bytes, syncWrites);
        writer.keepRefused(backupPath(), bytes, syncWrites);
    } else if (auto copied = files::writeAtomic(backupPath(), bytes, syncWrites); !copied) {
        // The copy follows only a whole write, so it always holds a good set.
        writer.keepRefused(backupPath(), bytes, syncWrites);
        status = copied;
    }
    if (!status) {
        debugLog("stored settings not written: " + status.error);
        failures_.push_back(status);
    }
}

bool KeyValueStore::failing() const {
    WriteBehind& writer = WriteBehind::shared();
    return writer.unwritten(path_) || writer.unwritten(backupPath());
}

KeyValueStore& KeyValueStore::shared() {
    static std::unique_ptr<KeyValueStore> store;
    static std::string folder; // the data folder it was made for: asked every frame, made rarely
    const std::string& now = app_paths::persistentDataPath();
    if (!store || folder != now) {
        store = std::make_unique<KeyValueStore>(now + "/settings.json");
        folder = now;
    }
    return *store;
}

} // namespace engine
