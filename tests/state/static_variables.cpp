#include "state/static_variables.h"

#include <cctype>
#include <cstddef>

namespace test {

namespace {

struct Token {
    std::string text;   // a string or character literal is ""
    int line = 0;
    bool identifier = false;
    bool literal = false;   // number, string or character
};

bool IdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::vector<Token> Tokens(const std::string& s)
{
    std::vector<Token> tokens;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {   // to the end of the line, continuations included
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n') ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        const int at = line;
        if (IdentifierStart(c)) {
            size_t j = i;
            while (j < n && IdentifierPart(s[j])) ++j;
            std::string word = s.substr(i, j - i);
            // A raw string: R"delimiter( ... )delimiter".
            if (j < n && s[j] == '"' && !word.empty() && word.back() == 'R') {
                const size_t open = s.find('(', j);
                const std::string end = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const size_t close = s.find(end, open);
                for (size_t k = j; k < close; ++k)
                    if (s[k] == '\n') ++line;
                tokens.push_back({"\"\"", at, false, true});
                i = close + end.size();
                continue;
            }
            if (j < n && (s[j] == '"' || s[j] == '\'') && (word == "u8" || word == "u" || word == "U" || word == "L")) {
                i = j;   // the prefix of a literal
                continue;
            }
            tokens.push_back({word, at, true, false});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t j = i;
            while (j < n && (IdentifierPart(s[j]) || s[j] == '.' || (s[j] == '\'' && j + 1 < n && IdentifierPart(s[j + 1])) ||
                             ((s[j] == '+' || s[j] == '-') && (s[j - 1] == 'e' || s[j - 1] == 'E'))))
                ++j;
            tokens.push_back({s.substr(i, j - i), at, false, true});
            i = j;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < n && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            tokens.push_back({"\"\"", at, false, true});
            i = j + 1;
            continue;
        }
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            tokens.push_back({"::", at});
            i += 2;
            continue;
        }
        if (c == '-' && i + 1 < n && s[i + 1] == '>') {
            tokens.push_back({"->", at});
            i += 2;
            continue;
        }
        tokens.push_back({std::string(1, c), at});
        ++i;
    }
    return tokens;
}

enum class Scope { Namespace, Class };

class Scanner {
public:
    explicit Scanner(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::vector<StaticVariable> Run()
    {
        size_t i = 0;
        ScanScope(i, Scope::Namespace);
        return found_;
    }

private:
    std::vector<Token> t_;
    std::vector<StaticVariable> found_;

    bool Is(size_t i, const char* text) const { return i < t_.size() && t_[i].text == text; }

    // From the opening brace at i to just past its closing brace.
    size_t SkipBraces(size_t i) const
    {
        int depth = 0;
        for (; i < t_.size(); ++i) {
            if (t_[i].text == "{") ++depth;
            if (t_[i].text == "}" && --depth == 0) return i + 1;
        }
        return i;
    }

    // A function body from its opening brace: its static locals noted.
    size_t ScanBody(size_t i)
    {
        const size_t end = SkipBraces(i);
        for (size_t k = i; k < end; ++k) {
            if (t_[k].text != "static" && t_[k].text != "thread_local") continue;
            size_t stop = k;
            std::vector<Token> statement;
            while (stop < end && t_[stop].text != ";") {
                if (t_[stop].text == "{") {   // a brace initialiser
                    statement.push_back(t_[stop]);
                    stop = SkipBraces(stop);
                    continue;
                }
                statement.push_back(t_[stop++]);
            }
            Declare(statement, StaticScope::FunctionLocal);
            k = stop;
        }
        return end;
    }

    // The declarations of one namespace or class body, from i to its closing
    // brace (or the end of the source), left just past it.
    void ScanScope(size_t& i, Scope scope)
    {
        std::vector<Token> statement;
        int parens = 0;
        bool initialiser = false;   // an '=' seen at the statement's top level
        bool classBody = false;     // the statement is a class, struct, union or enum
        size_t lastDefinition = static_cast<size_t>(-1);   // in found_, awaiting its reset
        auto finish = [&](bool isStatement) {
            if (isStatement && !statement.empty()) {
                const std::string registered = RegisteredGlobal(statement);
                if (lastDefinition != static_cast<size_t>(-1) && lastDefinition < found_.size())
                    found_[lastDefinition].resetNamed = registered;
                lastDefinition = static_cast<size_t>(-1);
                const size_t before = found_.size();
                Declare(statement, scope == Scope::Namespace ? StaticScope::Namespace : StaticScope::ClassMember);
                if (found_.size() > before && found_.back().isDefinition && found_.back().scope == StaticScope::Namespace)
                    lastDefinition = found_.size() - 1;
            } else {
                lastDefinition = static_cast<size_t>(-1);
            }
            statement.clear();
            parens = 0;
            initialiser = false;
            classBody = false;
        };
        while (i < t_.size()) {
            const Token& tok = t_[i];
            if (parens == 0 && tok.text == "}") {
                finish(true);
                ++i;
                return;
            }
            if (tok.text == "(" || tok.text == "[") ++parens;
            if (tok.text == ")" || tok.text == "]") --parens;
            if (parens == 0 && tok.text == ";") {
                finish(true);
                ++i;
                continue;
            }
            if (scope == Scope::Class && parens == 0 && statement.empty() &&
                (tok.text == "public" || tok.text == "private" || tok.text == "protected") && Is(i + 1, ":")) {
                i += 2;
                continue;
            }
            if (parens == 0 && tok.text == "=") initialiser = true;
            if (parens == 0 && !initialiser &&
                (tok.text == "struct" || tok.text == "class" || tok.text == "union" || tok.text == "enum"))
                classBody = true;
            if (parens == 0 && tok.text == "{") {
                if (!statement.empty() && (statement.front().text == "namespace" ||
                                           (statement.front().text == "inline" && statement.size() > 1 && statement[1].text == "namespace") ||
                                           (statement.front().text == "extern" && statement.size() == 2 && statement[1].literal))) {
                    statement.clear();
                    ++i;
                    ScanScope(i, Scope::Namespace);
                    finish(false);
                    continue;
                }
                if (classBody && !initialiser && !HasTopLevel(statement, "(")) {
                    ++i;
                    ScanScope(i, Scope::Class);
                    statement.push_back({"{}", tok.line});
                    classBody = false;   // what follows the body may declare a variable of it
                    continue;
                }
                if (!initialiser && IsFunctionHead(statement)) {
                    i = ScanBody(i);
                    finish(false);
                    continue;
                }
                // A brace initialiser; its first token kept, which names the
                // global of a GlobalReset.
                statement.push_back(tok);
                if (i + 1 < t_.size()) statement.push_back(t_[i + 1]);
                i = SkipBraces(i);
                continue;
            }
            statement.push_back(tok);
            ++i;
        }
        finish(true);
    }

    static bool HasTopLevel(const std::vector<Token>& statement, const char* text)
    {
        int depth = 0;
        for (const Token& tok : statement) {
            if (depth == 0 && tok.text == text) return true;
            if (tok.text == "(" || tok.text == "[") ++depth;
            if (tok.text == ")" || tok.text == "]") --depth;
        }
        return false;
    }

    // A statement that a body in braces follows is a function's head when
    // it has a parameter list, a constructor's initialisers aside: in
    // "F() : a{1}, b{2} {" the braces after a name belong to the list.
    bool IsFunctionHead(const std::vector<Token>& statement) const
    {
        if (!HasTopLevel(statement, "(")) return false;
        // A member initialiser's brace comes right after its name.
        if (!statement.empty() && statement.back().identifier && HasInitialiserList(statement)) return false;
        return true;
    }

    static bool HasInitialiserList(const std::vector<Token>& statement)
    {
        int depth = 0;
        bool closed = false;
        for (const Token& tok : statement) {
            if (tok.text == "(") ++depth;
            if (tok.text == ")" && --depth == 0) closed = true;
            if (closed && depth == 0 && tok.text == ":") return true;
        }
        return false;
    }

    // The first argument of "GlobalReset name{global, ...}", or empty.
    static std::string RegisteredGlobal(const std::vector<Token>& statement)
    {
        for (size_t k = 0; k + 3 < statement.size(); ++k)
            if (statement[k].text == "GlobalReset" && statement[k + 1].identifier &&
                (statement[k + 2].text == "{" || statement[k + 2].text == "("))
                return statement[k + 3].text;
        return {};
    }

    // Notes the statement if it declares a variable of static storage.
    void Declare(std::vector<Token> statement, StaticScope where)
    {
        // Attributes say nothing of what is declared.
        for (size_t k = 0; k + 1 < statement.size();) {
            if (statement[k].text == "[" && statement[k + 1].text == "[") {
                size_t close = k;
                while (close + 1 < statement.size() && !(statement[close].text == "]" && statement[close + 1].text == "]")) ++close;
                statement.erase(statement.begin() + static_cast<std::ptrdiff_t>(k), statement.begin() + static_cast<std::ptrdiff_t>(close + 2));
                continue;
            }
            ++k;
        }
        if (statement.empty()) return;
        const std::string& first = statement.front().text;
        for (const char* notVariable : {"using", "typedef", "static_assert", "friend", "namespace", "template", "return", "operator"})
            if (first == notVariable) return;
        bool isStatic = false, isExtern = false, isConst = false;
        for (const Token& tok : statement) {
            if (tok.text == "static" || tok.text == "thread_local") isStatic = true;
            if (tok.text == "extern") isExtern = true;
            if (tok.text == "constexpr" || tok.text == "operator") {
                if (tok.text == "operator") return;
                isConst = true;
            }
        }
        if (where == StaticScope::ClassMember && !isStatic) return;   // a member of each object
        if (where == StaticScope::FunctionLocal && !isStatic) return;

        // "struct Name { ... } variable": what follows the body.
        for (size_t k = 0; k < statement.size(); ++k)
            if (statement[k].text == "{}") {
                statement.erase(statement.begin(), statement.begin() + static_cast<std::ptrdiff_t>(k + 1));
                if (statement.empty()) return;
                break;
            }
        for (const char* keyword : {"struct", "class", "union", "enum"})
            if (statement.front().text == keyword) return;   // a type declared

        // The head: everything before the initialiser.
        std::vector<Token> head;
        int angles = 0, depth = 0;
        for (const Token& tok : statement) {
            if (depth == 0 && angles == 0 && (tok.text == "=" || tok.text == "{")) break;
            if (tok.text == "<") ++angles;
            if (tok.text == ">" && angles > 0) --angles;
            if (tok.text == "(" || tok.text == "[") ++depth;
            if (tok.text == ")" || tok.text == "]") --depth;
            head.push_back(tok);
        }
        const bool initialised = head.size() < statement.size();
        // A parameter list at the top level makes a function, unless it holds
        // a pointer or reference declarator "(*name)" or starts with a value.
        angles = 0;
        depth = 0;
        std::string name;
        bool pointer = false, constAfterPointer = false, constBeforePointer = false;
        for (size_t k = 0; k < head.size(); ++k) {
            const Token& tok = head[k];
            if (tok.text == "<") ++angles;
            if (tok.text == ">" && angles > 0) --angles;
            if (angles > 0) continue;
            if (tok.text == "(" && depth == 0) {
                const bool declarator = k + 1 < head.size() && (head[k + 1].text == "*" || head[k + 1].text == "&");
                const bool value = k + 1 < head.size() && head[k + 1].literal;
                if (!declarator && !value) return;   // a function
                if (declarator) {
                    pointer = true;
                    if (k + 2 < head.size() && head[k + 2].identifier) name = head[k + 2].text;
                    break;
                }
                break;   // "name(value)": initialised by its parentheses
            }
            if (tok.text == "[" || tok.text == "(") ++depth;
            if (tok.text == "]" || tok.text == ")") --depth;
            if (depth > 0) continue;
            if (tok.text == "*" || tok.text == "&") {
                pointer = true;
                constAfterPointer = false;
            }
            if (tok.text == "const") (pointer ? constAfterPointer : constBeforePointer) = true;
            if (tok.identifier && tok.text != "const" && tok.text != "static" && tok.text != "inline" && tok.text != "extern" &&
                tok.text != "constexpr" && tok.text != "constinit" && tok.text != "thread_local" && tok.text != "volatile" &&
                tok.text != "mutable")
                name = tok.text;
        }
        if (name.empty()) return;
        if (!isConst) isConst = pointer ? constAfterPointer : constBeforePointer;
        StaticVariable v;
        v.name = name;
        v.line = statement.front().line;
        v.scope = where;
        v.isMutable = !isConst;
        v.isDefinition = !isExtern || initialised;
        found_.push_back(v);
    }
};

}  // namespace

std::vector<StaticVariable> StaticVariables(const std::string& source) { return Scanner(Tokens(source)).Run(); }

std::vector<std::string> Identifiers(const std::string& source)
{
    std::vector<std::string> names;
    for (const Token& tok : Tokens(source))
        if (tok.identifier) names.push_back(tok.text);
    return names;
}

std::vector<int> ProfileInUseLines(const std::string& source)
{
    const std::vector<Token> t = Tokens(source);
    std::vector<int> lines;
    for (size_t k = 0; k < t.size(); ++k) {
        if (!t[k].identifier || (t[k].text != "Profile" && t[k].text != "UseProfile")) continue;
        const std::string before = k > 0 ? t[k - 1].text : std::string();
        if (t[k].text == "Profile") {
            if (before == "." || before == "->") continue;
            // "StructureTypeProfile* Profile": a declaration; "(*Profile)": a use.
            const bool declarator = (before == "*" || before == "&") && k > 1 && (t[k - 2].identifier || t[k - 2].text == ">");
            if (declarator || (k > 0 && t[k - 1].identifier)) continue;
        }
        lines.push_back(t[k].line);
    }
    return lines;
}

}  // namespace test
