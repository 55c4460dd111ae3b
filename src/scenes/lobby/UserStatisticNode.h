#pragma once

#include "scenes/lobby/AvatarUpload.h"
#include "scenes/lobby/LobbyPanel.h"

#include "ui/PlayerCard.h"

#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
class EditBox;
class ImageView;
class Layout;
} // namespace ui
} // namespace engine

// The player's own statistics card over the lobby, on a backdrop of its own that stops every
// touch: the profile card the dialogs show for other players, with a back strip that closes it.
// Unless the player came in through Facebook, the name plate opens the change-name layer (a
// new display name of 4 to 20 bytes is sent to the server) and the avatar's border lets the
// player choose a new picture, which is uploaded and then made the avatar; both carry an edit
// marker at their top-right corner. The server's statistics ("get_user_statistic") fill the card
// and open it.
class UserStatisticNode : public LobbyPanel {
public:
    // The backdrop's z-order while the change-name layer is open: over the card, under the layer.
    static constexpr int kBackdropOverCardZ = 2;
    static constexpr int kFrameZ = 1;
    static constexpr int kChangeNameZ = 3;
    // A display name takes this many bytes at least and at most.
    static constexpr std::size_t kMinNameBytes = 4;
    static constexpr std::size_t kMaxNameBytes = 20;
    // The card's name as changed by the server is cut to this width at this size.
    static constexpr float kNameWidth = 200;
    static constexpr float kNameSize = 30;
    // Where the chosen picture is kept, in the writable folder.
    static constexpr const char* kPickedPicture = "pick_avatar.jpg";

    static UserStatisticNode* create(LobbyHost& host);
    bool init(LobbyHost& host);

    // Builds the card from the "+"-separated statistics (PlayerCard::statisticsText).
    void setUserInfo(const std::string& text);
    // The name the server has accepted, on the card's name plate.
    void showName(const std::string& name);
    // Lets the player choose a picture and uploads it.
    void on_change_avatar();

    engine::ui::ImageView* getBackdrop() const { return _backdrop; }
    engine::Sprite* getFrame() const { return _frame; }
    const PlayerCard& getCard() const { return _card; }
    engine::Layer* getChangeNameLayer() const { return _changeName; }
    engine::ui::EditBox* getNameBox() const { return _nameBox; }
    engine::ui::Button* getNameOk() const { return _nameOk; }
    engine::Sprite* getNameMarker() const { return _nameMarker; }
    engine::Sprite* getAvatarMarker() const { return _avatarMarker; }

private:
    void createLayerChangeName(engine::Layer* layer);
    void openChangeName();
    void closeChangeName();
    void submitName();
    // An edit marker at the top-right corner of `target`.
    engine::Sprite* addMarker(engine::Node* target);
    void onPictureChosen(bool chosen);
    void onUploaded(const AvatarUpload::Answer& answer);

    engine::ui::ImageView* _backdrop = nullptr;
    engine::Sprite* _frame = nullptr;
    engine::ui::Layout* _content = nullptr;
    PlayerCard _card;
    engine::Sprite* _nameMarker = nullptr;
    engine::Sprite* _avatarMarker = nullptr;
    engine::Layer* _changeName = nullptr;
    engine::ui::EditBox* _nameBox = nullptr;
    engine::ui::Button* _nameOk = nullptr;
};
