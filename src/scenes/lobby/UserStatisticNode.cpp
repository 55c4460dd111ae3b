/*
 * Runs the player's own statistics card and the change-name layer above it. A statistics answer
 * from the server goes to setUserInfo, which rebuilds the card from scratch, and then the panel
 * opens. From the card, touches lead down two paths: a new name goes through the name box to
 * submitName, and a new picture goes from the device's chooser through a file in the writable
 * folder to AvatarUpload and then to the server. Both paths end in LobbyRequests::updateInfo. The
 * one backdrop serves both levels by changing its z-order, so opening and closing the name layer
 * have to stay paired.
 */
#include "scenes/lobby/UserStatisticNode.h"

#include "scenes/lobby/LobbyAnswer.h"
#include "scenes/lobby/LobbyRequests.h"
#include "scenes/lobby/PanelFrame.h"

#include "net/Command.h"
#include "net/ParamObject.h"
#include "net/ParamsKey.h"
#include "platform/DeviceInfo.h"
#include "state/Info.h"
#include "texts/ConstString.h"
#include "ui/DialogFactory.h"
#include "ui/HeadingLights.h"
#include "ui/Toast.h"
#include "ui/TouchShield.h"
#include "utils/Utils.h"

#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::ui::TextureResType;

constexpr const char* kFont = DialogFactory::kFont;
// The card's frame sits as a profile dialog's does: 50 points below the middle.
constexpr float kFrameDrop = 50;
// The lights stand this high above the heading's foot, as the dialogs have them.
constexpr float kLightsY = 120;
// The avatar on the card is shown 100 points wide.
constexpr float kAvatarSize = 1;
// The change-name frame: its title this far below the top, the name box a little above the
// middle and the OK button this high above the bottom.
constexpr float kNameTitleDrop = 110;
constexpr float kNameTitleSize = 34;
const engine::Size kNameBoxSize{342.67f, 67};
// Measured from the frame's middle to the centre of the box, so the box sits 20 points above the
// middle.
constexpr float kNameBoxRise = 20;
constexpr float kNameFontSize = 30;
constexpr float kOkLift = 110;

std::string text(const std::string& key) { return ConstString::getInstance()->getString(key); }

} // namespace

UserStatisticNode* UserStatisticNode::create(LobbyHost& host) { return engine::createAutoreleased<UserStatisticNode>(host); }

bool UserStatisticNode::init(LobbyHost& host)
{
    // The base class is told that this panel has its own backdrop, which is created next at
    // z-order 0, below the frame.
    if (!LobbyPanel::init(host, ModalStack::Backdrop::kOwn)) return false;
    _backdrop = createTouchShield();
    addChild(_backdrop);

    PanelFrame::Look look;
    look.drop = kFrameDrop;
    look.backName = "statistic_back";
    _frame = PanelFrame::build(host, this, look, [this] { back(); }).frame;
    // Over the backdrop, which rises between the card and the change-name layer.
    _frame->setLocalZOrder(kFrameZ);

    // The card gets a container of its own so that setUserInfo can clear it without touching what
    // else hangs on the frame. It has the frame's size, so card positions match frame positions.
    _content = engine::ui::Layout::create();
    _content->setContentSize(_frame->getContentSize());
    _content->setCascadeOpacityEnabled(true);
    _frame->addChild(_content);

    _changeName = engine::Layer::create();
    createLayerChangeName(_changeName);
    // Built once and kept hidden; openChangeName shows this same layer each time, through the
    // host.
    _changeName->setVisible(false);
    addChild(_changeName, kChangeNameZ);

    // A refusal shows its message and leaves the card as it was. Otherwise the card is filled
    // before the panel opens, so old figures are not shown first.
    host.handle(Command::GET_USER_STATISTIC, [this](ParamObject& answer) {
        if (isRefusal(answer)) {
            toastMessage(answer);
            return;
        }
        setUserInfo(PlayerCard::statisticsText(answer));
        open();
    });
    return true;
}

