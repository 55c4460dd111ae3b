// Spine skeletons (JSON 3.8) over a real atlas: no input may crash or hang the reader, and a
// skeleton it accepts holds bones and finds what it names.

#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = std::string(REEFA_SOURCE_ROOT) + "/res/hd/";
    static const std::string atlas = engine::FileUtils::getInstance()->getStringFromFile(folder + "thangiao.atlas");
    const std::string json(reinterpret_cast<const char*>(data), size);
    if (engine::SkeletonData* skeleton = engine::SkeletonData::createFromText(json, atlas, folder, 1, "fuzz")) {
        FUZZ_CHECK(!skeleton->getBones().empty());
        for (const auto& animation : skeleton->getAnimations()) FUZZ_CHECK(skeleton->findAnimation(animation.name));
    }
    engine::AutoreleasePool::instance().clear();
    return 0;
}
