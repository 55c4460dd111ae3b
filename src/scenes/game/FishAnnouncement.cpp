#include "scenes/game/FishAnnouncement.h"

#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "objects/Form.h"

#include <cmath>

namespace {

constexpr float kFramesPerSecond = 60; // a fish takes one path point per frame
// A fish told to appear later than this (seconds) would never be seen: it is not created.
constexpr float kLongestDelay = 3600;
// Start indices beyond this many points either way are as good as "past the end" or "before
// the start"; keeping them small keeps the float-to-int conversion defined.
constexpr float kIndexLimit = 1e9f;

// The orbit's id and point index, which travel in an object of their own.
void readOrbit(const ParamObject& fish, FishAnnouncement& out)
{
    if (ParamObject* orbit = fish.GetParamObject(ParamsKey::ORBIT)) {
        out.orbitId = orbit->GetInt(ParamsKey::ID);
        out.pointIndex = orbit->GetInt(ParamsKey::POINT_INDEX);
    }
}

int toIndex(float value)
{
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::fmax(-kIndexLimit, std::fmin(kIndexLimit, value)));
}

} // namespace

FishAnnouncement FishAnnouncement::read(const ParamObject& fish)
{
    FishAnnouncement out;
    out.uid = fish.GetUtfString(ParamsKey::UID);
    out.type = fish.GetInt(ParamsKey::TYPE);
    readOrbit(fish, out);
    out.timeLife = fish.GetInt(ParamsKey::TIME_LIFE);
    out.offset = engine::Vec2{static_cast<float>(fish.GetDouble(ParamsKey::OFFSET_X)),
                              static_cast<float>(fish.GetDouble(ParamsKey::OFFSET_Y))};
    out.hasOffsetTime = fish.ContainsKey(ParamsKey::OFFSET_TIME);
    out.offsetTime = fish.GetDouble(ParamsKey::OFFSET_TIME);
    out.startDirect = fish.GetInt(ParamsKey::START_DIRECT);
    return out;
}

const Form* FishAnnouncement::form() const
{
    return Form::byNumber(orbitId);
}

FishAnnouncement::Start FishAnnouncement::startInTable(int pathPoints) const
{
    if (!hasOffsetTime) return {true, 0, pointIndex};
    const float t = static_cast<float>(timeLife) / 1000;
    const float d = static_cast<float>(offsetTime);
    if (!(t > 0) || !(d - t <= kLongestDelay)) return {};
    if (d - t >= 0) return {true, d - t, pointIndex};
    // Swum since it appeared, d - t seconds ago, at one point a frame; the path counts from its end.
    const float n = static_cast<float>(pathPoints);
    const float swum = std::trunc(((n / kFramesPerSecond) + d) * kFramesPerSecond - t * kFramesPerSecond);
    return {true, 0, toIndex(n - swum)};
}

FishAnnouncement::Start FishAnnouncement::startOnEntry() const
{
    const float delay = hasOffsetTime ? static_cast<float>(offsetTime) : 0;
    if (!(delay <= kLongestDelay)) return {};
    return {true, delay > 0 ? delay : 0, pointIndex};
}

SeatedPlayer SeatedPlayer::read(const ParamObject& player)
{
    SeatedPlayer out;
    out.name = player.GetUtfString(ParamsKey::NAME);
    out.title = player.GetUtfString(ParamsKey::TITLE);
    out.avatar = player.GetUtfString(ParamsKey::AVATAR);
    out.seat = player.ContainsKey(ParamsKey::SEAT) ? player.GetInt(ParamsKey::SEAT) : -1;
    out.gunId = player.GetInt(ParamsKey::GUN_ID);
    out.money = static_cast<long>(player.GetLong(ParamsKey::MONEY));
    out.gold = static_cast<long>(player.GetLong(ParamsKey::GOLD));
    out.playerState = player.GetInt(ParamsKey::STATE_PLAYER);
    return out;
}
