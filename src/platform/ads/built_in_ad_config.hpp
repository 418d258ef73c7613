#pragma once
// What the built-in ad network serves and how it behaves: read from the "network" section of an
// ads data file, which also lists the ad units ("adUnits", name -> id) the game asks for.
//
//   "network": {"seed": 7, "fillRate": 0.9, "failureMessages": ["No fill", "Network error"],
//               "loadSeconds": [0.4, 1.2], "loadFrames": 30,
//               "reward": {"type": "coins", "amount": 10},
//               "interstitialClosableAfter": 3, "rewardedSeconds": 5,
//               "promotion": "templates/ads/promotion.json"}
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/ad_network.hpp"

namespace engine::ads {

struct BuiltInAdConfig {
    std::vector<std::string> adUnits; // the ids it fills; another id fails to load
    std::uint64_t seed = 1;           // the outcomes' random source, in repeatable runs
    double fillRate = 1.0;            // chance that a load succeeds
    std::vector<std::string> failureMessages{"No fill"};
    double loadSecondsMin = 0.5, loadSecondsMax = 1.5; // real-time clock
    unsigned loadFrames = 30;                          // frame clock
    AdReward reward{"coins", 10};
    float interstitialClosableAfter = 3.0f;
    float rewardedSeconds = 5.0f;
    std::string promotion; // the full-screen card's template (asset path)

    // Throws std::runtime_error naming the file, the JSON pointer and what was expected.
    static BuiltInAdConfig parse(const nlohmann::json& file, const std::string& fileName);
};

} // namespace engine::ads
