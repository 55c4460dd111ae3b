#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <functional>
#include <string>

// The panels the room shows over the sea. Each is built once into the layer the room gives it
// (hidden until the room opens it) and keeps its parts for the room to fill. W and H are the
// window's size; positions inside a panel are in the panel's own space. Labels are in
// "fonts/iciel Cadena.ttf" unless said otherwise.

// A cover over the whole window in `room` at z 21 that takes every finger: it hides the sea
// behind the room's panels and before the player is seated.
engine::ui::ImageView* addCover(engine::Node* room);

// The chat panel: six ready-made lines and six emoticons. A tap on one calls `onMessage` with
// its code ("text1".."text6", "emo1".."emo6").
struct ChatPanel {
    static constexpr int kMessages = 12;

    engine::RefPtr<engine::ui::Button> frame;

    static ChatPanel build(engine::Layer* layer, std::function<void(const std::string& code)> onMessage);
};

// The challenge room's waiting dialog and what it makes beside it in the room: the match clock
// with its backdrop, the note shown to a player who must wait for the next match, and the
// picture of the local player's result.
struct WaitingDialog {
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Sprite> frame; // the layer's first child: it opens and closes
    engine::RefPtr<engine::Sprite> header;
    engine::RefPtr<engine::Sprite> upperBox, lowerBox;
    engine::RefPtr<engine::Label> message, countdown;
    engine::RefPtr<engine::Label> roomNumber, fee;
    engine::RefPtr<engine::Sprite> clockBackdrop;
    engine::RefPtr<engine::Label> clock;
    engine::RefPtr<engine::Label> waitingNote;
    engine::RefPtr<engine::Sprite> resultImage;

    // Builds the dialog into `layer` (hidden) and its companions into `room`.
    static WaitingDialog build(engine::Node* room, engine::Layer* layer);
    bool isBuilt() const { return layer; }
    // The countdown at x 256, 25 points under the message.
    void placeCountdown() const;
};

// The big-catch panel: the catcher's avatar and name over a banner with the payout.
struct EffectPanel {
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Sprite> banner;
    engine::RefPtr<engine::Label> payout;
    engine::RefPtr<engine::Sprite> currency;
    engine::RefPtr<engine::Sprite> avatarFrame;
    engine::RefPtr<engine::Label> name;
    engine::RefPtr<engine::ClippingNode> avatarClip;
    engine::RefPtr<engine::Sprite> avatar;
    engine::RefPtr<engine::Sprite> shine, bubble;

    // `mode` picks the currency: gold in free play (2), gems otherwise.
    static EffectPanel build(engine::Layer* layer, int mode);
    // Opens for 5 s: `title` cut to 100 points, the picture at `avatarAddress` unless it is "",
    // the payout growing and settling; `big` (the god fish) shows its own banner and bubble.
    void show(const std::string& title, const std::string& avatarAddress, int amount, bool big) const;
};

// The level-up panel: the new level, large, for 4 s.
struct LevelUpPanel {
    engine::RefPtr<engine::Layer> layer;
    engine::RefPtr<engine::Sprite> image;
    engine::RefPtr<engine::Label> level;

    static LevelUpPanel build(engine::Layer* layer);
    void show(int newLevel) const;
};

// A seat's rank after a challenge match, with its winnings and a star (z 22), moved in from
// the window's edge when a long amount would run past it; nullptr for a seat outside 0..3.
// The caller removes it.
engine::Layer* addRankResult(engine::Node* room, int seat, int index, int value);
// A seat's card after a challenge match: avatar, name (cut after five bytes) and balance (z 21);
// nullptr for a seat outside 0..3. The caller removes it.
engine::Layer* addUserResult(engine::Node* room, int seat, const std::string& shownName,
                             const std::string& avatarAddress, int money);
