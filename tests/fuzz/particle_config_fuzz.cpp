// Particle-Designer emitter files, embedded texture included (base64 of a gzip, zlib or plain
// picture): no input may crash or hang the property-list reader or the emitter reader.

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto dict = engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!dict) return 0;
    engine::readParticleConfig(*dict, "res/hd/particle_fuzz.plist");
    // An embedded texture is cached under the file's name; each input must decode its own.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::instance().clear();
    return 0;
}
