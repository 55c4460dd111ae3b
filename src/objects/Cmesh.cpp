/*
 * Builds the flat grid in two passes: first the vertices, row by row from the top, then the
 * triangles that refer to them by number.
 */
#include "objects/Cmesh.h"

namespace ens {

Cmesh Cmesh::makeGrid(int rows, int columns, float step, float width, float height)
{
    Cmesh mesh;
    const std::size_t count = static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(columns + 1);
    mesh.positions.reserve(count);
    mesh.texCoords.reserve(count);
    mesh.colors.assign(count, {1, 1, 1, 1});
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            const Cv2 position{step * static_cast<float>(j), height - step * static_cast<float>(i)};
            mesh.positions.push_back(position);
            mesh.texCoords.push_back({position.x / width, 1 - position.y / height});
        }
    }
    mesh.triangles.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) * 2);
    // With 3 columns a row holds 4 vertices, so vertex (1, 2) is 1 x 4 + 2 = 6.
    const auto vertex = [columns](int i, int j) { return static_cast<std::uint16_t>(i * (columns + 1) + j); };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Both triangles share the diagonal from top left to bottom right; with 3 columns the
            // first cell gives 0, 4, 5 and 0, 5, 1.
            mesh.triangles.push_back({{vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)}});
            mesh.triangles.push_back({{vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)}});
        }
    }
    return mesh;
}

} // namespace ens
