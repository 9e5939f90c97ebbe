// The variables of static storage a C++ source declares, read from its text:
// those at namespace scope, the static data members of its classes and the
// static locals of its functions. Written for this code base's style, not as
// a parser of every C++ program: comments, strings, the preprocessor,
// templates, initialisers in braces and bodies of classes and functions are
// followed; what a declaration means is told from its tokens.
#pragma once

#include <string>
#include <vector>

namespace test {

enum class StaticScope { Namespace, ClassMember, FunctionLocal };

struct StaticVariable {
    std::string name;   // as declared, without the qualification
    int line = 0;       // 1-based
    StaticScope scope = StaticScope::Namespace;
    bool isMutable = false;      // neither const nor constexpr
    bool isDefinition = false;   // not a bare extern declaration
    // For a definition at namespace scope: the variable that the declaration
    // right after it registers with GlobalReset, or empty.
    std::string resetNamed;
};

std::vector<StaticVariable> StaticVariables(const std::string& source);

// The identifiers of the source outside comments, strings and preprocessor
// lines.
std::vector<std::string> Identifiers(const std::string& source);

// The lines (1-based) at which the source puts the programs' profile in use
// to work: it reads the global Profile (not a member .Profile or ->Profile,
// nor a declaration of one) or calls UseProfile.
std::vector<int> ProfileInUseLines(const std::string& source);

}  // namespace test
