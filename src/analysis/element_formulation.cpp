#include "analysis/element_formulation.h"

#include "profiles/profiles.h"

const ElementFormulation& FormulationOf(ElementType type) {
    switch (type) {
        case ElementType::Rigid3d: return Rigid3dElement;
        case ElementType::Grid2d: return Grid2dElement;
        case ElementType::Rigid2d: return Rigid2dElement;
        case ElementType::Pin3d: return Pin3dElement;
        case ElementType::Pin2d: break;
    }
    return Pin2dElement;
}

const ElementFormulation& CurrentFormulation() {
    // The main procedure chooses the profile before anything is analysed;
    // without one the largest element is used, which overruns nothing.
    if (Profile == nullptr) return Rigid3dElement;
    return FormulationOf(Profile->Element);
}

void UseElementType(ElementWorkState& w, const StructureTypeProfile& type)
{
    w.Type = &type;
    w.Formulation = &FormulationOf(type.Element);
}

ElementWorkState ElementWorkFor(const StructureTypeProfile& type)
{
    ElementWorkState w;
    UseElementType(w, type);
    return w;
}
