/*
 * Makes autoreleased waits, each defined by its duration alone.
 */
#include "engine/action/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(_duration); }
// A wait is the same backwards, so a plain copy serves.
DelayTime* DelayTime::reverse() const { return create(_duration); }

} // namespace engine
