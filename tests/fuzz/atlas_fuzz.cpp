// Spine texture atlases: no input may crash or hang the reader. The pages the real atlases name
// are small pictures in a scratch folder (real pages, kept in the texture cache, would fill the
// memory as the fuzzer finds them); a minimal skeleton follows, so an atlas that reads well
// also gives a skeleton.

#include "FuzzSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/SkeletonData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

std::string pagesFolder()
{
    const std::string folder = scratchFolder();
    for (const char* page : {"thangiao.png", "bom.png", "nguloi.png", "thunder.png", "tronsang.png"})
        std::filesystem::copy_file(std::string(REEFA_SOURCE_ROOT) + "/res/hd/border_white_32x32.png", folder + page);
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = pagesFolder();
    static const std::string json = R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"glow"}],
        "skins":[{"name":"default","attachments":{"s":{"glow":{"width":10,"height":10}}}}]})";
    const std::string atlas(reinterpret_cast<const char*>(data), size);
    engine::SkeletonData::createFromText(json, atlas, folder, 1, "fuzz");
    engine::AutoreleasePool::instance().clear();
    return 0;
}
