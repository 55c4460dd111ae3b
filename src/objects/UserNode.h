#pragma once

#include "objects/GunTable.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class BulletRing;

// One player's seat in the room: the cannon base in a screen corner, the gun that turns to the
// touch point and recoils when it fires, the round avatar, the money and name labels, the
// challenge-mode labels, chat bubbles and the slide-in, slide-out and leave animations. The
// own seat also carries the gun-choice fan; seats outside challenge mode carry the special
// weapons' pictures (laser, torpedo launcher, spear traps, lock line, gold aura).
//
// The room adds the seat to the scene with tag 100 + seat and drives it. Positions are in the
// seat's own space unless they say "world" (the room's space); seat 0 sits bottom-left, 1
// bottom-right, 2 top-right, 3 top-left, each turned so that its base fills its corner.
class UserNode : public engine::Node {
public:
    enum Player_State : int {
        PS_WAITING = 0,       // seated; cannot aim or fire
        PS_PLAYING = 1,       // rotateGun and shoot act
        PS_PREPARING = 2,     // a new match is being prepared
        PS_IDLE = 3,          // another non-firing state of challenge mode
        PS_LASER_ARMED = 4,
        PS_LASER_FIRING = 5,
        PS_TORPEDO_ARMED = 6,
        PS_TORPEDO_FIRED = 7,
        PS_LOCK_TARGET = 8,   // firing seeking bullets at the locked fish
    };
    using GunType = ::GunType;
    using enum ::GunType;

    static constexpr int kSeats = 4;
    static constexpr int kSpears = 10;
    static constexpr int kLockDots = 10;
    static constexpr int kPanelEntries = 5;

    // Everything the room knows about a player when it seats one.
    struct Spec {
        std::string userName;      // the account name (for the statistics request)
        std::string avatar;        // picture address for Utils::loadAvatar; "" keeps the default
        int seat = 0;              // 0..3
        int mode = 0;              // 0 money play, 1 challenge play, 2 gold play
        Player_State state = PS_WAITING;
        GunType gun = GUN_TYPE_1;
        bool isSelf = false;       // the local player's seat
    };

    // A new seat, or nullptr for a seat outside 0..3 (such a seat has no corner).
    static UserNode* createUserNode(const Spec& spec);
    bool initUserNode(const Spec& spec);

    // --- properties ---
    virtual Player_State getGState() const { return _gState; }
    virtual void setGState(Player_State state) { _gState = state; }
    virtual GunType getGType() const { return _gType; }
    virtual void setGType(GunType type) { _gType = type; }
    virtual int getGSeat() const { return _gSeat; }
    virtual void setGSeat(int seat) { _gSeat = seat; }
    virtual bool getGSelf() const { return _gSelf; }
    virtual void setGSelf(bool self) { _gSelf = self; }
    // The own gun panel is closed (true) or open (false).
    virtual bool getGMuster() const { return _gMuster; }
    virtual void setGMuster(bool muster) { _gMuster = muster; }
    // The own gun fan is out: from 0.5 s after the avatar opens it until it is drawn back in
    // (at once when the room closes it, 0.4 s after a tap or an answered change).
    bool isGunFanOpen() const { return _gunFanOpen; }
    // Called with the fan's new state each time it comes out or goes back in; the room moves
    // its menu and item box out of the fan's way.
    void setOnGunFanChanged(std::function<void(bool open)> changed) { _onGunFanChanged = std::move(changed); }
    virtual long getPMoney() const { return _pMoney; }
    virtual void setPMoney(long money) { _pMoney = money; }
    virtual int getPLevel() const { return _pLevel; }
    virtual void setPLevel(int level) { _pLevel = level; }
    virtual engine::Label* getPMoneyString() const { return _pMoneyString.get(); }
    virtual void setPMoneyString(engine::Label* label) { _pMoneyString = label; }
    virtual engine::Label* getPLevelString() const { return _pLevelString.get(); }
    virtual void setPLevelString(engine::Label* label) { _pLevelString = label; }
    virtual engine::Label* getPMoneyRemainTD() const { return _pMoneyRemainTD.get(); }
    virtual void setPMoneyRemainTD(engine::Label* label) { _pMoneyRemainTD = label; }
    virtual engine::Label* getPMoneyEarnTD() const { return _pMoneyEarnTD.get(); }
    virtual void setPMoneyEarnTD(engine::Label* label) { _pMoneyEarnTD = label; }

    const std::string& getUserName() const { return _userName; }
    int getMode() const { return _mode; }

    // --- labels ---
    // The balance in the short money format, centred at x 150 of the base.
    void setMoneyInfo(long money);
    // The player's display name, cut to its first seven bytes (and "...").
    void setLevelInfo(const std::string& text);
    // Challenge mode: the bullets left, beside the gem.
    void setMoneyRemain(int value);
    // Challenge mode: the match's winnings, beside the star.
    void setMoneyEarn(int value);
    // Empties the labels and hides the star and the gem for a new match.
    void resetLBTD();

    // --- the cannon ---
    engine::Node* getGunBase() const { return _gunBase.get(); }
    engine::Sprite* getGunMain() const { return _gunMain.get(); }
    engine::Sprite* getMuzzleGlow() const { return _glow.get(); }
    engine::ui::Button* getAvatarButton() const { return _avatarButton.get(); }
    engine::ClippingNode* getAvatarClip() const { return _avatarClip.get(); }
    engine::Sprite* getBase() const { return _base.get(); }
    engine::Sprite* getSelectionRing() const { return _ring.get(); }
    engine::Sprite* getStar() const { return _star.get(); }
    engine::Sprite* getGem() const { return _gem.get(); }

