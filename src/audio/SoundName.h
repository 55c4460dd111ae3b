#pragma once

#include <string>
#include <vector>

// One sound effect of the game's fixed table. The effects below are built before main, in
// table order, and live for the whole program; each takes the next id (from 0) and joins
// bagSound. The id is what the audio manager's replay throttle goes by.
class SoundName {
public:
    explicit SoundName(const std::string& path);

    std::string getPath() const { return _path; }
    int getId() const { return _id; }

    // Every effect built so far, in the order built.
    static std::vector<const SoundName*> bagSound;

    static const SoundName ANDIEM;
    static const SoundName ANTIENCA;
    static const SoundName BANTRUNG;
    static const SoundName BANTRUNG_2;
    static const SoundName BANTRUOT;
    static const SoundName BONUS_TIME;
    static const SoundName BONUS_TIME_2;
    static const SoundName CATCH_FAIL;
    static const SoundName CATCH_SUCCESS;
    static const SoundName CHANGE_GUN;
    static const SoundName CHON_SUNG;
    static const SoundName CLICK;
    static const SoundName COIN;
    static const SoundName COUNTDOWN;
    static const SoundName FINISHMATCH;
    static const SoundName GET_ITEM;
    static const SoundName GET_ITEM_2;
    static const SoundName GOLD;
    static const SoundName HETDAN;
    static const SoundName LAZE;
    static const SoundName LEVEL_UP_1;
    static const SoundName LEVEL_UP;
    static const SoundName POP_UP;
    static const SoundName GUN_0;
    static const SoundName GUN_1;
    static const SoundName GUN_2;
    static const SoundName GUN_3;
    static const SoundName GUN_4;
    static const SoundName GUN_5;
    static const SoundName THUA;
    static const SoundName TICK;
    static const SoundName VOHIEUHOA;
    static const SoundName WIN;

private:
    std::string _path;
    int _id;
};
