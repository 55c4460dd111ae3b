/*
 * Turns an emitter dictionary into a ParticleConfig. Numbers are looked up by key with a fallback,
 * the emission rate is derived from them, and the texture is resolved last. That lookup tries the
 * named file beside the plist, then the name as given, then the embedded data, which passes
 * through base64, optional inflation and image decoding on its way into the texture cache. When no
 * texture can be had the field stays null and the other settings are still returned.
 */
#include "engine/scene/ParticleConfig.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/render/TextureCache.h"

#include <sodium.h>
#include <zlib.h>

#include <algorithm>

namespace engine {
namespace {

// A missing key gives the fallback, which replaces the default declared in ParticleConfig: without
// "angle" the result is 0, not 90.
float number(const ValueMap& dict, const char* key, float fallback = 0)
{
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

int integer(const ValueMap& dict, const char* key, int fallback = 0)
{
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asInt();
}

// A missing channel reads as 0, so a colour without its Alpha key is fully transparent.
Color4F color(const ValueMap& dict, const std::string& prefix)
{
    return {number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
            number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str())};
}

Bytes decodeBase64(const std::string& text)
{
    // Four characters carry three bytes; the extra 3 covers what the division rounds away: for 10
    // characters, 10 * 3 / 4 gives 7 and the buffer gets 10.
    Bytes out(text.size() * 3 / 4 + 3);
    std::size_t length = 0;
    // With no end pointer passed, characters left over after the base64 text also count as an
    // error.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return {};
    out.resize(length);
    return out;
}

// gzip (1F 8B) and zlib (78 xx) streams are inflated; anything else is taken as the image itself.
Bytes inflateIfCompressed(Bytes data)
{
    const bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    const bool zlib = data.size() >= 2 && data[0] == 0x78;
    if (!gzip && !zlib) return data;
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return {}; // +32: detect gzip or zlib header
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(data.size());
    Bytes out;
    std::uint8_t chunk[16384];
    int status = Z_OK;
    // A pass yields up to 16384 bytes, so 40000 bytes of output arrive as 16384, 16384 and 7232.
    // Truncated input ends the loop too, because inflate then returns Z_BUF_ERROR.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    // Output from a stream that broke off early is dropped, so half an image never reaches the
    // decoder.
    return status == Z_STREAM_END ? out : Bytes{};
}

std::string folderOf(const std::string& path)
{
    // The slash is kept so that a file name can be appended directly: "fx/fire.plist" gives "fx/",
    // and "fire.plist" gives an empty folder.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* embeddedTexture(const std::string& base64, const std::string& key)
{
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* cached = cache->getTextureForKey(key)) return cached;
    const Bytes bytes = inflateIfCompressed(decodeBase64(base64));
    RefPtr<Image> image = new Image();
    image->release(); // the RefPtr holds the only reference
    // Empty bytes mean that either the base64 or the inflate step failed.
    if (bytes.empty() || !image->initWithImageData(bytes.data(), bytes.size())) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(*image);
    cache->addTexture(texture, key);
    return texture;
}

Texture2D* loadTexture(const ValueMap& dict, const std::string& plistPath)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fileName = dict.count("textureFileName") ? dict.at("textureFileName").asString() : "";
    if (!fileName.empty()) {
        const std::string besidePlist = folderOf(files->fullPathForFilename(plistPath)) + fileName;
        // The first candidate that exists settles the matter: the result of addImage is returned
        // as it is, without turning to the embedded data.
        for (const std::string& candidate : {besidePlist, fileName})
            if (files->isFileExist(candidate)) return TextureCache::getInstance()->addImage(candidate);
    }
    const std::string data = dict.count("textureImageData") ? dict.at("textureImageData").asString() : "";
    if (!data.empty()) {
        if (Texture2D* texture = embeddedTexture(data, plistPath + "#textureImageData")) return texture;
        logError("particle file \"" + plistPath + "\": its embedded texture does not decode");
        return nullptr;
    }
    // A dictionary with neither a file name nor embedded data gives null without a log line.
    if (!fileName.empty()) logError("particle file \"" + plistPath + "\": texture \"" + fileName + "\" not found");
    return nullptr;
}

} // namespace

ParticleConfig readParticleConfig(const ValueMap& dict, const std::string& plistPath)
{
    ParticleConfig c;
    c.mode = number(dict, "emitterType") == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    c.totalParticles = std::max(0, integer(dict, "maxParticles"));
    c.duration = number(dict, "duration", -1);
    c.life = number(dict, "particleLifespan");
    c.lifeVar = number(dict, "particleLifespanVariance");
    // Spreads a full population over one lifespan: 100 particles living 2 s need 50 per second. A
    // lifespan of 0 gives rate 0, with which ParticleSystem::update emits nothing.
    c.emissionRate = c.life > 0 ? c.totalParticles / c.life : 0;
    c.angle = number(dict, "angle");
    c.angleVar = number(dict, "angleVariance");
    c.posVar = {number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey")};

    c.startSize = number(dict, "startParticleSize");
    c.startSizeVar = number(dict, "startParticleSizeVariance");
    c.endSize = number(dict, "finishParticleSize");
    c.endSizeVar = number(dict, "finishParticleSizeVariance");
    c.startSpin = number(dict, "rotationStart");
    c.startSpinVar = number(dict, "rotationStartVariance");
    c.endSpin = number(dict, "rotationEnd");
    c.endSpinVar = number(dict, "rotationEndVariance");
    c.startColor = color(dict, "startColor");
    c.startColorVar = color(dict, "startColorVariance");
    c.endColor = color(dict, "finishColor");
    c.endColorVar = color(dict, "finishColorVariance");

    c.gravity = {number(dict, "gravityx"), number(dict, "gravityy")};
    c.speed = number(dict, "speed");
    c.speedVar = number(dict, "speedVariance");
    c.radialAccel = number(dict, "radialAcceleration");
    c.radialAccelVar = number(dict, "radialAccelVariance");
    c.tangentialAccel = number(dict, "tangentialAcceleration");
    c.tangentialAccelVar = number(dict, "tangentialAccelVariance");

    // The larger radius is the start, so particles normally spiral inwards.
    c.startRadius = number(dict, "maxRadius");
    c.startRadiusVar = number(dict, "maxRadiusVariance");
    c.endRadius = number(dict, "minRadius");
    c.endRadiusVar = number(dict, "minRadiusVariance");
    c.rotatePerSecond = number(dict, "rotatePerSecond");
    c.rotatePerSecondVar = number(dict, "rotatePerSecondVariance");

    c.blend = {static_cast<BlendFactor>(integer(dict, "blendFuncSource", 770)),
               static_cast<BlendFactor>(integer(dict, "blendFuncDestination", 771))};
    c.texture = loadTexture(dict, plistPath);
    return c;
}

} // namespace engine
