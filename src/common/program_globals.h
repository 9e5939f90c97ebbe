// The programs' globals are records with program lifetime. Each declares,
// right after its definition, how it goes back to its power-on value:
//
//     JobHeaderRecord JobHeader;
//     const GlobalReset JobHeaderReset{JobHeader};
//
// so that ResetProgramGlobals reaches every one of them, and a new global
// cannot be left out of a hand-kept list (tests/state reads the sources for
// a global without one).
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

class GlobalReset {
public:
    // Back to T{}: the member initialisers of a record, zero for a number.
    template <typename T>
    explicit GlobalReset(T& global) : GlobalReset(&global, [&global] { global = T{}; })
    {
    }
    // Back to the value given, for a global whose power-on value is not T{}.
    template <typename T>
    GlobalReset(T& global, std::type_identity_t<T> powerOn)
        : GlobalReset(&global, [&global, value = std::move(powerOn)] { global = value; })
    {
    }

private:
    GlobalReset(const void* global, std::function<void()> reset);
};

// Every registered global back to its power-on value.
void ResetProgramGlobals();

// The one global back to its power-on value; it must have its reset
// declared (a test that resets part of the state).
void ResetProgramGlobal(const void* global);
template <typename T>
void ResetProgramGlobal(T& global)
{
    ResetProgramGlobal(static_cast<const void*>(&global));
}
