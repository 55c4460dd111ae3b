#pragma once

#include <string>
#include <vector>

// One music track of the game's fixed table. The tracks below are built before main, in table
// order, and live for the whole program; each takes the next id (from 0) and joins bagMusic.
class MusicName {
public:
    explicit MusicName(const std::string& path);

    std::string getPath() const { return _path; }
    int getId() const { return _id; }

    // Every track built so far, in the order built.
    static std::vector<const MusicName*> bagMusic;

    static const MusicName THEME_MENU;
    static const MusicName THEME_0;
    static const MusicName THEME_1;
    static const MusicName THEME_2;
    static const MusicName THEME_3;
    static const MusicName THEME_4;

private:
    std::string _path;
    int _id;
};
