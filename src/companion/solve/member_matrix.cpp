#include "companion/solve/member_matrix.h"

#include <algorithm>

#include "companion/solve/equilibrium.h"

MemberAssembly::MemberAssembly(const StructureTypeProfile& type, const LargeLayout& layout) : layout_(layout)
{
    const TypeAxes& axes = AxesOf(type.Element);
    for (size_t j = 0; j < static_cast<size_t>(layout.PerNode); ++j) {
        place_[j] = static_cast<size_t>(axes.Component[j]);
        sign_[j] = axes.Sign[j];
    }
}

void MemberAssembly::Add(int64_t row, int64_t column, double value)
{
    if (value == 0.0) return;
    rows_.push_back(static_cast<int>(std::min(row, column)));
    columns_.push_back(static_cast<int>(std::max(row, column)));
    values_.push_back(value);
}

void MemberAssembly::AddMember(const CheckedElement& element, const MemberBlock& block)
{
    const auto perNode = static_cast<size_t>(layout_.PerNode);
    const std::array<int64_t, 2> first{layout_.Freedom[static_cast<size_t>(element.Nodes[1])],
                                       layout_.Freedom[static_cast<size_t>(element.Nodes[2])]};
    for (size_t i = 0; i < 2 * perNode; ++i)
        for (size_t j = i; j < 2 * perNode; ++j) {
            const size_t ei = i / perNode, ci = i % perNode, ej = j / perNode, cj = j % perNode;
            Add(first[ei] + static_cast<int64_t>(ci), first[ej] + static_cast<int64_t>(cj),
                sign_[ci] * sign_[cj] * block[6 * ei + place_[ci]][6 * ej + place_[cj]]);
        }
}

void MemberAssembly::AddOnTranslations(int32_t node, double value)
{
    const int64_t row = layout_.Freedom[static_cast<size_t>(node)];
    if (row < 0) return;
    for (size_t j = 0; j < static_cast<size_t>(layout_.PerNode); ++j)
        if (place_[j] < 3) Add(row + static_cast<int64_t>(j), row + static_cast<int64_t>(j), value);
}

SparseMatrix MemberAssembly::Matrix() const
{
    return CompressedMatrix(static_cast<int>(layout_.Freedoms), rows_, columns_, values_);
}
