/*
 * Runs the shared ConstString instance over the game's own text table and a one-entry table,
 * checking that loading swaps the whole table and that a key without a text gives back the key
 * itself.
 */
#include "texts/ConstString.h"

#include "engine/platform/PropertyList.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::testing::TempFolder;

TEST(ConstString, TheTextFileHoldsEveryKey)
{
    ConstString* texts = ConstString::getInstance();
    texts->loadConfig();
    const std::string keys[] = {texts->Version, texts->NetworkError, texts->OutStanding, texts->Connection_Lost,
                                texts->ValidateNameLenght, texts->TextHelp8};
    for (const std::string& key : keys) {
        // A lookup that finds nothing returns its key, so a text equal to the key means a gap in
        // the table.
        EXPECT_NE(texts->getString(key), key) << key << " has no text";
        EXPECT_FALSE(texts->getString(key).empty()) << key;
    }
    EXPECT_EQ(texts->OutStanding, "OutStanding");
}

TEST(ConstString, LoadingReplacesTheWholeTable)
{
    TempFolder folder;
    const std::string small = folder / "small.plist";
    std::ofstream(small) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                            "<key>Yes</key><string>Có</string></dict></plist>";
    ConstString* texts = ConstString::getInstance();
    texts->loadConfig();
    texts->loadFile(small);
    EXPECT_EQ(texts->getString(texts->Yes), "Có");
    EXPECT_EQ(texts->getString(texts->No), "No") << "a key the table lacks reads as itself";
    // Brings the full table back for later users of the shared instance, twice, since a repeated
    // load must still leave every text readable.
    texts->loadConfig();
    texts->loadConfig();
    EXPECT_NE(texts->getString(texts->No), "No");
}
