#pragma once

#include <string>

// Pictures that carry words come in one version per language, named after the plain picture
// with a language suffix: for "text_tongket.png", Settings::language 1 names
// "text_tongket_vn.png", 2 "text_tongket_en.png" and 3 "text_tongket_cn.png"; any other
// language, or a name that does not end in ".png", leaves the name as it is.
std::string imageForLanguage(const std::string& name);

// The sprite frame to show for `name`: its version in the current language when the loaded
// sheets have it, else the plain picture.
std::string localizedFrameName(const std::string& name);
