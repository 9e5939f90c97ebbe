// State held by its owner, read from the sources: every global of the
// programs declares its reset right after its definition (so that one
// function puts them all back), and the engine's path that analyses a model
// held in memory keeps no state of static storage at all, so that two
// analyses can run at once.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "state/static_variables.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using test::StaticScope;
using test::StaticVariable;

// The folders of the programs' own state under src/, and those of the
// engine and the companion whose program-side files (below) keep some.
const char* const ProgramFolders[] = {"common", "profiles", "job", "combine", "listing", "devices", "screen",
                                      "input", "results", "drawing", "files", "shell",
                                      "check", "analysis", "companion/model", "companion/solve"};

// The folders of the path that analyses a model in memory: the model, its
// data check, element work, assembly, the sparse solver and end forces.
const char* const InMemoryFolders[] = {"check", "analysis", "companion/model", "companion/solve"};
// The files in them that are the programs' own path (the job files' check
// and solution order, the frontal solution and its results file, the
// supports of a job) or the companion's answer to the programs' reports and
// its equilibrium of a job: they keep program globals, with their resets.
// Any other file there, a new one too, keeps no state at all.
const std::set<std::string> ProgramSideFiles = {
    "check/solution_order.cpp",        "check/solution_order.h",
    "analysis/analysis_state.cpp",     "analysis/analysis_state.h",
    "analysis/frontal_solver.cpp",     "analysis/frontal_solver.h",
    "analysis/results_file.cpp",       "analysis/results_file.h",
    "analysis/run_analysis.cpp",       "analysis/support_rows.cpp",
    "analysis/support_rows.h",         "companion/model/companion_reports.cpp",
    "companion/model/companion_reports.h", "companion/solve/equilibrium.cpp",
    "companion/solve/equilibrium.h",
};

