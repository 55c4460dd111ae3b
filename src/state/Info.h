#pragma once

#include <string>

// The logged-in player and the room being played. Texts start empty, numbers at 0.
class Info {
public:
    static std::string USER_NAME;
    static std::string NAME_DISPLAY;
    static std::string URL_AVATAR;
    static std::string INVITE_CODE;
    static bool CCIC;
    static int MONEY;
    static int GOLD;
    static int LOGIN_TYPE; // 0 account, 1 Facebook, 2 quick play
    static std::string ROOM_NAME;
    static int ROOM_TITLE;
    static int ROOM_FEE;
    static int AMOUNT_BULLET; // 500: the bullet allowance a match starts with
};
