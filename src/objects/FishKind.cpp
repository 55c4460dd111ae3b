/*
 * Holds the looks and hit outlines of the sixteen fish kinds in one constant table and turns a row
 * into a swim animation. A kind number picks the row, the row's prefix yields the frame names, and
 * the frames found under those names in the sprite frame cache become an animation stored under
 * the row's key. The first successful build therefore fixes both frames and delay for later
 * callers while the cache keeps the entry, so the kind's sprite sheet has to be loaded before it.
 */
#include "objects/FishKind.h"

#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"

#include <array>
#include <cstdio>

namespace {

// Row order is the lookup: kind k sits at position k - 1. Outline fractions are multiplied by the
// picture's size, so on a 100 x 200 picture kind 1's first vertex (0.525699, 0.029175) lies near
// (52.6, 5.8), slightly past the right edge at 50. Kind 6 repeats a vertex, which makes a
// zero-length edge that PolygonCustom's tests tolerate. The last key breaks the numbered pattern,
// so keys cannot be derived from the kind.
const std::array<FishKind, 16> kKinds{{
    {"fish1_caNemo", "GAME_CONFIG_ANIMKEY_ENEMY_FISH1",
     {{0.525699, 0.029175}, {0.384344, 0.375607}, {-0.181007, 0.245701}, {-0.40312, -0.01411}, {-0.20119, -0.187352},
      {0.404551, -0.317258}}},
    {"fish2_caNoc", "GAME_CONFIG_ANIMKEY_ENEMY_FISH2",
     {{0.496292, 0.004573}, {0.465303, 0.312171}, {0.201934, 0.393114}, {-0.464201, 0.036939}, {0.232923, -0.383988},
      {0.449808, -0.286852}}},
    {"fish3_suaBien", "GAME_CONFIG_ANIMKEY_ENEMY_FISH3",
     {{0.475484, 0.004195}, {0.363169, 0.256664}, {0.199018, 0.464587}, {-0.025611, 0.345771}, {-0.103371, -0.010659},
      {-0.01697, -0.292837}, {0.207659, -0.381944}, {0.354528, -0.174021}}},
    {"fish4_caChuon", "GAME_CONFIG_ANIMKEY_ENEMY_FISH4",
     {{0.515926, -0.030528}, {0.279098, 0.115481}, {-0.445287, 0.003172}, {0.279098, -0.109149}}},
    {"fish5_caAngler", "GAME_CONFIG_ANIMKEY_ENEMY_FISH5",
     {{0.36326, 0.053131}, {0.177358, 0.134093}, {0.018018, 0.376922}, {-0.336079, 0.053131}, {0.026872, -0.319218},
      {0.177358, 0.004573}}},
    {"fish6_caThanTien", "GAME_CONFIG_ANIMKEY_ENEMY_FISH6",
     {{0.493737, 0.027106}, {0.30496, 0.406397}, {-0.188775, 0.149015}, {-0.188775, 0.149015}, {-0.406597, -0.04063},
      {-0.188775, -0.148992}, {0.348511, -0.392826}}},
    {"fish7_ruaBien", "GAME_CONFIG_ANIMKEY_ENEMY_FISH7",
     {{0.47963, 0.003453}, {0.180127, 0.211267}, {-0.370964, 0.162374}, {-0.478791, 0.040119}, {-0.382946, -0.069894},
      {0.14418, -0.155468}}},
    {"fish8_saoBien", "GAME_CONFIG_ANIMKEY_ENEMY_FISH8",
     {{0.48642, 0.000011}, {0.213555, 0.138667}, {0.142366, 0.504224}, {-0.071188, 0.264731}, {-0.427106, 0.340355},
      {-0.213552, 0.012617}, {-0.379647, -0.315121}, {-0.071188, -0.239496}, {0.154231, -0.504202},
      {0.189826, -0.189071}}},
    {"fish9_caKim", "GAME_CONFIG_ANIMKEY_ENEMY_FISH9",
     {{0.493605, 0.017141}, {0.254765, 0.119895}, {0.053074, 0.342509}, {-0.435222, 0.034266}, {0.047766, -0.291103},
      {0.260073, -0.085614}}},
    {"fish10_caDuoi", "GAME_CONFIG_ANIMKEY_ENEMY_FISH10",
     {{0.49505, 0.00707}, {0.182392, 0.487356}, {-0.469, 0.00707}, {0.199764, -0.494408}}},
    {"fish11_TienCaDo", "GAME_CONFIG_ANIMKEY_ENEMY_FISH11",
     {{0.499482, -0.009648}, {0.33299, 0.164149}, {0.109642, 0.212429}, {-0.255832, 0.086901}, {-0.44263, 0.202773},
      {-0.430446, -0.251025}, {-0.255832, -0.02896}, {0.105581, -0.1931}, {0.33299, -0.164132}}},
    {"fish12_TienCaHong", "GAME_CONFIG_ANIMKEY_ENEMY_FISH12",
     {{0.47941, -0.009911}, {0.323703, 0.198393}, {0.122925, 0.218233}, {-0.249946, 0.099195}, {-0.4876, 0.198393},
      {-0.479409, -0.287643}, {-0.249946, -0.019831}, {0.114729, -0.178537}, {0.331899, -0.168617}}},
    {"fish13_TienCaXanh", "GAME_CONFIG_ANIMKEY_ENEMY_FISH13",
     {{0.500602, 0.01932}, {0.325596, 0.193117}, {0.130239, 0.202773}, {-0.252335, 0.086901}, {-0.476184, 0.202773},
      {-0.468044, -0.251025}, {-0.256406, -0.02896}, {0.126168, -0.164132}, {0.321526, -0.183444}}},
    {"fish14_caNhaTang", "GAME_CONFIG_ANIMKEY_ENEMY_FISH14",
     {{0.492257, 0.000006}, {0.461488, 0.226906}, {0.205104, 0.302536}, {-0.32817, 0.075636}, {-0.476871, 0.247534},
      {-0.481999, -0.23377}, {-0.32817, -0.054996}, {0.199982, -0.288772}, {0.45636, -0.199389}}},
    {"fish15_TienCaVang", "GAME_CONFIG_ANIMKEY_ENEMY_FISH15",
     {{0.486742, 0.000006}, {0.411443, 0.216257}, {0.115634, 0.20315}, {-0.250092, 0.07864}, {-0.459848, 0.20315},
      {-0.462537, -0.288327}, {-0.247403, -0.019655}, {0.118323, -0.163817}, {0.42489, -0.183478}}},
    {"fish16_caThanTai", "GAME_CONFIG_ANIMKEY_ENEMY_GODFISH",
     {{0.429794, -0.010769}, {0.370355, 0.193914}, {-0.452656, 0.043098}, {-0.461801, -0.04847},
      {0.356637, -0.210065}}},
}};

constexpr int kFrames = 16;
constexpr int kKindWithoutFrame12 = 13;

} // namespace

