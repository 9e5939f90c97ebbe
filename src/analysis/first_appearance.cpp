/*
 * Marks an end as new when its first freedom's destination code is at least 1.
 */
#include "analysis/first_appearance.h"

#include "analysis/frontal_solver.h"
#include "profiles/profiles.h"

FirstAppearance FirstAppearanceOfEnds() {
    FirstAppearance f;
    if (Profile == nullptr) return f;
    // With 3 freedoms per node, codes 1 and 4 are tested.
    for (int k = 1; k <= 2; ++k) f.AtEnd[k] = DecodeDestination((k - 1) * Profile->DofPerNode + 1) >= 1;
    return f;
}
