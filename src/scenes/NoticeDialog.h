#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The scenes' notice: a message dialog titled with the text of "SettingNotification", showing
// `content`, with one close button that closes it and then calls `onClose` (may be empty).
void showNotice(engine::Node* parent, int zOrder, const std::string& content, std::function<void()> onClose);
