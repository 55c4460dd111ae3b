#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace engine::testing {

// The texts of a panel's row (its labels, in the order they were added).
inline std::vector<std::string> rowTexts(const Node* row)
{
    std::vector<std::string> texts;
    for (const Node* child : row->getChildren())
        if (const auto* label = dynamic_cast<const Label*>(child)) texts.push_back(label->getString());
    return texts;
}

// The titles of the buttons among `nodes`, in order.
inline std::vector<std::string> buttonTitles(const std::vector<Node*>& nodes)
{
    std::vector<std::string> titles;
    for (const Node* node : nodes)
        if (const auto* button = dynamic_cast<const ui::Button*>(node)) titles.push_back(button->getTitleText());
    return titles;
}

// The first visible node of that name under `node`, depth first; nullptr when there is none.
inline Node* findVisible(Node* node, const std::string& name)
{
    if (!node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findVisible(child, name)) return found;
    return nullptr;
}

// Dates are read seven hours ahead of UTC, as in Vietnam today (without the zone database, whose
// Vietnam was eight hours ahead in 1970), while the object lives.
class VietnamTime {
public:
    VietnamTime()
    {
        if (const char* tz = std::getenv("TZ")) _previous = tz;
        setenv("TZ", "ICT-7", 1);
        tzset();
    }
    ~VietnamTime()
    {
        if (_previous.empty()) unsetenv("TZ"); else setenv("TZ", _previous.c_str(), 1);
        tzset();
    }
    VietnamTime(const VietnamTime&) = delete;
    VietnamTime& operator=(const VietnamTime&) = delete;

private:
    std::string _previous;
};

} // namespace engine::testing
