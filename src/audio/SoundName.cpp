/*
 * Defines the table of sound effects, each tied to its file path. Building an entry takes the next
 * id from a counter and adds the entry's address to bagSound, so the order of the definitions
 * below decides both the ids and the order in which AudioManager::preloadSound() loads the files.
 */
#include "audio/SoundName.h"

namespace {
int s_nextId = 0;
} // namespace

// The list first: the effects below add themselves to it as they are built.
std::vector<const SoundName*> SoundName::bagSound;

// Gets id 0; a line put in above or between moves up the id of each effect after it.
const SoundName SoundName::ANDIEM("res/effect/andiem.mp3");
const SoundName SoundName::ANTIENCA("res/effect/antienca.mp3");
const SoundName SoundName::BANTRUNG("res/effect/bantrung.mp3");
const SoundName SoundName::BANTRUNG_2("res/effect/bantrung_2.mp3");
const SoundName SoundName::BANTRUOT("res/effect/bantruot.mp3");
const SoundName SoundName::BONUS_TIME("res/effect/bonus_time.mp3");
const SoundName SoundName::BONUS_TIME_2("res/effect/bonus_time_2.mp3");
const SoundName SoundName::CATCH_FAIL("res/effect/catch_fail.mp3");
const SoundName SoundName::CATCH_SUCCESS("res/effect/catch_success.mp3");
const SoundName SoundName::CHANGE_GUN("res/effect/change_gun.mp3");
const SoundName SoundName::CHON_SUNG("res/effect/chon_sung.mp3");
const SoundName SoundName::CLICK("res/effect/click.mp3");
const SoundName SoundName::COIN("res/effect/coin.mp3");
const SoundName SoundName::COUNTDOWN("res/effect/countdown.mp3");
const SoundName SoundName::FINISHMATCH("res/effect/finishmatch.mp3");
const SoundName SoundName::GET_ITEM("res/effect/get_item.mp3");
const SoundName SoundName::GET_ITEM_2("res/effect/get_item_2.mp3");
const SoundName SoundName::GOLD("res/effect/gold.mp3");
const SoundName SoundName::HETDAN("res/effect/hetdan.mp3");
const SoundName SoundName::LAZE("res/effect/laze.mp3");
const SoundName SoundName::LEVEL_UP_1("res/effect/level_up_1.mp3");
const SoundName SoundName::LEVEL_UP("res/effect/level_up.mp3");
const SoundName SoundName::POP_UP("res/effect/pop_up.mp3");
// The six guns stand together and get the consecutive ids 23 to 28.
const SoundName SoundName::GUN_0("res/effect/gun_0.mp3");
const SoundName SoundName::GUN_1("res/effect/gun_1.mp3");
const SoundName SoundName::GUN_2("res/effect/gun_2.mp3");
const SoundName SoundName::GUN_3("res/effect/gun_3.mp3");
const SoundName SoundName::GUN_4("res/effect/gun_4.mp3");
const SoundName SoundName::GUN_5("res/effect/gun_5.mp3");
const SoundName SoundName::THUA("res/effect/thua.mp3");
const SoundName SoundName::TICK("res/effect/tick.mp3");
const SoundName SoundName::VOHIEUHOA("res/effect/vohieuhoa.mp3");
const SoundName SoundName::WIN("res/effect/win.mp3");

// The list keeps the bare address, so an entry must live as long as bagSound is read; a temporary
// would leave a dangling pointer. A copy does not pass through here: it shares the id of its
// source and stays out of the list.
SoundName::SoundName(const std::string& path) : _path(path), _id(s_nextId++) { bagSound.push_back(this); }
