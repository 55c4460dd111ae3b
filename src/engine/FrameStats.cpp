#include "engine/FrameStats.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"

#include <cmath>
#include <string>
#include <utility>

namespace engine {

FrameStats::FrameStats(Listener listener) : _listener(std::move(listener)), _label(Label::createWithSystemFont("", "", 20))
{
    _label->enableOutline(Color4B::BLACK, 2);
    _label->setAnchorPoint(Vec2::ZERO);
    _label->setPosition(8, 8);
}

FrameStats::~FrameStats() = default;

void FrameStats::draw(Renderer& renderer)
{
    // An empty label draws nothing, before the first second is counted.
    _labelDrawn = !_label->getString().empty();
    _label->visit(renderer, AffineTransform::IDENTITY);
}

void FrameStats::frameEnded(double seconds, int drawCalls, bool drawn)
{
    // Frames are counted as they end; the first one only starts the clock.
    if (drawn) ++_framesDrawn;
    if (_secondStart < 0) {
        _secondStart = seconds;
        return;
    }
    if (drawn) ++_frames;
    const double elapsed = seconds - _secondStart;
    if (elapsed < 1) return;
    const Sample sample{static_cast<int>(std::lround(_frames / elapsed)), drawCalls - (_labelDrawn ? 1 : 0),
                        _framesDrawn};
    _label->setString(std::to_string(sample.framesPerSecond) + " fps, " + std::to_string(sample.drawCalls) +
                      " draw calls");
    if (_listener) _listener(sample);
    _secondStart = seconds;
    _frames = 0;
}

} // namespace engine
