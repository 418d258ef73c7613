/*
 * Holds just the behaviour macro for RectMask, which has no members.
 */
#include "platform/ui/rect_mask.hpp"

#include "platform/core/reflection.hpp"

namespace engine {

ENGINE_BEHAVIOUR(RectMask);

} // namespace engine