void UserStatisticNode::setUserInfo(const std::string& fields)
{
    // The old card's nodes go, along with the edit markers that hang on them, so _card and both
    // marker pointers must be set again below before anything uses them.
    _content->removeAllChildren();
    _card = PlayerCard::buildProfile(_content, fields);
    addHeadingLights(_card.heading, {_card.heading->getContentSize().width / 2, kLightsY});

    // A Facebook player's name and picture are Facebook's.
    const bool changeable = Info::LOGIN_TYPE != 1;
    // The markers are made for every login type and merely hidden for a Facebook player, so the
    // getters return a marker once a card has been built.
    _nameMarker = addMarker(_card.namePlate);
    _avatarMarker = addMarker(_card.avatarBorder);
    _nameMarker->setVisible(changeable);
    _avatarMarker->setVisible(changeable);
    _card.namePlate->setName("change_name");
    _card.avatarBorder->setName("change_avatar");
    _card.namePlate->setTouchEnabled(changeable);
    _card.avatarBorder->setTouchEnabled(changeable);
    // Stops before the touch actions are attached: a card that can't be changed has neither touch
    // nor action on its plate and border.
    if (!changeable) return;
    LobbyHost::ButtonTouch name;
    name.action = [this] { openChangeName(); };
    name.ripples = false;
    host().addButtonTouch(_card.namePlate, std::move(name));
    LobbyHost::ButtonTouch avatar;
    avatar.action = [this] { on_change_avatar(); };
    avatar.ripples = false;
    host().addButtonTouch(_card.avatarBorder, std::move(avatar));
}

engine::Sprite* UserStatisticNode::addMarker(engine::Node* target)
{
    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("edit.png");
    const engine::Size size = target->getContentSize();
    // The marker is a child of the target, so its position counts from the target's lower-left
    // corner: on a target of 200 by 40 it is centred at (200, 40).
    marker->setPosition(size.width, size.height);
    target->addChild(marker);
    return marker;
}

void UserStatisticNode::showName(const std::string& name)
{
    // Without a name label there is nothing to update, as when no card has been built yet.
    if (!_card.nameLabel) return;
    // Bytes that are not UTF-8 are dropped before the text is measured, so the cut to kNameWidth
    // works on valid text.
    _card.nameLabel->setString(
        Utils::checkLengthOfString(engine::ui::utf8::sanitize(name), kFont, kNameSize, kNameWidth));
}

void UserStatisticNode::createLayerChangeName(engine::Layer* layer)
{
    layer->setCascadeOpacityEnabled(true);
    PanelFrame::Look look;
    look.picture = "frame_caidat.png";
    look.fitsHeight = false;
    look.drop = 0;
    look.backName = "change_name_back";
    engine::Sprite* frame = PanelFrame::build(host(), layer, look, [this] { closeChangeName(); }).frame;
    const engine::Size size = frame->getContentSize();

    engine::Label* title = engine::Label::createWithTTF(text(ConstString::getInstance()->ChangeNameTitle), kFont,
                                                        kNameTitleSize);
    title->setPosition(size.width / 2, size.height - kNameTitleDrop);
    frame->addChild(title);

    _nameBox = engine::ui::EditBox::create(kNameBoxSize, "frame_button.png", TextureResType::PLIST);
    _nameBox->setName("editNameLogin");
    _nameBox->setPosition(size.width / 2, size.height / 2 + kNameBoxRise);
    _nameBox->setFont(kFont, kNameFontSize);
    _nameBox->setFontColor(engine::Color4B::WHITE);
    _nameBox->setPlaceholderFont(kFont, kNameFontSize);
    _nameBox->setPlaceHolder(text(ConstString::getInstance()->ChangeName));
    _nameBox->setPlaceholderFontColor(engine::Color3B::GRAY);
    // Limits typing only; submitName measures the text again, in bytes, before it is sent.
    _nameBox->setMaxLength(static_cast<int>(kMaxNameBytes));
    _nameBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    _nameBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    _nameBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    _nameBox->setCascadeOpacityEnabled(true);
    frame->addChild(_nameBox);

    _nameOk = engine::ui::Button::create("button_ok.png", "button_ok.png", "button_ok.png", TextureResType::PLIST);
    _nameOk->setName("change_name_ok");
    _nameOk->setPosition(size.width / 2, kOkLift);
    frame->addChild(_nameOk);
    LobbyHost::ButtonTouch ok;
    ok.action = [this] { submitName(); };
    ok.ripples = false;
    host().addButtonTouch(_nameOk, std::move(ok));
}