std::vector<fs::path> Sources(const std::string& folder)
{
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(fs::path(VARDO_SOURCE_DIR) / "src" / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Relative(const fs::path& file) { return file.lexically_relative(fs::path(VARDO_SOURCE_DIR) / "src").generic_string(); }

std::string FolderName(const ::testing::TestParamInfo<const char*>& folder)
{
    std::string name = folder.param;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

std::vector<StaticVariable> Read(const fs::path& file) { return test::StaticVariables(test::FileText(file)); }

std::vector<std::string> Found(const std::string& source, bool onlyMutable = false)
{
    std::vector<std::string> names;
    for (const StaticVariable& v : test::StaticVariables(source)) {
        if (onlyMutable && !v.isMutable) continue;
        std::string text = v.name;
        if (v.scope == StaticScope::ClassMember) text += " (member)";
        if (v.scope == StaticScope::FunctionLocal) text += " (local)";
        if (v.isMutable) text += " mutable";
        if (!v.isDefinition) text += " extern";
        if (!v.resetNamed.empty()) text += " reset " + v.resetNamed;
        names.push_back(text);
    }
    return names;
}

// The reader itself, on the forms the code base writes and those it must
// not take for variables.
TEST(StaticVariableReader, TellsVariablesFromTheRest)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Found("int16_t ElementDof = 0;\nconst GlobalReset ElementDofReset{ElementDof};\n"),
              (V{"ElementDof mutable reset ElementDof", "ElementDofReset"}));
    EXPECT_EQ(Found("extern int16_t ElementDof;\nextern const Profile Rigid;\nconst Profile* Profile = nullptr;\n"),
              (V{"ElementDof mutable extern", "Rigid extern", "Profile mutable"}));
    EXPECT_EQ(Found("constexpr int Limit = 3;\nconst char* const Names[] = {\"a\", \"b\"};\nconst char* Hook = \"a\";\n"
                    "std::array<std::array<double, 3>, 3> Ends{};\nvolatile std::sig_atomic_t Lost = 0;\n"),
              (V{"Limit", "Names", "Hook mutable", "Ends mutable", "Lost mutable"}));
    // Functions, types, aliases and what a function pointer declares.
    EXPECT_EQ(Found("void Reset();\nstd::string Text(const std::string& s) { return s; }\nstruct S { int x = 0; static int n; "
                    "static constexpr int m = 1; static void F() { static int calls = 0; } };\n"
                    "enum class K : uint8_t { A, B };\nusing T = std::function<void(int)>;\nnamespace fs = std::filesystem;\n"
                    "ErrorAnswer (*Answer)(const ErrorReport&) = nullptr;\ntemplate <class T> void G(T t) { }\n"),
              (V{"n (member) mutable", "m (member)", "calls (local) mutable", "Answer mutable"}));
    // Inside namespaces, comments and strings; a reset not right after its
    // global is no reset.
    EXPECT_EQ(Found("namespace {\n// int Commented = 0;\nconst char* const S = \"int InString = 0;\";\n"
                    "TableRecord Buffer;\nint Other = 0;\nconst GlobalReset R{Buffer};\n}  // namespace\n"
                    "namespace pc {\nMachineState Machine;\nconst GlobalReset MachineReset{Machine};\n}\n"),
              (V{"S", "Buffer mutable", "Other mutable reset Buffer", "R", "Machine mutable reset Machine", "MachineReset"}));
    // Constructors' initialisers and lambdas are no bodies of their own.
    EXPECT_EQ(Found("Scanner::Scanner(int a) : a_{a}, b_(a) { static std::mutex lock; }\n"
                    "const auto Twice = [](int x) { static int seen = 0; return 2 * x; };\nstd::vector<int> Kept;\n"),
              (V{"lock (local) mutable", "Twice", "Kept mutable"}));
}

class ProgramFolder : public ::testing::TestWithParam<const char*> {};

// A global of the programs is defined once and its GlobalReset follows it,
// so that ResetProgramGlobals puts it back.
TEST_P(ProgramFolder, EveryGlobalDeclaresItsReset)
{
    for (const fs::path& file : Sources(GetParam()))
        for (const StaticVariable& v : Read(file)) {
            if (!v.isMutable || !v.isDefinition || v.scope != StaticScope::Namespace) continue;
            EXPECT_EQ(v.resetNamed, v.name) << Relative(file) << ":" << v.line << ": " << v.name
                                            << " has no GlobalReset right after its definition";
        }
}

// Static data members and static locals are globals under another name;
// the programs keep theirs where a reset can be declared beside them. The
// one exception is the list the resets are registered in.
TEST_P(ProgramFolder, NoStateHiddenInClassesOrFunctions)
{
    for (const fs::path& file : Sources(GetParam()))
        for (const StaticVariable& v : Read(file))
            EXPECT_FALSE(v.isMutable && v.scope != StaticScope::Namespace &&
                         !(Relative(file) == "common/program_globals.cpp" && v.name == "registry"))
                << Relative(file) << ":" << v.line << ": " << v.name << " is static state inside a class or function";
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFolder, ::testing::ValuesIn(ProgramFolders), FolderName);

class InMemoryFolder : public ::testing::TestWithParam<const char*> {};

// What analyses a model in memory takes everything it works on as arguments
// or in its context object: no variable of static storage may change under
// it, wherever it is declared.
TEST_P(InMemoryFolder, KeepsNoStaticState)
{
    for (const fs::path& file : Sources(GetParam())) {
        if (ProgramSideFiles.count(Relative(file)) == 1) continue;
        for (const StaticVariable& v : Read(file))
            EXPECT_FALSE(v.isMutable) << Relative(file) << ":" << v.line << ": " << v.name
                                      << " is state of static storage on the in-memory path";
    }
}

INSTANTIATE_TEST_SUITE_P(InMemoryPath, InMemoryFolder, ::testing::ValuesIn(InMemoryFolders), FolderName);

// The companion's files that work on a job the programs have open, and so
// in the programs' profile; every other file of the companion's model,
// solution and results takes the structure type from the model it is
// given, so that models of two types are read, analysed and tabled at once.
const std::set<std::string> JobSideFiles = {
    "companion/model/companion_job.cpp",     "companion/model/companion_reports.cpp",
    "companion/model/held_translations.cpp", "companion/model/import_job.cpp",
    "companion/model/model_export.cpp",      "companion/solve/equilibrium.cpp",
    "companion/results/along_tables.cpp",    // JobMembers, of the job's results file
    "companion/results/results_output.cpp",  "companion/results/listing_text.cpp",
    "companion/results/results_text_writer.cpp", "companion/results/results_writer.cpp",
    "companion/results/results_hdf5_writer.cpp", "companion/results/sparse_results_file.cpp",
};

TEST(StaticVariableReader, TellsTheProfileInUseFromAModelsOwn)
{
    EXPECT_EQ(test::ProfileInUseLines("const StructureTypeProfile* Profile = nullptr;\nint n = m.Profile->DofPerNode;\n"
                                      "Names(model->Profile);\n"),
              std::vector<int>{});
    EXPECT_EQ(test::ProfileInUseLines("int n = Profile->DofPerNode;\nF(*Profile);\nUseProfile(*m.Profile);\n"),
              (std::vector<int>{1, 2, 3}));
}

TEST(InMemoryPath, TakesItsStructureTypeFromItsModel)
{
    for (const char* folder : {"companion/model", "companion/solve", "companion/results"})
        for (const fs::path& file : Sources(folder)) {
            if (JobSideFiles.count(Relative(file)) == 1) continue;
            for (const int line : test::ProfileInUseLines(test::FileText(file)))
                ADD_FAILURE() << Relative(file) << ":" << line << ": the programs' profile in use, where the model's is meant";
        }
}

}  // namespace
