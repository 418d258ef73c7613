/*
 * Keeps the ad network in an engine system and hands it out on request. A network put in by
 * install() is returned as it is; otherwise the first network() call reads the configuration and
 * builds the built-in one, and later calls ignore their path while that network is in place.
 */
#include "platform/ads/ad_network.hpp"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/ads/built_in_ad_network.hpp"
#include "platform/core/engine.hpp"

namespace engine::ads {

namespace {
// Holds the engine's network; made on first use and ended with the engine.
class AdNetworkSlot : public System {
  public:
    explicit AdNetworkSlot(Engine&) {}
    std::shared_ptr<AdNetwork> network;
};
} // namespace

AdNetwork& network(Engine& engine, const std::string& configAsset) {
    auto& slot = engine.system<AdNetworkSlot>();
    if (!slot.network) {
        nlohmann::json file;
        try {
            file = nlohmann::json::parse(engine.assets().readText(configAsset));
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(configAsset + ": not valid JSON: " + e.what());
        }
        // Assigned only once parsing has succeeded, so after a throw the slot is still empty and
        // the next call tries again.
        slot.network = std::make_shared<BuiltInAdNetwork>(engine, BuiltInAdConfig::parse(file, configAsset),
                                                          BuiltInAdNetwork::defaultClock());
    }
    return *slot.network;
}

void install(Engine& engine, std::shared_ptr<AdNetwork> network) {
    engine.system<AdNetworkSlot>().network = std::move(network);
}

} // namespace engine::ads
