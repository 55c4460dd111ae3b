/*
 * Simulates water heights on a grid and bends a picture's texture coordinates by their slopes.
 * init() builds the mesh, two height buffers and the draw command; doTouch() dents the current
 * buffer, updateOnce() computes the next surface from both buffers and swaps them, and draw()
 * issues the prepared command. Without a picture the grid has no cells, and the loops over it do
 * nothing.
 */
#include "objects/CrippleSprite.h"

#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ens {

CrippleSprite* CrippleSprite::create(const std::string& picture, float gridStep)
{
    return engine::createAutoreleased<CrippleSprite>(picture, gridStep);
}

bool CrippleSprite::init(const std::string& picture, float gridStep)
{
    if (!Sprite::init()) return false;
    // Written this way round so that NaN is refused too.
    if (!(gridStep > 0)) {
        engine::logError("ripple over " + picture + ": the grid step must be positive");
        return false;
    }
    _gridStep = gridStep;
    setShaderProgram(engine::ShaderProgram::positionTextureColor());
    setTexture(engine::TextureCache::getInstance()->addImage(picture));
    // A picture that cannot be loaded (the cache has said so) leaves still, empty water.
    if (!getTexture()) return true;
    const engine::Size size = getContentSize();
    // The extra cell covers the remainder: 100 points at a step of 30 give 3 + 1 = 4 rows,
    // reaching 120.
    _rows = static_cast<int>(std::floor(size.height / gridStep)) + 1;
    _columns = static_cast<int>(std::floor(size.width / gridStep)) + 1;
    if (static_cast<long>(_rows + 1) * (_columns + 1) > Cmesh::kMaxVertices) {
        engine::logError("ripple over " + picture + ": a grid step of " + std::to_string(gridStep) +
                         " needs more vertices than 16-bit indices reach");
        return false;
    }

    _mesh = Cmesh::makeGrid(_rows, _columns, gridStep, size.width, size.height);
    _texCoordsAtStart = _mesh.texCoords;
    _vbo.submit(_mesh);
    _buffers[0] = CrippleBuffer(_rows, _columns);
    _buffers[1] = CrippleBuffer(_rows, _columns);
    // Comes after submit(), whose arrays the command points into.
    _vbo.describe(_command);
    return true;
}

void CrippleSprite::update(float dt)
{
    _timeSinceStep += dt;
    if (static_cast<double>(_timeSinceStep) >= kStepInterval) {
        updateOnce();
        // Drops the surplus instead of carrying it: frames of 1/60 second step on every second
        // frame, 30 times a second.
        _timeSinceStep = 0;
    }
}

void CrippleSprite::updateOnce()
{
    const CrippleBuffer& cur = _buffers[_current];
    CrippleBuffer& prev = _buffers[1 - _current];
    // A damping of 8 gives 0.5 - 0.0625 = 0.4375; staying below 0.5 makes the waves die away.
    const float keep = 0.5f - 0.5f / kDamping;
    const int stride = _columns + 1;
    for (int i = 1; i < _rows; ++i) {
        const float* above = cur.row(i - 1);
        const float* here = cur.row(i);
        const float* below = cur.row(i + 1);
        float* next = prev.row(i);
        Cv2* texCoord = &_mesh.texCoords[static_cast<std::size_t>(i * stride)];
        const Cv2* source = &_texCoordsAtStart[static_cast<std::size_t>(i * stride)];
        for (int j = 1; j < _columns; ++j) {
            // When read, next[j] still holds the height from one step before `here`. A lone dent
            // of -10 first gives its four neighbours -4.375 and itself 0; the step after gives it
            // (-17.5 + 20) x 0.4375, about 1.09.
            next[j] = (above[j] + below[j] + here[j - 1] + here[j + 1] - 2 * next[j]) * keep;
            // Offsets start from the undistorted coordinates, so they do not add up over time and
            // flat water shows the plain picture.
            texCoord[j].x = source[j].x + (above[j] - below[j]) * kSlopeToTexture;
            texCoord[j].y = source[j].y + (here[j - 1] - here[j + 1]) * kSlopeToTexture;
        }
    }
    _current = 1 - _current;
    _vbo.submitTexCoords(_mesh.texCoords);
}

void CrippleSprite::doTouch(const engine::Vec2& point, float depth, float radius)
{
    const engine::Vec2 local = getParentToNodeTransform().apply(point);
    const double height = getContentSize().height;
    const double x = local.x;
    const double yFromTop = height - local.y;
    if (!std::isfinite(x) || !std::isfinite(yFromTop) || !std::isfinite(radius)) return;

    // Clamped while still in double, so a touch far off the picture converts safely.
    const auto clampToInterior = [](double value, int last) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(last)));
    };
    // At 100 from the top with radius 40 and step 30, rows 2 to 4 are tried. A touch far above the
    // picture gives 1 to 0, so the loop is skipped.
    const int firstRow = std::max(clampToInterior(std::floor((yFromTop - radius) / _gridStep), _rows), 1);
    const int lastRow = std::min(_rows - 1, clampToInterior(std::ceil((yFromTop + radius) / _gridStep) - 1, _rows));
    const int firstColumn = std::max(clampToInterior(std::floor((x - radius) / _gridStep), _columns), 1);
    const int lastColumn =
        std::min(_columns - 1, clampToInterior(std::ceil((x + radius) / _gridStep) - 1, _columns));

    CrippleBuffer& surface = _buffers[_current];
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = firstColumn; j <= lastColumn; ++j) {
            const Cv2& vertex = _mesh.positions[static_cast<std::size_t>(i * (_columns + 1) + j)];
            const double d = std::hypot(x - vertex.x, yFromTop - (height - vertex.y));
            // Also keeps a radius of 0 away from the division. The dent has full depth at d = 0,
            // half at radius / 2 and fades to nothing at the radius.
            if (d < radius)
                surface.at(i, j) -= static_cast<float>(depth * (0.5 * std::cos(d * std::numbers::pi / radius) + 0.5));
        }
    }
}

void CrippleSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& transform)
{
    if (!getTexture()) return;
    _command.program = getShaderProgram();
    _command.texture = getTexture();
    _command.blend = getBlendFunc();
    _command.transform = transform;
    const engine::Size size = getContentSize();
    renderer.pushScissor(transform.apply(engine::Rect{0, 0, size.width, size.height}));
    renderer.drawMesh(_command);
    renderer.popScissor();
}

} // namespace ens
