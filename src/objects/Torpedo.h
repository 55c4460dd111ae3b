#pragma once

#include "objects/Flight.h"
#include "objects/ScreenQuarters.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>

// The drill-shaped missile of the torpedo item. The room keeps one per seat, aims it from the
// seat's gun and arms it with setTorpedo. It flies at 1800 points per second, bounces off the
// window's edges (15 times for an item), drills through the fish it touches and, once its
// bounces are used up and it has left the screen, says that it is spent: the room then tells
// the server that the item's time is over. It is never removed; each use re-arms it.
//
// Positions are the room's coordinates; rotations degrees, clockwise positive.
class Torpedo : public engine::Node {
public:
    static constexpr float kSpeed = 1800; // points per second
    static constexpr float kRadius = 160; // collision radius, points
    static constexpr int kItemBounces = 15;

    static Torpedo* createTorpedo(const engine::Vec2& direction, int bounces, const std::string& itemId);
    bool initTorpedo(const engine::Vec2& direction, int bounces, const std::string& itemId);

    // Arms the torpedo along the unit vector `direction`, turned by `rotation` degrees; the
    // caller places it.
    void setTorpedo(const engine::Vec2& direction, float rotation, int bounces, const std::string& itemId);
    // Put away: not flying, hidden, bounces back to 15.
    void resetTorpedo();
    // Called with the item's id when the torpedo has used its bounces and left the field (it is
    // then put away).
    void setOnSpent(std::function<void(const std::string& itemId)> spent) { _onSpent = std::move(spent); }

    void update(float dt) override;

    // --- properties ---
    // The id of the torpedo item that fired it.
    virtual const std::string& getTID() const { return _tid; }
    virtual void setTID(const std::string& id) { _tid = id; }
    virtual int getNBounce() const { return _flight.bounces; }
    virtual void setNBounce(int bounces) { _flight.bounces = bounces; }
    virtual float getTRadius() const { return _tRadius; }
    virtual void setTRadius(float radius) { _tRadius = radius; }
    virtual bool getTShoot() const { return _tShoot; }
    virtual void setTShoot(bool shoot) { _tShoot = shoot; }

    const engine::Vec2& getDirection() const { return _flight.direction; }
    const ScreenQuarters& getQuarters() const { return _quarters; }
    engine::Sprite* getTip() const { return _tip.get(); }
    engine::Sprite* getBody() const { return _body.get(); }

private:
    // Content size = the tip's size, with the tip at the centre.
    void fitToTip();
    // Where the drill body sits behind the tip: left of it, or right of it when mirrored.
    engine::Vec2 bodyPlace(bool mirrored) const;

    std::string _tid;
    float _tRadius = kRadius;
    bool _tShoot = false;
    std::function<void(const std::string& itemId)> _onSpent;

    Flight _flight;
    ScreenQuarters _quarters{engine::Size{}};
    engine::RefPtr<engine::Sprite> _tip, _body;
};