void UserStatisticNode::openChangeName()
{
    // Rising from 0 to 2 puts the backdrop over the card's frame at 1 and under the name layer at
    // 3, so the card takes no touches while the name is edited.
    _backdrop->setLocalZOrder(kBackdropOverCardZ);
    host().open(_changeName, ModalStack::Backdrop::kOwn, [this] { closeChangeName(); });
}

void UserStatisticNode::closeChangeName()
{
    // Undoes openChangeName. Without the return to 0 the backdrop would stay above the card and
    // keep its buttons, the back strip included, out of reach.
    host().close(_changeName);
    _backdrop->setLocalZOrder(0);
}

void UserStatisticNode::submitName()
{
    const std::string name = _nameBox->getText();
    // size() counts bytes, and a letter outside ASCII takes two or more in UTF-8. "Ann" has 3 and
    // is refused, "Anna" has 4 and passes. A refused name leaves the layer open, so the player can
    // correct it.
    if (name.size() < kMinNameBytes || name.size() > kMaxNameBytes) {
        Toast::getInstance()->toast(text(ConstString::getInstance()->ChangeNicknameTitle));
        return;
    }
    // The card is not changed here; showName puts the name on it once the server has accepted it.
    LobbyRequests::updateInfo(ParamsKey::TITLE, name);
    closeChangeName();
}

void UserStatisticNode::on_change_avatar()
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kPickedPicture;
    // The answer may come after the lobby has gone: then nothing is sent.
    engine::RefPtr<UserStatisticNode> self(this);
    // The callback holds a reference to the node, so asking isRunning() is valid even when the
    // panel has left the stage in the meantime.
    DeviceInfo::chooseImage(path, [self](bool chosen) {
        if (self->isRunning()) self->onPictureChosen(chosen);
    });
}

void UserStatisticNode::onPictureChosen(bool chosen)
{
    // A cancelled choice ends here, before the file is read: a picture from an earlier choice
    // could still be there under the same name.
    if (!chosen) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::Bytes picture = files->getDataFromFile(files->getWritablePath() + kPickedPicture);
    // An unreadable or empty file gives no bytes, and nothing is uploaded.
    if (picture.empty()) return;
    engine::RefPtr<UserStatisticNode> self(this);
    AvatarUpload::send(std::string(picture.begin(), picture.end()),
                       [self](const AvatarUpload::Answer& answer) { self->onUploaded(answer); });
}

void UserStatisticNode::onUploaded(const AvatarUpload::Answer& answer)
{
    switch (answer.outcome) {
    case AvatarUpload::Outcome::NOT_JSON: Toast::getInstance()->toast(AvatarUpload::kNotJson); return;
    case AvatarUpload::Outcome::NO_ADDRESS: Toast::getInstance()->toast(AvatarUpload::kNoAddress); return;
    // A refused upload ends without a toast from this method and leaves the avatar unchanged.
    case AvatarUpload::Outcome::REFUSED: return;
    case AvatarUpload::Outcome::UPLOADED: break;
    }
    // The picture is the player's now, wherever the answer finds them; the card shows it at once.
    LobbyRequests::updateInfo(ParamsKey::AVATAR, answer.url);
    // The server update above does not depend on the panel, but this picture does: it needs a
    // panel on stage and a card with an avatar.
    if (isRunning() && _card.avatar) Utils::loadAvatar(_card.avatar, kAvatarSize, answer.url);
}
