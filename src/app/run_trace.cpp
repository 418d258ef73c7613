/*
 * Appends one JSON object per frame to a file that the constructor opens once and that stays open
 * as long as the object lives.
 */
#include "app/run_trace.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/engine.hpp"
#include "platform/physics/rigidbody.hpp"

namespace app {

RunTrace::RunTrace(const std::string& path) : path_(path), out_(path) {
    if (!out_) throw std::runtime_error("can't write the trace \"" + path + "\"");
}

void RunTrace::frame(const engine::Engine& engine) {
    nlohmann::json line;
    line["frame"] = engine.frameCount();
    line["scene"] = engine.activeScene().name;
    nlohmann::json sections = engine.reportSections();
    // The level table is the same in every frame but the last; the final report has it.
    for (auto& [key, section] : sections.items())
        if (section.is_object() && section.contains("data") && section["data"].is_object())
            section["data"].erase("levelData");
    line["sections"] = std::move(sections);
    nlohmann::json movers = nlohmann::json::array();
    for (auto* rb : engine.findObjectsOfType<engine::Rigidbody>()) {
        // Static bodies and inactive objects are left out, so the list can be empty.
        if (rb->bodyType == engine::BodyType::Static || !rb->object().activeInHierarchy()) continue;
        engine::Vec3 p = rb->object().transform().position();
        // Velocity is asked only of a Rigidbody that has a body; one without is listed with zero
        // velocity.
        engine::Vec2 v = rb->hasBody() ? rb->velocity() : engine::Vec2{};
        // Each mover is a flat array in the order name, x, y, vx, vy; z is dropped.
        movers.push_back({rb->object().name, p.x, p.y, v.x, v.y});
    }
    line["movers"] = std::move(movers);
    out_ << line.dump() << '\n';
    // '\n' doesn't flush the stream, so a refused write may show up here some frames after its
    // own.
    if (!out_) throw std::runtime_error("can't write the trace \"" + path_ + "\"");
}

} // namespace app
