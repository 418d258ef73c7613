/*
 * Keeps one journal, created on first use, that callers share.
 */
#include "support/probes.hpp"

namespace probes {
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}
ENGINE_BEHAVIOUR(Probe);
ENGINE_BEHAVIOUR(Counter);
} // namespace probes
