/*
 * Turns keys into the text shown to the player. One shared object holds both the map read from a
 * property list and a constant string member for each key. Callers take the object from
 * getInstance, have loadConfig fill the map before the first lookup, then pass a member to
 * getString, as in getString(texts->LogOut). The members are set at construction and do not depend
 * on the file; a load replaces only the map, and replaces it whole. A new text needs a member here
 * and an entry with the same spelling in the property list.
 */
#pragma once

#include "engine/base/Value.h"

#include <string>

// The table of every text the player sees, looked up by key. Code names a text through one of
// the members below (each holds its own key), never by spelling the text or the key inline.
// The texts live in the property list "res/cross/strings_vn.plist". Main thread only.
class ConstString {
public:
    // loadConfig hands this name to loadFile, which passes it to the engine's FileUtils to find
    // and parse. Tests that call loadFile with another name leave this constant out of play.
    static constexpr const char* kFile = "res/cross/strings_vn.plist";

    // Created on the first call, with an empty table.
    static ConstString* getInstance();

    // Reads the text file and makes it the table, replacing whatever was there.
    void loadConfig();
    // Replaces the table with the dictionary of another property list (tests use small ones).
    void loadFile(const std::string& name);
    // The text stored under `key`; the key itself when the table lacks it, so a missing text
    // shows up on screen as its name instead of as nothing.
    std::string getString(const std::string& key) const;

