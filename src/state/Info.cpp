/*
 * Holds one process-wide copy of the player and room state; only AMOUNT_BULLET starts at a nonzero
 * number.
 */
#include "state/Info.h"

std::string Info::USER_NAME;
std::string Info::NAME_DISPLAY;
std::string Info::URL_AVATAR;
std::string Info::INVITE_CODE;
bool Info::CCIC = false;
int Info::MONEY = 0;
int Info::GOLD = 0;
int Info::LOGIN_TYPE = 0;
std::string Info::ROOM_NAME;
int Info::ROOM_TITLE = 0;
int Info::ROOM_FEE = 0;
int Info::AMOUNT_BULLET = 500;
