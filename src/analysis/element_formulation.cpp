#include "analysis/element_formulation.h"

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
