#pragma once

#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::ui {

// A box that a tap ticks and unticks: the background picture, with the cross (the tick) over
// it while selected. Disabled, it shows its disabled pictures where it has them. A tap that
// ends inside flips the state and reports SELECTED or UNSELECTED; setSelected does not
// report. Takes the background's size. Touch is on.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    // Empty names leave that picture out.
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);

    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

protected:
    void onReleasedInside() override;
    void onPressStateChanged() override;
    Size getAdaptedSize() const override { return _background->getOriginalSize(); }
    void onSizeChanged() override;

private:
    RefPtr<Scale9Sprite> _background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled;
    bool _selected = false;
    EventCallback _eventCallback;
};

} // namespace engine::ui
