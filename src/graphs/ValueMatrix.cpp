/*
 * Stores the values row by row by point, each row holding series+1 entries. index checks the
 * bounds before every read and write and throws a subscript error if they are exceeded. Negative
 * dimensions clamp to zero, giving a single unused cell.
 */
#include "graphs/ValueMatrix.h"

#include "platform/files/ErrorNumbers.h"

namespace graphs {

ValueMatrix::ValueMatrix(int points, int series)
    : m_points(points < 0 ? 0 : points), m_series(series < 0 ? 0 : series),
      m_data(std::size_t(m_points + 1) * std::size_t(m_series + 1), 0) {}

std::size_t ValueMatrix::index(int point, int series) const {
    if (point < 0 || point > m_points || series < 0 || series > m_series)
        throw GraphError(files::kSubscriptOutOfRange);
    return std::size_t(point) * std::size_t(m_series + 1) + std::size_t(series);
}

Amount ValueMatrix::at(int point, int series) const {
    return m_data[index(point, series)];
}

void ValueMatrix::set(int point, int series, Amount value) {
    m_data[index(point, series)] = value;
}

} // namespace graphs
