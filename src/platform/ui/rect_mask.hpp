#pragma once
// Clips the drawing and the pointer hits of everything below its object to its rectangle (the
// viewport of a scroll area).
//
// JSON: {"type": "RectMask"}
#include "platform/core/behaviour.hpp"

namespace engine {

class RectMask : public Behaviour {};

} // namespace engine
