#include "analysis/stiffness_triangle.h"

void StoreUpperRow(ElementWorkState& w, int row, std::initializer_list<double> values) {
    int column = row;
    for (const double v : values) {
        if (column > ElementDofCapacity) return;
        w.ElementBlock[TriangleIndex(row, column)] = v;
        ++column;
    }
}
