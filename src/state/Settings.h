#pragma once

class Settings {
public:
    // Language suffix of localised images: 1 "_vn", 2 "_en", 3 "_cn"; anything else none.
    static int language;
};
