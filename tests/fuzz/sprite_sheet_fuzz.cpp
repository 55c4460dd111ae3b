// Sprite sheets (property lists of format 2 and 3 with rotated, trimmed and aliased frames): no
// input may crash or hang the reader. Each input is the sheet file itself, read from a scratch
// folder that also holds the "sheet.png" a sheet may name.

#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string sheetPath()
{
    const std::string folder = scratchFolder();
    std::filesystem::copy_file(std::string(REEFA_SOURCE_ROOT) + "/res/hd/border_white_32x32.png", folder + "sheet.png");
    return folder + "sheet.plist";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string sheet = sheetPath();
    std::ofstream(sheet, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(sheet);
    cache->removeSpriteFrames();
    engine::AutoreleasePool::instance().clear();
    return 0;
}
