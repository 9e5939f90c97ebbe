// The cases of a parametrised suite are records whose field `name` says
// which case they are. Test lists show that name, after the suite's slash
// and as the printed parameter, instead of the record's bytes.
#pragma once

#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test {

template <typename Case>
concept NamedCase = requires(const Case& c) {
    { c.name } -> std::convertible_to<std::string_view>;
};

// GoogleTest's printer for such a case; a test file brings it next to its
// case records with `using test::PrintTo;`.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out)
{
    *out << std::string_view(c.name);
}

// The name generator for INSTANTIATE_TEST_SUITE_P. A test name may hold
// only letters, digits and "_", so any other character of the name is left
// out ("<Ctrl-PgUp>" names the case CtrlPgUp).
struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char c : std::string_view(info.param.name))
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
                name += c;
        return name;
    }
};

}  // namespace test
