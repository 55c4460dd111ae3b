#pragma once

#include "objects/Flight.h"
#include "objects/ScreenQuarters.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

// One cannon shot flying across the room. The room keeps a fixed ring of bullets (BulletRing)
// and a cannon re-arms the next one with setBullet. A bullet flies straight at 1200 points per
// second, bounces off the window's edges a limited number of times, records which screen
// quarters it touches and, after its last bounce, leaves the screen and tells the server
// ("fire_out_of_game"). A hit turns it into a net that opens and vanishes (headShoot).
//
// Positions are the room's coordinates; rotations degrees, clockwise positive.
class Bullet : public engine::Node {
public:
    static constexpr float kSpeed = 1200; // points per second
    static constexpr float kRadius = 30;  // collision radius, points

    // A bullet of `kind` (1..6; any other kind shows no picture), not flying until setBullet.
    static Bullet* createBullet(bool fake, int kind, int seat, const engine::Vec2& direction, int bounces, bool seek,
                                const std::string& id);
    bool initBullet(bool fake, int kind, int seat, const engine::Vec2& direction, int bounces, bool seek,
                    const std::string& id);

    // Re-arms the bullet: from `start` (room coordinates) along the unit vector `direction`,
    // turned by `rotation` degrees. A kind outside 1..6 keeps the picture and net it had.
    void setBullet(const engine::Vec2& start, int kind, bool fake, int seat, const engine::Vec2& direction,
                   float rotation, int bounces, bool seek, const std::string& id);
    // The bullet hit a fish: it stops and bursts into its net, then hides.
    void headShoot();
    // Put away: not flying, not seeking, hidden.
    void resetBullet();

    void update(float dt) override;

    // --- properties ---
    // The server's id of the shot; "" for a shot shown before the server confirmed it.
    virtual const std::string& getBID() const { return _bid; }
    virtual void setBID(const std::string& id) { _bid = id; }
    // The shooter's seat.
    virtual int getBSelf() const { return _bSelf; }
    virtual void setBSelf(int seat) { _bSelf = seat; }
    // Bounces left; 0 is the final flight off the screen, below 0 the bullet stands still.
    virtual int getNBounce() const { return _flight.bounces; }
    virtual void setNBounce(int bounces) { _flight.bounces = bounces; }
    virtual float getBRadius() const { return _bRadius; }
    virtual void setBRadius(float radius) { _bRadius = radius; }
    // Flying: the bullet moves and can hit.
    virtual bool getBShoot() const { return _bShoot; }
    virtual void setBShoot(bool shoot) { _bShoot = shoot; }
    // Aimed at the locked fish: it passes through every other fish.
    virtual bool getBSeek() const { return _bSeek; }
    virtual void setBSeek(bool seek) { _bSeek = seek; }
    // Shown before the server confirmed the shot: it never reports a hit.
    virtual bool getBFake() const { return _bFake; }
    virtual void setBFake(bool fake) { _bFake = fake; }

    const engine::Vec2& getDirection() const { return _flight.direction; }
    const ScreenQuarters& getQuarters() const { return _quarters; }
    // The bullet's picture (child tag 1): the shot, or its net after a hit.
    engine::Sprite* getPicture() const { return _picture.get(); }
    const std::string& getNetFrame() const { return _netFrame; }

private:
    // Shows the kind's picture and takes its net; false for a kind outside 1..6.
    bool showKind(int kind);
    // Content size = the picture's size, with the picture at the centre.
    void fitToPicture();

    std::string _bid;
    int _bSelf = -1;
    float _bRadius = kRadius;
    bool _bShoot = false;
    bool _bSeek = false;
    bool _bFake = false;

    Flight _flight;
    ScreenQuarters _quarters{engine::Size{}};
    std::string _netFrame;
    engine::RefPtr<engine::Sprite> _picture;
    engine::RefPtr<engine::Node> _marker; // the empty child with tag 2
};
