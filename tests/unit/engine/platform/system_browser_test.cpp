/*
 * Checks which addresses SystemBrowser lets out of the game. The fixture puts a recorder in place
 * of the system's opener, so an accepted address ends up in a list and a refused one only in the
 * log.
 */
#include "PlatformTestSupport.h"

#include "engine/platform/SystemBrowser.h"

#include <string>
#include <vector>

using engine::SystemBrowser;
using engine::testing::LogCapture;

namespace {

// The opener is static and its lambda holds this fixture's address, so TearDown has to take it out
// before the fixture is destroyed.
class SystemBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SystemBrowser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { SystemBrowser::setOpener(nullptr); }

    std::vector<std::string> opened;
    LogCapture log;
};

} // namespace

// Notice links come from the server: only web addresses may leave the game.
TEST_F(SystemBrowserTest, HandsOnWebAddressesUnchangedAndRefusesEverythingElse)
{
    const std::vector<std::string> accepted = {
        "https://www.facebook.com/reefa.fanpage",
        "http://127.0.0.1:8090/notice?id=3&lang=vi",
        "HTTPS://EXAMPLE.COM/",
    };
    for (const std::string& url : accepted) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(SystemBrowser::openURL(url));
    }
    EXPECT_EQ(opened, accepted);

    const char* refused[] = {
        "", "https://", "www.facebook.com", "file:///etc/passwd", "javascript:alert(1)",
        "intent://scan#Intent;end", "tel:0900000000", " https://example.com", "httpx://example.com",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(SystemBrowser::openURL(url));
    }
    // The count has not moved, so no refused address reached the opener.
    EXPECT_EQ(opened.size(), accepted.size());
    EXPECT_EQ(LogCapture::countContaining("refused to open"), std::size(refused));
}

TEST_F(SystemBrowserTest, WithoutAWindowNothingIsOpenedAndTheAddressIsLogged)
{
    // Undoes SetUp's recorder for this test alone.
    SystemBrowser::setOpener(nullptr); // the system's own: a unit test has no window
    EXPECT_FALSE(SystemBrowser::openURL("https://example.com/help"));
    EXPECT_EQ(LogCapture::countContaining("https://example.com/help"), 1u);
}
