/*
 * Checks preferences kept in a file, where that file is placed, and a helper that replaces a
 * file's content. Each test works in its own temporary folder. A second preferences object on the
 * same path shows what flush really wrote.
 */
#include "utils/FileOperation.h"
#include "utils/Preferences.h"

#include "engine/platform/FileUtils.h"
#include "unit/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>

using engine::testing::TempFolder;

TEST(Preferences, DefaultIsKeptAndWrittenOnFlush)
{
    TempFolder folder;
    const std::string path = folder / "prefs.plist";
    Preferences* prefs = Preferences::create(path, true, false);
    // The key does not exist yet, so the default is returned and also stored for the next flush.
    EXPECT_TRUE(prefs->getBool("enable", true));
    EXPECT_FALSE(engine::FileUtils::getInstance()->isFileExist(path)) << "nothing is written before flush";
    prefs->putBool("sound", false);
    EXPECT_TRUE(prefs->flush());
    prefs->release();

    Preferences* reread = Preferences::create(path, true, false);
    // Both reads pass the opposite of the stored value as default, so a fallback could not pass
    // for a value from the file.
    EXPECT_TRUE(reread->getBool("enable", false)) << "the inserted default was written";
    EXPECT_FALSE(reread->getBool("sound", true));
    reread->release();
}

TEST(Preferences, NameIsInTheWritableFolderUnlessFullPath)
{
    TempFolder folder;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    files->setWritablePath(folder.path());
    Preferences* prefs = Preferences::create("game.plist", false, false);
    EXPECT_EQ(prefs->getFilePath(), folder / "game.plist");
    prefs->release();
    // The writable path belongs to the shared FileUtils, so it is put back for the tests that
    // follow.
    files->setWritablePath(previous);
}

TEST(FileOperation, SaveFileReplacesContent)
{
    TempFolder folder;
    const std::string path = folder / "orbit.json";
    ASSERT_TRUE(FileOperation::saveFile(path, "a much longer first text"));
    // The second text is shorter, so leftover bytes of the first would show in the comparison.
    ASSERT_TRUE(FileOperation::saveFile(path, "short"));
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(path), "short");
}
