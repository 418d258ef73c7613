/*
 * Passes Price to the engine's behaviour macro; its data sits in the header.
 */
#include "data/price.hpp"

ENGINE_BEHAVIOUR(Price);
