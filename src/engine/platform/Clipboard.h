#pragma once

#include <string>

namespace engine {

// The desktop's clipboard of text (UTF-8). Without a display (headless runs, tests) a
// clipboard of this process stands in, so copying and pasting still meet. Main thread only.
class Clipboard {
public:
    // "" when the clipboard holds no text.
    static std::string getText();
    static void setText(const std::string& utf8);
};

} // namespace engine
