/*
 * Defines the shared blend presets as source and destination factors; DISABLE pairs One with Zero,
 * so the source simply replaces the destination.
 */
#include "engine/render/RenderTypes.h"

namespace engine {

const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
const BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
const BlendFunc BlendFunc::DISABLE{BlendFactor::One, BlendFactor::Zero};

} // namespace engine
