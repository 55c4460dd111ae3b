#pragma once

#include "engine/scene/Sprite.h"

#include <string>

namespace engine {
class Label;
}

// The lobby's news strip "b_notice.png": the advertisement text runs right to left through it
// for ever, in two copies that follow each other 50 points apart, clipped to the strip, with the
// megaphone "button_notice.png" at its right end. Both copies are centred on their x, which
// counts from the strip's middle.
class NoticeBanner : public engine::Sprite {
public:
    static constexpr const char* kFont = "fonts/iciel Cadena.ttf";
    static constexpr float kFontSize = 25;
    // Points per second.
    static constexpr float kScrollSpeed = 50;
    // Points between the end of one copy and the start of the next.
    static constexpr float kGap = 50;

    static NoticeBanner* create();
    bool init() override;

    // Both copies show `text`, the first centred at half the window's width to the right of the
    // strip's middle (so it comes in from the right), the second after it.
    void setText(const std::string& text);
    const std::string& getText() const;
    // Moves both copies left by the distance of `dt` seconds; a copy that has gone by its own
    // width beyond the middle's left goes back behind the other.
    void scroll(float dt);

    engine::Label* getFirstLabel() const { return _first; }
    engine::Label* getSecondLabel() const { return _second; }

private:
    engine::Label* _first = nullptr;
    engine::Label* _second = nullptr;
};
