#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <string>

// One entry of the own seat's gun-choice fan: a round panel with a gun icon and the gun's cost.
// The five entries of a seat sit hidden at the gun; opened, they fan out on a quarter circle
// round it, the later ones arriving later, and a tap on one asks the server for that gun.
class TillGun : public engine::Node {
public:
    // Radius of the fan's quarter circle, and its centre by the gun, in the seat's space. The
    // first and last entries lie on the lines through the centre along the window's edges, so
    // the centre stands more than half a panel (124 points round) in from them: no entry is cut.
    static constexpr float kFanRadius = 261.3126f;
    static constexpr float kFanCentre = 70;

    // Entry `id` (1..5: its place in the fan), hidden.
    static TillGun* createTillGun(int id);
    bool init(int id);

    // Shows the entry with `iconFrame` and the label "%d%d" of the two digits, and sends it out
    // to its place in the fan.
    void choiceGun(const std::string& iconFrame, int tens, int units);
    // Draws the entry back into the gun, then hides it.
    void unChoiceGun();
    // Where entry `id` ends in the fan: at (90 * (5 - id) / 4) degrees on the quarter circle.
    static engine::Vec2 fanPosition(int id);
    // The middle of the panel, in the panel's space: the entry's origin. The icon sits there.
    engine::Vec2 panelCentre() const;
    // Puts the cost label's lower-left corner `fromCentre` away from the panel's middle.
    void placeLabel(const engine::Vec2& fromCentre);

    // --- properties ---
    // The gun index (1..6) a tap on this entry asks for.
    virtual int getfunIdClick() const { return _funIdClick; }
    virtual void setfunIdClick(int index) { _funIdClick = index; }
    virtual engine::ui::Layout* getfunTill() const { return _funTill; }
    virtual void setfunTill(engine::ui::Layout* till) { _funTill = till; }
    virtual engine::ui::Button* getfunGunIcon() const { return _funGunIcon; }
    virtual void setfunGunIcon(engine::ui::Button* icon) { _funGunIcon = icon; }
    virtual engine::Label* getfunGunLabel() const { return _funGunLabel; }
    virtual void setfunGunLabel(engine::Label* label) { _funGunLabel = label; }
    // The entry's place in the fan, 1..5.
    virtual int getfunIdGun() const { return _funIdGun; }
    virtual void setfunIdGun(int id) { _funIdGun = id; }

private:
    int _funIdClick = 0;
    // Children of this entry: alive as long as it is.
    engine::ui::Layout* _funTill = nullptr;
    engine::ui::Button* _funGunIcon = nullptr;
    engine::Label* _funGunLabel = nullptr;
    int _funIdGun = 0;
};