// Returns a reference into the table, so each kind has one lasting address, which frameNames
// relies on.
const FishKind& FishKind::of(int kind)
{
    // The range test comes before the subtraction: 16 gives position 15, while 0 or 17 falls back
    // to position 0.
    return kKinds[static_cast<std::size_t>(isKnown(kind) ? kind - 1 : 0)];
}

std::vector<std::string> FishKind::frameNames() const
{
    // Compares addresses, not contents: a copy of kind 13's row would not match and would ask for
    // the frame that does not exist.
    const bool skipsTwelve = this == &of(kKindWithoutFrame12);
    std::vector<std::string> names;
    names.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        // For kind 13 the numbers run 11, 13, 13, 14, which keeps the count at sixteen and the
        // loop as long as the other kinds'.
        const int number = skipsTwelve && i == 12 ? 13 : i;
        char name[64];
        // Zero-padded to five digits from 00000, as in fish1_caNemo_00000.png. The longest name in
        // the table fits the buffer easily; a longer prefix would be cut off silently.
        std::snprintf(name, sizeof name, "%s_%05d.png", framePrefix, number);
        names.push_back(name);
    }
    return names;
}

engine::Animation* FishKind::swimAnimation(float delay) const
{
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    if (engine::Animation* cached = cache->getAnimation(animationKey)) return cached;
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : frameNames())
        if (engine::SpriteFrame* frame = sheets->getSpriteFrameByName(name)) frames.push_back(frame);
    // Returns before anything is cached, so a later call can still build the animation once the
    // sheet is loaded.
    if (frames.empty()) return nullptr;
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay, 1);
    animation->setRestoreOriginalFrame(false);
    cache->addAnimation(animation, animationKey);
    return animation;
}
