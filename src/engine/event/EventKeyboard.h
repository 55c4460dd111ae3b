#pragma once

#include "engine/event/Event.h"

namespace engine {

// A key going down or coming up.
class EventKeyboard : public Event {
public:
    // Enter, backspace, tab, space, digits and letters carry their ASCII codes. The back key is 6: the game's rooms compare
    // the released key against that number.
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_BACK = 6, // Escape on the desktop, the system back key on Android
        KEY_ENTER = 13,
        KEY_BACKSPACE = 8,
        KEY_TAB = 9,
        KEY_SPACE = 32,
        KEY_LEFT_ARROW = 37,
        KEY_UP_ARROW = 38,
        KEY_RIGHT_ARROW = 39,
        KEY_DOWN_ARROW = 40,
        KEY_0 = '0', KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
        KEY_A = 'A', KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
        KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    };

    // The modifier keys held with a key, any of them together.
    enum Modifier : unsigned { SHIFT = 1u << 0, CTRL = 1u << 1, ALT = 1u << 2 };

    EventKeyboard(KeyCode keyCode, bool pressed, unsigned modifiers = 0)
        : Event(Type::KEYBOARD), _keyCode(keyCode), _pressed(pressed), _modifiers(modifiers)
    {
    }

    KeyCode getKeyCode() const { return _keyCode; }
    bool isPressed() const { return _pressed; }
    unsigned getModifiers() const { return _modifiers; }
    bool isShiftDown() const { return (_modifiers & SHIFT) != 0; }
    bool isCtrlDown() const { return (_modifiers & CTRL) != 0; }
    bool isAltDown() const { return (_modifiers & ALT) != 0; }

private:
    KeyCode _keyCode;
    bool _pressed;
    unsigned _modifiers;
};

} // namespace engine
