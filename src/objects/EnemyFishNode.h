#pragma once

#include "objects/InfoItem.h"
#include "objects/PolygonCustom.h"
#include "objects/ScreenQuarters.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

// One fish swimming in the room. It follows its path by itself, one path point per frame:
// every frame it takes the next point, turns to the point's angle, moves its shadow, rebuilds
// its hit polygon and records which screen quarters it touches. The room flashes it when hit,
// kills it, freezes it, locks it as a target or sends it off the screen; it removes itself
// from its parent at the end of its path, of its death or of its exit.
//
// Coordinates are those of its parent (the room's fish layer, at the room's origin); rotations
// are degrees, clockwise positive. The fish's own origin is the centre of its picture.
class EnemyFishNode : public engine::Node {
public:
    // The kind number the server sends; a number outside 1..16 is drawn, hit and ordered as
    // kind 1.
    enum EnemyFishType : int {
        FISH_1 = 1, FISH_2, FISH_3, FISH_4, FISH_5, FISH_6, FISH_7, FISH_8,
        FISH_9, FISH_10, FISH_11, FISH_12, FISH_13, FISH_14, FISH_15, FISH_16,
    };

    // Everything the room knows about a fish when the server announces one.
    struct Spec {
        int scale = 0;                    // FScale: 0 a small fish (random scale), else full size
        EnemyFishType kind = FISH_1;
        std::vector<InfoItem> path;       // copied into the fish
        int direction = 0;                // mirroring of the path, 0..3
        engine::Vec2 offset;              // added to every path point, in design points
        int startIndex = 0;               // first path point; a negative one counts as 0
        std::string uid;                  // the server's id of the fish
    };

    // A new fish, updating itself from the next frame on (never nullptr: no input fails).
    static EnemyFishNode* create(const Spec& spec);
    bool init(const Spec& spec);

    // --- properties ---
    virtual int getFScale() const { return _fScale; }
    virtual void setFScale(int scale) { _fScale = scale; }
    virtual int getfIndex() const { return _fIndex; }
    virtual void setfIndex(int index) { _fIndex = index; }
    virtual const std::string& getUID() const { return _uid; }
    virtual void setUID(const std::string& uid) { _uid = uid; }
    // Dead or gone: the fish no longer moves and no shot can hit it (its quarter flags go).
    virtual bool getFDead() const { return _fDead; }
    virtual void setFDead(bool dead)
    {
        _fDead = dead;
        if (dead) _quarters.clear();
    }
    // Not yet drilled by the torpedo in the water (true from creation).
    virtual bool getFToprpedo() const { return _fTorpedo; }
    virtual void setFToprpedo(bool hittable) { _fTorpedo = hittable; }

    EnemyFishType getType() const { return _kind; }
    // The path index: the next path point to take.
    int getCount() const { return _index; }
    const std::vector<InfoItem>& getPath() const { return _path; }
    int getDirection() const { return _direction; }
    // The hit polygon, in the parent's coordinates, as of the last update.
    PolygonCustom* getPolyFish() { return &_poly; }
    const ScreenQuarters& getQuarters() const { return _quarters; }
    engine::Sprite* getLockSpr() const { return _lock.get(); }
    engine::Sprite* getBody() const { return _body.get(); }
    engine::Sprite* getShadow() const { return _shadow.get(); }
    engine::Sprite* getBubble() const { return _bubble.get(); }

    void update(float dt) override;

    // A bullet of any player touched the fish: a small fish grows a little, every fish flashes.
    void fishBeShoot();
    // Killed: caught in a bubble, the fish flies to `target` (the shooter's cannon, in the
    // parent's coordinates) and is removed about 1.3 s later.
    void fishDieByPlayer(const engine::Vec2& target);
    // The fish leaves the screen at once by the edge it faces and is removed 0.7 s later.
    void fishMoveToEndPoint();
    // Where fishMoveToEndPoint sends a fish at `position` turned by `rotation` degrees, whose
    // picture is `width` wide, in a window of `window`: just beyond the edge it faces.
    static engine::Vec2 exitPoint(const engine::Vec2& position, float rotation, float width,
                                  const engine::Size& window);
    // After 0.6 s the fish stops where it is for 5 s, then swims on from the same path index.
    void fizzFreezeEffect();
    void setLockVisible(bool visible);
    // Whether the path index lies in the middle third of the path (0.33 to 0.66 of its length,
    // both included). The argument is not used.
    bool checkInsideScreen(float margin) const;
    // Plays the kind's animation on the body and the shadow forever; the first fish of a kind
    // builds the animation with `delay` seconds per frame and every later one shares it.
    void playAnim(float delay);
    void playAnim() { playAnim(0.05f); }

    // Appends the kind's raw vertices, scaled by the picture's size, to the raw polygon.
    void initRawPoly();
    // Rebuilds the hit polygon from the raw vertices with the fish's scale, rotation and position.
    void updatePolyShapeFish();

private:
    // Clears the quarter flags, hides the lock crosshair and takes the fish off the stage.
    void removeFish();

    int _fScale = 0;
    int _fIndex = 0;
    std::string _uid;
    bool _fDead = false;
    bool _fTorpedo = true;

    EnemyFishType _kind = FISH_1;
    std::vector<InfoItem> _path;
    int _index = 0;
    engine::Vec2 _offset;
    int _direction = 0;
    float _verticalFactor = 1;
    engine::Size _size; // content size at creation: the first frame's size
    ScreenQuarters _quarters{engine::Size{}};
    std::vector<engine::Vec2> _rawPoly;
    std::vector<engine::Vec2> _transformed;
    PolygonCustom _poly;
    std::vector<std::string> _frameNames;

    engine::RefPtr<engine::Sprite> _body, _shadow, _lock, _bubble;
};
