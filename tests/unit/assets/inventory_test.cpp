// Every resource the game loads, read through the engine's own loaders. The names come from the
// asset manifests (tools/art/manifest/*.txt): one name a line, as the game asks for it, with the
// sheet a frame lives in after a tab. A missing or misnamed resource fails here by name.

#include "support/EngineTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SkeletonData.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Manifest {
    std::map<std::string, std::vector<std::string>> framesBySheet;
    std::vector<std::string> files;
};

Manifest readManifests()
{
    Manifest manifest;
    const std::filesystem::path folder = std::filesystem::path(REEFA_SOURCE_ROOT) / "tools/art/manifest";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            const auto tab = line.find('\t');
            if (tab == std::string::npos)
                manifest.files.push_back(line);
            else
                manifest.framesBySheet[line.substr(tab + 1)].push_back(line.substr(0, tab));
        }
    }
    return manifest;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The sheets in the order the game adds them: the login sheet at start, then the loading steps.
std::vector<std::string> sheetsInLoadingOrder()
{
    std::vector<std::string> sheets{"res/hd/sprites.plist"};
    char name[32];
    for (int i = 1; i <= 11; ++i) {
        std::snprintf(name, sizeof name, "res/hd/fish_%02d.plist", i);
        sheets.push_back(name);
    }
    sheets.insert(sheets.end(), {"res/hd/lobby.plist", "res/hd/canon.plist", "res/hd/ingame.plist"});
    for (int i = 12; i <= 16; ++i) {
        std::snprintf(name, sizeof name, "res/hd/fish_%02d.plist", i);
        sheets.push_back(name);
    }
    return sheets;
}

} // namespace

class InventoryTest : public engine::testing::EngineTest {};

TEST_F(InventoryTest, EveryFrameIsInItsSheetOnceTheSheetIsLoaded)
{
    const Manifest manifest = readManifests();
    ASSERT_FALSE(manifest.framesBySheet.empty());
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheetsInLoadingOrder()) {
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet)) << sheet;
        auto it = manifest.framesBySheet.find(sheet);
        if (it == manifest.framesBySheet.end()) continue;
        for (const std::string& frame : it->second) {
            SpriteFrame* spriteFrame = cache->getSpriteFrameByName(frame);
            ASSERT_NE(spriteFrame, nullptr) << frame << " is not in " << sheet;
            EXPECT_GT(spriteFrame->getOriginalSize().width, 0) << frame;
        }
    }
    // Every sheet a manifest names is one the game loads.
    const auto order = sheetsInLoadingOrder();
    for (const auto& [sheet, frames] : manifest.framesBySheet)
        EXPECT_NE(std::find(order.begin(), order.end(), sheet), order.end()) << sheet << " is never loaded";
}

TEST_F(InventoryTest, EveryFileResolvesAndParsesWithItsLoader)
{
    const Manifest manifest = readManifests();
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& name : manifest.files) {
        SCOPED_TRACE(name);
        const std::string path = files->fullPathForFilename(name);
        ASSERT_FALSE(path.empty()) << name << " does not resolve through the search paths";
        if (endsWith(name, ".png") || endsWith(name, ".jpg")) {
            EXPECT_NE(TextureCache::getInstance()->addImage(name), nullptr);
        } else if (name.rfind("particle_", 0) == 0 && endsWith(name, ".plist")) {
            ParticleSystem* particles = ParticleSystem::create(name);
            ASSERT_NE(particles, nullptr);
            EXPECT_NE(particles->getTexture(), nullptr);
            EXPECT_GT(particles->getTotalParticles(), 0);
        } else if (endsWith(name, ".plist")) {
            EXPECT_FALSE(files->getValueMapFromFile(name).empty());
        } else if (endsWith(name, ".json") && name.rfind("res/hd/", 0) == 0) {
            const std::string base = name.substr(0, name.size() - 5);
            SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(name, base + ".atlas");
            ASSERT_NE(skeleton->getSkeletonData(), nullptr);
            // Each effect skeleton plays the animation named after it.
            const std::string own = base.substr(base.rfind('/') + 1);
            EXPECT_NE(skeleton->getSkeletonData()->findAnimation(own), nullptr) << "no animation " << own;
        } else if (endsWith(name, ".json")) {
            rapidjson::Document document;
            document.Parse(files->getStringFromFile(name).c_str());
            EXPECT_FALSE(document.HasParseError());
        } else if (endsWith(name, ".fnt")) {
            Label* label = Label::createWithBMFont(name, "+0123456789");
            EXPECT_GT(label->getContentSize().width, 0);
        } else if (endsWith(name, ".ttf") || endsWith(name, ".TTF")) {
            Label* label = Label::createWithTTF("Bắn cá vàng — Đồng ý", name, 30);
            EXPECT_GT(label->getContentSize().width, 0);
        } else {
            // Skeleton atlases (read with their skeletons above) and sounds: present and not
            // empty here; the audio engine's tests decode every sound.
            EXPECT_FALSE(files->getDataFromFile(name).empty());
        }
    }
}
