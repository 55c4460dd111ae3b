#pragma once

#include "objects/CindexVBO.h"
#include "objects/Cmesh.h"
#include "objects/CrippleBuffer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace ens {

// A picture on water: drawn through a grid of triangles whose texture coordinates follow the
// slope of a simulated surface. A touch pushes the surface down around a point; the dent
// spreads as rings and fades. The lobby's background.
//
// The surface steps at most 45 times a second and never more than once a frame, only while
// the owner has scheduled the update. Border vertices never move. Drawing is one mesh command,
// clipped to the picture's rectangle (the grid's last row and column reach past it).
class CrippleSprite : public engine::Sprite {
public:
    // Seconds between two steps of the surface: 1/45, compared in double precision.
    static constexpr double kStepInterval = 0.022222222222222223;
    static constexpr float kDamping = 8;
    // Texture coordinates move by this much per unit of height difference.
    static constexpr float kSlopeToTexture = 0.0009541985f;

    // `picture` is an image file (FileUtils' search paths); `gridStep` the cell size in points.
    // nullptr when the step is not positive or the grid would need more vertices than 16-bit
    // indices reach. A picture that cannot be loaded gives an empty sprite: no grid, nothing
    // drawn, touches and steps change nothing.
    static CrippleSprite* create(const std::string& picture, float gridStep);
    bool init(const std::string& picture, float gridStep);

    // Adds `dt` seconds; steps the surface once when a step's interval has gathered.
    void update(float dt) override;
    // One step of the surface and of the texture coordinates.
    void updateOnce();
    // Pushes the surface down by up to `depth` around `point` (in the parent's coordinates),
    // smoothly to nothing at `radius` points away. Only interior vertices move.
    void doTouch(const engine::Vec2& point, float depth, float radius);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    int getRows() const { return _rows; }
    int getColumns() const { return _columns; }
    const Cmesh& getMesh() const { return _mesh; }
    const std::vector<Cv2>& getSourceTexCoords() const { return _texCoordsAtStart; }
    // The surface's current heights.
    const CrippleBuffer& getSurface() const { return _buffers[_current]; }

private:
    float _gridStep = 0;
    int _rows = 0, _columns = 0;
    Cmesh _mesh;
    std::vector<Cv2> _texCoordsAtStart;
    CindexVBO _vbo;
    engine::MeshCommand _command;
    // Current and previous heights; they swap roles after every step.
    CrippleBuffer _buffers[2];
    int _current = 0;
    float _timeSinceStep = 0;
};

} // namespace ens
