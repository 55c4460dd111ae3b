// Web pages as any server may send them: no bytes may crash or hang the layout or the search
// for a link, a page is at least as wide as the viewport it is laid out in, and every picture
// it asks for has an absolute address.

#include "FuzzSupport.h"

#include "engine/Director.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/html/HtmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool prepared = (engine::Director::getInstance(), true);
    (void)prepared;
    const std::string html(reinterpret_cast<const char*>(data), size);
    const auto loader = [](const std::string& url, const std::function<void(const std::string&)>& done) {
        FUZZ_CHECK(url.find(':') != std::string::npos);
        done("");
    };
    {
        const engine::RefPtr<engine::html::HtmlDocument> page(
            engine::html::HtmlDocument::create(html, "http://127.0.0.1:8090/policy/privacy", loader));
        if (page) {
            for (const float width : {500.f, 90.f}) {
                page->layout(engine::Size{width, 700});
                const engine::Size laidOut = page->getContentSize();
                FUZZ_CHECK(laidOut.width >= width && laidOut.height >= 0);
                for (int i = 0; i <= 8; ++i)
                    page->linkAt(engine::Vec2{width * static_cast<float>(i % 3) / 2, laidOut.height * static_cast<float>(i) / 8});
            }
        }
    }
    engine::AutoreleasePool::instance().clear();
    return 0;
}