    // Where shots leave from, in world coordinates; every aim is measured from it.
    engine::Vec2 gunOrigin() const;
    // The same for seat `seat` at `node`, its gun node at `gunBase` and its gun at `gun`: the
    // offsets are mirrored by the seat's corner; (0, 0) for a seat outside 0..3.
    static engine::Vec2 gunOrigin(int seat, const engine::Vec2& node, const engine::Vec2& gunBase,
                                  const engine::Vec2& gun);
    // The gun rotation (degrees, in this node's space) that points it at `target` (world).
    float aimAngle(const engine::Vec2& target) const;

    // Turns the gun and its glow to `target` (world); only while playing.
    void rotateGun(const engine::Vec2& target);
    // Fires the next bullet of `ring` at `target` (world) for `ownerSeat`, while playing or
    // locked on a fish. A bullet still in flight drops the shot (the recoil still plays).
    void shoot(BulletRing& ring, int ownerSeat, bool fake, const engine::Vec2& target, const std::string& bulletId);
    // The server confirmed the own gun change to `index` (1..6); the panel closes. Another
    // index keeps the gun but still plays the swap.
    void changeGunAction(int index);
    // Another seat's gun changed to `index`.
    void otherChangeGunAntion(int index);
    // Closes the own gun panel.
    void musterGun();

    // --- match and leave ---
    // The gun slides in (1.3 s), then the seat plays.
    void prepareForShooting();
    // The gun slides out and the base hides.
    void actionFinishMatch();
    // The seat fades out and removes itself 0.8 s later.
    void leaveRoom();
    // Shows the chat picture of `code` ("emo1".."emo6", "text1".."text6"); others show nothing.
    void userChat(const std::string& code);

    // --- gun panel and special weapons ---
    // Fills `layer` with the five entries of the own gun panel; while they are out the back key
    // draws them in.
    void createAvatarClickLayer(engine::Layer* layer);
    engine::Layer* getPanel() const { return _panel.get(); }
    // Builds the special weapons' pictures (seats outside challenge mode only).
    void createEffect();
    void setEffectGold();
    void unEffectGold();
    void setKamejoko();
    void shootKamejoko(const engine::Vec2& target);
    void unsetKamejoko();
    void setTorpedo();
    void shootTorpedo();
    void setLockTarget(const engine::Vec2& target);
    void unsetLockTarget();
    void shootTrap(const engine::Vec2& target, int index);
    void unsetTrap();

    engine::Sprite* getRainbow() const { return _rainbow.get(); }
    engine::Sprite* getAura() const { return _aura.get(); }
    engine::Sprite* getLaser() const { return _laser.get(); }
    engine::ParticleSystem* getLaserParticles() const { return _laserParticles.get(); }
    engine::SkeletonAnimation* getLauncher() const { return _launcher.get(); }
    engine::Node* getSpear(int index) const;
    engine::Sprite* getLockDot(int index) const;

private:
    void buildBase();
    void buildLabels();
    void buildGun();
    void buildAvatar(const std::string& avatar);
    // The gun's swap animation; `swap` runs while the gun is hidden, between the two halves.
    void playGunSwap(const Gun* gun, float glowExtra);
    // The avatar's touch handler: the own seat opens or closes the gun panel, another seat asks
    // for that player's statistics.
    void onAvatarTouch(engine::ui::Widget::TouchEventType type);
    void openGunPanel();
    void closeGunPanel();
    // Draws the five fan entries back into the gun.
    void closeEntries();
    // Runs `then` on this seat after `seconds`; the action that waits.
    engine::Action* afterDelay(float seconds, std::function<void()> then);
    void setGunFanOpen(bool open);
    // Challenge-mode seats have no special weapons: their special operations do nothing.
    bool hasSpecials() const { return _laser; }

    Player_State _gState = PS_WAITING;
    GunType _gType = GUN_TYPE_1;
    int _gSeat = 0;
    bool _gSelf = false;
    bool _gMuster = true;
    bool _gunFanOpen = false;
    // The fan's entries are out, or on their way out.
    bool _fanOut = false;
    std::function<void(bool open)> _onGunFanChanged;
    long _pMoney = 0;
    int _pLevel = 0;
    engine::RefPtr<engine::Label> _pMoneyString, _pLevelString, _pMoneyRemainTD, _pMoneyEarnTD;

    std::string _userName;
    int _mode = 0;
    engine::RefPtr<engine::Sprite> _base, _ring, _star, _gem;
    engine::RefPtr<engine::Node> _gunBase;
    engine::RefPtr<engine::Sprite> _gunMain, _glow;
    engine::RefPtr<engine::ClippingNode> _avatarClip;
    engine::RefPtr<engine::ui::Button> _avatarButton;
    engine::RefPtr<engine::Layer> _panel;

    engine::RefPtr<engine::Sprite> _rainbow, _aura, _laser;
    engine::RefPtr<engine::ParticleSystem> _laserParticles;
    engine::RefPtr<engine::SkeletonAnimation> _launcher;
    std::array<engine::RefPtr<engine::Node>, kSpears> _spears;
    std::array<engine::RefPtr<engine::Sprite>, kLockDots> _lockDots;
};
