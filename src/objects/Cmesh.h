#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ens {

// A point or texture coordinate of the ripple's mesh.
struct Cv2 {
    float x = 0, y = 0;
    bool operator==(const Cv2&) const = default;
};

// One triangle of the mesh: three vertex indices.
struct CIDTriangle {
    std::array<std::uint16_t, 3> vID{};
};

// The grid of triangles a picture is drawn through: `rows` x `columns` cells of `step` points,
// so (rows + 1) x (columns + 1) vertices. Vertex (i, j), row i counted from the top, is number
// i x (columns + 1) + j, sits at (step x j, height - step x i) in the picture's own points and
// shows texture point (x / width, 1 - y / height) (v = 0 at the top of the picture), in white.
// Each cell gives two triangles. The last row and column lie a little beyond the picture.
struct Cmesh {
    std::vector<Cv2> positions;
    std::vector<Cv2> texCoords;
    std::vector<std::array<float, 4>> colors;
    std::vector<CIDTriangle> triangles;

    // The grid over a picture of `width` x `height` points. Vertex numbers must fit in 16 bits:
    // callers check (rows + 1) x (columns + 1) against kMaxVertices first.
    static Cmesh makeGrid(int rows, int columns, float step, float width, float height);

    static constexpr long kMaxVertices = 65536;
};

} // namespace ens
