#include "audio/MusicName.h"

namespace {
int s_nextId = 0;
} // namespace

// The list first: the tracks below add themselves to it as they are built.
std::vector<const MusicName*> MusicName::bagMusic;

const MusicName MusicName::THEME_MENU("res/theme/menu.mp3");
const MusicName MusicName::THEME_0("res/theme/theme_0.mp3");
const MusicName MusicName::THEME_1("res/theme/theme_1.mp3");
const MusicName MusicName::THEME_2("res/theme/theme_2.mp3");
const MusicName MusicName::THEME_3("res/theme/theme_3.mp3");
const MusicName MusicName::THEME_4("res/theme/theme_4.mp3");

MusicName::MusicName(const std::string& path) : _path(path), _id(s_nextId++) { bagMusic.push_back(this); }
