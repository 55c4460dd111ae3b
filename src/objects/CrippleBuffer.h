#pragma once

#include <cstddef>
#include <vector>

namespace ens {

// Heights of the water surface over the ripple's vertices: (rows + 1) rows of (columns + 1)
// values, all 0 at the start (flat water), in one block so a row's neighbours are at hand.
class CrippleBuffer {
public:
    CrippleBuffer() = default;
    CrippleBuffer(int rows, int columns)
        : _stride(static_cast<std::size_t>(columns) + 1), _heights((static_cast<std::size_t>(rows) + 1) * _stride, 0.0f)
    {
    }

    float* row(int i) { return _heights.data() + static_cast<std::size_t>(i) * _stride; }
    const float* row(int i) const { return _heights.data() + static_cast<std::size_t>(i) * _stride; }
    float& at(int i, int j) { return row(i)[j]; }
    float at(int i, int j) const { return row(i)[j]; }

private:
    std::size_t _stride = 0;
    std::vector<float> _heights;
};

} // namespace ens
