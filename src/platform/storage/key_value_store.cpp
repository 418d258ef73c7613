#include "platform/storage/key_value_store.hpp"

#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/services.hpp"
#include "platform/os/app_paths.hpp"
#include "platform/os/files.hpp"

namespace engine {

bool KeyValueStore::syncWrites = false;

KeyValueStore::KeyValueStore(std::string filePath) : path_(std::move(filePath)) {
    if (!files::exists(path_)) return;
    std::string error;
    auto bytes = files::read(path_, 1u << 20, &error);
    bool ok = false;
    if (bytes) {
        auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
        if (j.is_object()) {
            ok = true;
            for (auto it = j.begin(); it != j.end() && ok; ++it) {
                ok = it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
                     it->get<long long>() <= std::numeric_limits<int>::max();
                if (ok) values_[it.key()] = it->get<int>();
            }
        }
        error = path_ + ": not a settings file";
    }
    if (!ok) {
        values_.clear();
        debugLog("stored settings unreadable, kept aside: " + error);
        files::rename(path_, path_ + ".unreadable");
    }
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

void KeyValueStore::deleteKey(const std::string& key) {
    if (values_.erase(key)) writeThrough();
}

void KeyValueStore::deleteAll() {
    values_.clear();
    writeThrough();
}

void KeyValueStore::writeThrough() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values_)
        j[k] = v;
    std::string text = j.dump(1) + "\n";
    auto status = files::writeAtomic(path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                     syncWrites);
    if (!status) debugLog("stored settings not written: " + status.error);
}

KeyValueStore& KeyValueStore::shared() {
    static std::unique_ptr<KeyValueStore> store;
    std::string path = app_paths::persistentDataPath() + "/settings.json";
    if (!store || store->path() != path) store = std::make_unique<KeyValueStore>(path);
    return *store;
}

} // namespace engine
