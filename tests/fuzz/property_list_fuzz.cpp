// Property lists as files on disk may hold them (settings, sprite sheets, particles, texts): no
// input may crash or hang the reader, and what it reads, written and read again, is written the
// same way: nothing is lost or altered on the way through a save.

#include "FuzzSupport.h"

#include "engine/platform/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto map = engine::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!map) return 0;
    const std::string written = engine::formatPropertyList(*map);
    std::string error;
    const auto reread = engine::parsePropertyList(written, &error);
    if (!reread) std::fprintf(stderr, "%s\n", error.c_str());
    FUZZ_CHECK(reread);
    FUZZ_CHECK(engine::formatPropertyList(*reread) == written);
    return 0;
}
