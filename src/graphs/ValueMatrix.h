#pragma once

#include "graphs/VbNumber.h"

#include <vector>

namespace graphs {

// The values of a drawing: amounts indexed (point, series), points 0..points and series
// 0..series, index 0 of both carrying nothing.
class ValueMatrix {
public:
    ValueMatrix() = default;
    ValueMatrix(int points, int series);

    int points() const { return m_points; }
    int series() const { return m_series; }
    // Throws GraphError outside the dimensions, as a short array ends a drawing.
    Amount at(int point, int series) const;
    void set(int point, int series, Amount value);

private:
    std::size_t index(int point, int series) const;

    int m_points = 0;
    int m_series = 0;
    std::vector<Amount> m_data;
};

} // namespace graphs
