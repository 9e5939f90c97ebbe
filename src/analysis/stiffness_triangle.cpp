#include "analysis/stiffness_triangle.h"

void StoreUpperRow(int row, std::initializer_list<double> values) {
    int column = row;
    for (const double v : values) {
        if (column > ElementDofCapacity) return;
        ElementWork.ElementBlock[TriangleIndex(row, column)] = v;
        ++column;
    }
}
