#include "analysis/stiffness_triangle.h"

#include <algorithm>

void StoreUpperRow(int row, std::initializer_list<double> values) {
    int column = row;
    for (const double v : values) {
        if (column > ElementDofCapacity) return;
        ElementWork.ElementBlock[TriangleIndex(row, column)] = v;
        ++column;
    }
}

double StiffnessEntry(int i, int j) {
    return ElementWork.ElementBlock[TriangleIndex(std::min(i, j), std::max(i, j))];
}

void StiffnessTimesVector(int n) {
    ElementVector& out = ElementWork.EndForceVector;
    const ElementVector& v = ElementWork.NodalVector;
    out.fill(0.0);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (v[j] != 0.0) out[i] += StiffnessEntry(i, j) * v[j];
        }
    }
}