    // These are ordinary const members, not static ones, so reading one needs the instance:
    // ConstString::getInstance()->Version. Each value equals its member's name, so one search term
    // finds both the uses in code and the key. Keep the two equal when adding or renaming a
    // member; the compiler does not check it.
    const std::string Version{"Version"};
    const std::string RegisterSuccess{"RegisterSuccess"};
    const std::string LoginName{"LoginName"};
    const std::string Password{"Password"};
    const std::string RememberPassword{"RememberPassword"};
    const std::string RegisterName{"RegisterName"};
    const std::string ConfirmPassword{"ConfirmPassword"};
    const std::string NoLoginName{"NoLoginName"};
    const std::string NoPassword{"NoPassword"};
    const std::string NoRegisterName{"NoRegisterName"};
    const std::string LoginFaceFail{"LoginFaceFail"};
    // The spelling "Lenght" is part of the key. Lookup compares letter for letter, so respelling
    // the value here without renaming the entry in the property list would make getString miss it
    // and return the key itself. The same holds for ValidatePasswordLenght below and for every
    // other unusual spelling in this list.
    const std::string ValidateNameLenght{"ValidateNameLenght"};
    const std::string NoConfirmPassword{"NoConfirmPassword"};
    const std::string ValidatePasswordLenght{"ValidatePasswordLenght"};
    // Keys are matched whole. ConfirmPassword is the start of this key, yet a missing
    // ConfirmPasswordError does not fall back to the text of ConfirmPassword; the player would see
    // "ConfirmPasswordError".
    const std::string ConfirmPasswordError{"ConfirmPasswordError"};
    const std::string UsernameOrPasswordError{"UsernameOrPasswordError"};
    const std::string Account{"Account"};
    const std::string ChangeAvatarSuccess{"ChangeAvatarSuccess"};
    const std::string ChangeNameDisplaySuccess{"ChangeNameDisplaySuccess"};
    const std::string ChangePhoneNumberSuccess{"ChangePhoneNumberSuccess"};
    const std::string ChangeNameTitle{"ChangeNameTitle"};
    const std::string ChangeName{"ChangeName"};
    const std::string InfoGame{"InfoGame"};
    const std::string LogOut{"LogOut"};
    const std::string NetworkError{"NetworkError"};
    const std::string OutStanding{"OutStanding"};
    const std::string ForgetPassword{"ForgetPassword"};
    // The prefix is simply part of the key. The table is one flat map, so nothing strips "CRScene"
    // or "PokerScene" or searches by it, and any code may use these texts.
    const std::string CRSceneTable{"CRSceneTable"};
    const std::string CRSceneAll{"CRSceneAll"};
    const std::string CRSceneTablePlaying{"CRSceneTablePlaying"};
    const std::string CRSceneTableFee{"CRSceneTableFee"};
    const std::string CRSceneTableMinMax{"CRSceneTableMinMax"};
    const std::string CRSceneUpdate{"CRSceneUpdate"};
    const std::string CRSceneNumberPlayer{"CRSceneNumberPlayer"};
    const std::string PokerSceneStandUp{"PokerSceneStandUp"};
    const std::string PokerSceneGotoLobby{"PokerSceneGotoLobby"};
    const std::string CloseDialog{"CloseDialog"};
    const std::string PokerSceneTableName{"PokerSceneTableName"};
    const std::string FullRoom{"FullRoom"};
    const std::string PokerSceneErrorExchangeMoney{"PokerSceneErrorExchangeMoney"};
    const std::string NotEnoughChallengeMoney{"NotEnoughChallengeMoney"};
    const std::string Level{"Level"};
    const std::string Win{"Win"};
    const std::string Draw{"Draw"};
    const std::string Lose{"Lose"};
    const std::string BestMatch{"BestMatch"};
    const std::string MoneyChange{"MoneyChange"};
    const std::string Title_Information{"Title_Information"};
    // Case and underscores count. This key is not the "connection_lost" that Config.h names for a
    // closed connection: passing that one to getString would look up a different key and, if the
    // table lacks it, return "connection_lost" unchanged.
    const std::string Connection_Lost{"Connection_Lost"};
    const std::string PaymentCode{"PaymentCode"};
    const std::string RatePayment{"RatePayment"};
    const std::string GuidePayment{"GuidePayment"};
    const std::string TitlePayment{"TitlePayment"};
    const std::string TitlePaymentSeri{"TitlePaymentSeri"};
    const std::string EnterCode{"EnterCode"};
    const std::string NotEnterCode{"NotEnterCode"};
    const std::string NotTelco{"NotTelco"};
    const std::string InvalidCode{"InvalidCode"};
    // This and ValidCodeAfter are two separate entries. getString returns each one alone and
    // inserts no values, so a caller that wants them in one sentence has to join the pieces
    // itself.
    const std::string ValidCodeBefore{"ValidCodeBefore"};
    const std::string ValidCodeAfter{"ValidCodeAfter"};
    const std::string TypeRatePayment{"TypeRatePayment"};
    const std::string ValueRatePayment{"ValueRatePayment"};
    const std::string ChonNM{"ChonNM"};
    const std::string ViettelCredit{"ViettelCredit"};
    const std::string MobiCredit{"MobiCredit"};
    const std::string VinaCredit{"VinaCredit"};
    const std::string ExchangeGift{"ExchangeGift"};
    const std::string RegularExchangeGift{"RegularExchangeGift"};
    const std::string ExchangeGiftLabel{"ExchangeGiftLabel"};
    const std::string ExchangeGiftText{"ExchangeGiftText"};
    const std::string ErrorNoCode{"ErrorNoCode"};
    const std::string ExitGame{"ExitGame"};
    // The longer ChangePass keys do not depend on the plain ChangePass further down; each needs an
    // entry of its own in the property list.
    const std::string ChangePassTitle{"ChangePassTitle"};
    const std::string ChangePassOldPass{"ChangePassOldPass"};
    const std::string ChangePassNewPass{"ChangePassNewPass"};
    const std::string ChangePassNewPassConfirm{"ChangePassNewPassConfirm"};
    const std::string ErrorNoOldPass{"ErrorNoOldPass"};
    const std::string ErrorNoNewPass{"ErrorNoNewPass"};
    const std::string ErrorNoNewPassConfirm{"ErrorNoNewPassConfirm"};
    const std::string ErrorInvalidConfirmPass{"ErrorInvalidConfirmPass"};
    const std::string ChangePassSuccess{"ChangePassSuccess"};
    const std::string TopRich{"TopRich"};
    const std::string ChangePass{"ChangePass"};
    const std::string HistoryDeal{"HistoryDeal"};
    const std::string Mail{"Mail"};
    const std::string TopRichTitle{"TopRichTitle"};
    const std::string Setting{"Setting"};
    const std::string SettingSound{"SettingSound"};
    const std::string SettingNotification{"SettingNotification"};
    const std::string QuickPlayNotFound{"QuickPlayNotFound"};
    const std::string AdminMessage{"AdminMessage"};
    const std::string UserMessage{"UserMessage"};
    const std::string NoMessage{"NoMessage"};
    const std::string TransitionHistoryPayment{"TransitionHistoryPayment"};
    const std::string TransitionHistoryExchange{"TransitionHistoryExchange"};
    const std::string TransitionTime{"TransitionTime"};
    const std::string TransitionType{"TransitionType"};
    const std::string TransitionDetail{"TransitionDetail"};
    const std::string NoTransition{"NoTransition"};
    const std::string InviteTitle{"InviteTitle"};
    const std::string NoOneToInvite{"NoOneToInvite"};
    const std::string NotShowDialogInvite{"NotShowDialogInvite"};
    const std::string PlayerInvite{"PlayerInvite"};
    const std::string Invite{"Invite"};
    const std::string TableInvite{"TableInvite"};
    const std::string TableFeeInvite{"TableFeeInvite"};
    const std::string Denomination{"Denomination"};
    const std::string Diamon{"Diamon"};
    const std::string ChangeNicknameTitle{"ChangeNicknameTitle"};
    const std::string ChangeNickname{"ChangeNickname"};
    const std::string NoNickname{"NoNickname"};
    const std::string RegisterPhoneTitle{"RegisterPhoneTitle"};
    const std::string RegisterPhone{"RegisterPhone"};
    const std::string NoPhone{"NoPhone"};
    const std::string RoomPassTitle{"RoomPassTitle"};
    const std::string RoomPass{"RoomPass"};
    // Several keys about room passwords differ only in word order or wording, such as
    // InvalidRoomPass and InvalidPasswordRoom. All are plain strings, so using the wrong one
    // compiles and shows the other text without any warning; check the entry in the property list
    // before swapping them.
    const std::string NotEnterRoomPass{"NotEnterRoomPass"};
    const std::string InvalidRoomPass{"InvalidRoomPass"};
    const std::string ErrorJoinRoom{"ErrorJoinRoom"};
    const std::string Rule{"Rule"};
    const std::string Regulation{"Regulation"};
    const std::string PokerRule{"PokerRule"};
    const std::string Comment{"Comment"};
    const std::string TitleComment{"TitleComment"};
    const std::string ContentComment{"ContentComment"};
    const std::string FullRegulation{"FullRegulation"};
    const std::string ErrorNoComment{"ErrorNoComment"};
    const std::string Maintain{"Maintain"};
    const std::string UploadAvatarSuccess{"UploadAvatarSuccess"};
    const std::string UploadAvatarFail{"UploadAvatarFail"};
    const std::string NoPasswordRoom{"NoPasswordRoom"};
    const std::string ErrorPasswordLength{"ErrorPasswordLength"};
    const std::string CancelPasswordRoom{"CancelPasswordRoom"};
    const std::string PasswordRoomSuccess{"PasswordRoomSuccess"};
    const std::string InvalidPasswordRoom{"InvalidPasswordRoom"};
    const std::string PasswordRoomDialog{"PasswordRoomDialog"};
    const std::string PasswordRoomEditBox{"PasswordRoomEditBox"};
    const std::string Confirm{"Confirm"};
    const std::string ConfirmLeaveRoom{"ConfirmLeaveRoom"};
    const std::string ConfirmExchange{"ConfirmExchange"};
    const std::string ConfirmReCharge{"ConfirmReCharge"};
    const std::string Yes{"Yes"};
    // A complete key, not a prefix: looking up NoPhone or NoNickname never reads this entry.
    const std::string No{"No"};
    const std::string InputRoomID{"InputRoomID"};
    const std::string Waiting{"Waiting"};
    const std::string TimeToStart{"TimeToStart"};
    // PleaseWating and PleaseWating1 are independent entries. If only the first is in the table,
    // asking for the second returns "PleaseWating1", not the first text.
    const std::string PleaseWating{"PleaseWating"};
    const std::string PleaseWating1{"PleaseWating1"};
    const std::string WatingNewMatch{"WatingNewMatch"};
    const std::string TotalMoney{"TotalMoney"};
    const std::string ChangeMoney{"ChangeMoney"};
    const std::string MoneyFish{"MoneyFish"};
    const std::string MoneyBullet{"MoneyBullet"};
    const std::string OtherUse{"OtherUse"};
    const std::string NoMermaid{"NoMermaid"};
    // Separate from Win above, so editing one entry leaves the other text as it was.
    const std::string CLWin{"CLWin"};
    const std::string CLMoneyWin{"CLMoneyWin"};
    const std::string FREEMoneyWin{"FREEMoneyWin"};
    const std::string CountFish{"CountFish"};
    const std::string Cost{"Cost"};
    const std::string PaymentGame{"PaymentGame"};
    const std::string TypeCard{"TypeCard"};
    const std::string Time{"Time"};
    // The numbered keys are single members, not an array, so a number cannot index them. Code that
    // chooses one at run time has to switch over the members or keep its own list of them, in step
    // with the numbers here.
    const std::string InputCode1{"InputCode1"};
    const std::string InputCode2{"InputCode2"};
    const std::string InputCode3{"InputCode3"};
    const std::string InputCode4{"InputCode4"};
    const std::string TitleInput1{"TitleInput1"};
    const std::string TitleInput2{"TitleInput2"};
    const std::string TitleInput3{"TitleInput3"};
    const std::string TitleInput4{"TitleInput4"};
    const std::string LobbyTopRich{"LobbyTopRich"};
    const std::string LobbyHopthu{"LobbyHopthu"};
    const std::string LobbyCaidat{"LobbyCaidat"};
    const std::string LobbyChonPhong{"LobbyChonPhong"};
    const std::string LobbyDangdoi{"LobbyDangdoi"};
    const std::string LobbyDoithuong{"LobbyDoithuong"};
    const std::string LobbyLSGD{"LobbyLSGD"};
    const std::string LobbyNapthe{"LobbyNapthe"};
    const std::string LobbyThongbao{"LobbyThongbao"};
    const std::string LobbyThongtincanhan{"LobbyThongtincanhan"};
    const std::string LobbyThongtinvatpham{"LobbyThongtinvatpham"};
    // Numbering starts at 1: a zero-based index 0 belongs to TextHelp1 and index 7 to TextHelp8. A
    // ninth text would need a new member as well as a new entry; until the entry exists, looking
    // up "TextHelp9" gives back that very string.
    const std::string TextHelp1{"TextHelp1"};
    const std::string TextHelp2{"TextHelp2"};
    const std::string TextHelp3{"TextHelp3"};
    const std::string TextHelp4{"TextHelp4"};
    const std::string TextHelp5{"TextHelp5"};
    const std::string TextHelp6{"TextHelp6"};
    const std::string TextHelp7{"TextHelp7"};
    const std::string TextHelp8{"TextHelp8"};

private:
    // Private so that outside code cannot construct a second table by default and load texts into
    // an object nobody else reads.
    ConstString() = default;

    // While this is empty, getString answers each call with the key it was given. A lookup uses
    // find, so a missing key is never inserted. The result is a string of its own, so text already
    // handed out survives a reload but also does not change with it; labels have to be set again.
    engine::ValueMap _texts;
};
