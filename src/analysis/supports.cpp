#include "analysis/supports.h"

#include <algorithm>

#include "common/pascal_text.h"

SupportCondition DecodeSupportCell(std::string_view text) {
    SupportCondition c;
    if (text.empty()) return c;
    const char letter = text[0];
    if (letter == 'D' || letter == 'd') {
        c.Kind = SupportKind::Restrained;
    } else if (letter == 'S' || letter == 's') {
        c.Kind = SupportKind::Spring;
    } else {
        return c;
    }
    // A text after the letter that is no number counts as 0, as every cell does.
    double value = 0.0;
    if (text.size() > 1) ValReal(text.substr(1), value);
    c.Value = value;
    return c;
}

void ApplySupportConditions(ElementWorkState& w, int end, const SupportCondition* conditions, int dofPerNode,
                            int elementDof, int loadCases) {
    ElementBlockArray& block = w.ElementBlock;
    const int cases = std::min(loadCases, LoadCaseCapacity);
    for (int j = 1; j <= dofPerNode; ++j) {
        const int i = (end - 1) * dofPerNode + j;
        if (i < 1 || i > elementDof || elementDof > ElementDofCapacity) return;
        const SupportCondition& c = conditions[j];
        const int diagonal = TriangleIndex(i, i);
        if (c.Kind == SupportKind::Restrained && c.Value == 0.0) {
            block[diagonal] = PenaltyStiffness;
        } else if (c.Kind == SupportKind::Restrained) {
            // A support that moves by v: the penalty, added to the element's
            // own stiffness, and the load paired with it hold the freedom at v
            // in every load case.
            block[diagonal] += PenaltyStiffness;
            for (int lc = 1; lc <= cases; ++lc) block[LoadVectorIndex(elementDof, lc, i)] += PenaltyStiffness * c.Value;
        } else if (c.Kind == SupportKind::Spring) {
            block[diagonal] += c.Value;
        }
    }
}
