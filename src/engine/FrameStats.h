#pragma once

#include "engine/base/RefPtr.h"

#include <functional>

namespace engine {

class Label;
class Renderer;

// What a frame costs, for anyone looking at a scene: frames drawn per second and the draw calls
// of the last frame (the scene's own, not this label's), counted over each second of the
// director's clock and shown as a small label in the lower-left corner, over everything. Frames
// that run without drawing (a minimised window) count for nothing.
class FrameStats {
public:
    struct Sample {
        int framesPerSecond;
        int drawCalls;
        long framesDrawn; // since the statistics began
    };
    // Hears each second's figures.
    using Listener = std::function<void(const Sample&)>;

    explicit FrameStats(Listener listener);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // Draws the label; call after the scene, inside the renderer's frame.
    void draw(Renderer& renderer);
    // After each frame: `seconds` on the director's clock, `drawCalls` of the whole frame
    // (this label's included), `drawn` false when the frame ran without drawing.
    void frameEnded(double seconds, int drawCalls, bool drawn = true);

private:
    Listener _listener;
    RefPtr<Label> _label;
    bool _labelDrawn = false;
    double _secondStart = -1;
    int _frames = 0;
    long _framesDrawn = 0;
};

} // namespace engine
