#include "companion/draw/picture_results.h"

#include <functional>

#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "companion/results/large_results.h"
#include "companion/results/results_output.h"
#include "companion/solve/large_analysis.h"

namespace {

using Json = nlohmann::json;
// The results of load case lc (1..) into set; false, with why, when there
// are none.
using CaseReader = std::function<bool(int lc, ResultSet& set, std::string& refusal)>;

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& t : texts) joined += (joined.empty() ? "" : ", ") + t;
    return joined;
}

bool Sum(const CaseReader& read, int cases, const std::string& text, ResultSet& sum, std::string& refusal,
         std::vector<CombinationTerm>& terms)
{
    if (!ParseCombinationTerms(text, cases, terms)) {
        refusal = "combination \"" + text + "\" is not one the results menu takes: terms case*factor joined by +, cases 1 to " +
                  std::to_string(cases) + ", factors not 0";
        return false;
    }
    sum = ResultSet{text, {}, {}, {}, {}};
    const auto add = [](double factor, const std::vector<double>& values, std::vector<double>& total) {
        total.resize(values.size(), 0.0);
        for (size_t q = 0; q < values.size(); ++q) total[q] = factor * values[q] + total[q];
    };
    for (const CombinationTerm& term : terms) {
        ResultSet one;
        if (!read(term.Case, one, refusal)) return false;
        // In the order the programs add them, term by term.
        add(term.Factor, one.Displacements, sum.Displacements);
        add(term.Factor, one.EndForces, sum.EndForces);
        add(term.Factor, one.Reactions, sum.Reactions);
    }
    return true;
}

bool Sum(const CaseReader& read, int cases, const std::string& text, ResultSet& sum, std::string& refusal)
{
    std::vector<CombinationTerm> terms;
    return Sum(read, cases, text, sum, refusal, terms);
}

// The members of the model with the end forces and the node movements of
// set and the loads of the terms' cases; none when set lacks some.
CombinedMembers MembersOfSet(const LargeModel& model, const std::vector<CombinationTerm>& terms, const ResultSet& set)
{
    const size_t perNode = model.Profile->DofPerNode, perEnd = model.Profile->ForcesPerEnd;
    if (set.EndForces.size() < model.Elements.size() * 2 * perEnd || set.Displacements.size() < model.Nodes.size() * perNode)
        return {};
    std::vector<std::pair<int, double>> pairs;
    for (const CombinationTerm& term : terms) pairs.emplace_back(term.Case, term.Factor);
    return LargeModelMembers(
            model, pairs, [&](int32_t e) { return &set.EndForces[static_cast<size_t>(e - 1) * 2 * perEnd]; },
            [&](int32_t n) { return &set.Displacements[static_cast<size_t>(n - 1) * perNode]; });
}

// The selection's combinations as texts: a load case as its own.
std::vector<std::string> CombinationTexts(const ResultSelection& selection)
{
    if (!selection.Combinations.empty()) return selection.Combinations;
    return {std::to_string(selection.Case) + "*1"};
}

// The values along the members into the picture's sets, each combination
// of the selection summed from the load cases that read gives; false when
// it gives not all of them.
bool AlongFromCases(const CaseReader& read, const LargeModel& model, const ResultSelection& selection,
                    PictureResults& picture)
{
    UseProfile(*model.Profile);
    std::vector<CombinedMembers> combinations;
    for (const std::string& text : CombinationTexts(selection)) {
        ResultSet sum;
        std::string refusal;
        std::vector<CombinationTerm> terms;
        if (!Sum(read, model.LoadCaseCount, text, sum, refusal, terms)) return false;
        combinations.push_back(MembersOfSet(model, terms, sum));
        if (combinations.back().size() != model.Elements.size()) return false;
    }
    std::vector<AlongSet> sets = AlongSets(combinations, picture.Envelope, selection.Stations);
    for (size_t s = 0; s < sets.size() && s < picture.Sets.size(); ++s) picture.Sets[s].Along = std::move(sets[s]);
    return true;
}

// The envelope rule of the programs: the largest and the smallest of each
// value over the combinations, an end-2 force compared by its reversed
// value so that its maximum is the end force whose reversal is largest.
void Keep(ResultSet& most, ResultSet& least, const ResultSet& one, bool first, int perEnd)
{
    const auto keep = [first](std::vector<double>& hi, std::vector<double>& lo, const std::vector<double>& v, size_t q,
                              bool reversed) {
        const double sign = reversed ? -1.0 : 1.0;
        if (first || sign * v[q] > sign * hi[q]) hi[q] = v[q];
        if (first || sign * v[q] < sign * lo[q]) lo[q] = v[q];
    };
    if (first) {
        most = least = one;
    }
    for (size_t q = 0; q < one.Displacements.size(); ++q) keep(most.Displacements, least.Displacements, one.Displacements, q, false);
    for (size_t q = 0; q < one.Reactions.size(); ++q) keep(most.Reactions, least.Reactions, one.Reactions, q, false);
    for (size_t q = 0; q < one.EndForces.size(); ++q)
        keep(most.EndForces, least.EndForces, one.EndForces, q, static_cast<int>(q % (2 * perEnd)) >= perEnd);
}

bool Combine(const CaseReader& read, const LargeModel& model, const ResultSelection& selection, PictureResults& picture,
             std::string& refusal)
{
    picture = PictureResults{};
    const int cases = model.LoadCaseCount;
    if (selection.Combinations.empty()) {
        if (selection.Case < 1 || selection.Case > cases) {
            refusal = selection.Case == 0 ? "say which results: --case N, --combination TEXT or --envelope TEXT ..."
                                          : "no load case " + std::to_string(selection.Case) + " (the model has 1 to " +
                                                std::to_string(cases) + ")";
            return false;
        }
        picture.Caption = "load case " + std::to_string(selection.Case);
        picture.Sets.emplace_back();
        if (!read(selection.Case, picture.Sets.back(), refusal)) return false;
        picture.Sets.back().Label = std::to_string(selection.Case);
        return true;
    }
    const bool envelope = selection.Envelope || selection.Combinations.size() > 1;
    if (!envelope) {
        picture.Caption = "combination " + selection.Combinations[0];
        picture.Sets.emplace_back();
        return Sum(read, cases, selection.Combinations[0], picture.Sets.back(), refusal);
    }
    if (selection.Combinations.size() > CombinationLimit) {
        refusal = "an envelope takes at most " + std::to_string(CombinationLimit) + " combinations";
        return false;
    }
    picture.Envelope = true;
    picture.Caption = "envelope of " + Joined(selection.Combinations);
    picture.Sets.resize(2);
    for (size_t k = 0; k < selection.Combinations.size(); ++k) {
        ResultSet one;
        if (!Sum(read, cases, selection.Combinations[k], one, refusal)) return false;
        Keep(picture.Sets[0], picture.Sets[1], one, k == 0, model.Profile->ForcesPerEnd);
    }
    picture.Sets[0].Label = "max";
    picture.Sets[1].Label = "min";
    return true;
}

// The selection combined from the cases read gives, with its values along
// the members.
bool Select(const CaseReader& read, const LargeModel& model, const ResultSelection& selection, PictureResults& picture,
            std::string& refusal)
{
    if (!Combine(read, model, selection, picture, refusal)) return false;
    AlongFromCases(read, model, selection, picture);
    return true;
}

// One entry of a results file as a set: its rows by their node and element
// numbers, the components by their names in the schema.
bool SetOf(const Json& entry, const LargeModel& model, ResultSet& set, std::string& refusal)
{
    const size_t perNode = model.Profile->DofPerNode, perEnd = model.Profile->ForcesPerEnd;
    const std::vector<std::string> nodeNames = ComponentNames(ResultsTable::Displacements, *model.Profile);
    const std::vector<std::string> forceNames = ComponentNames(ResultsTable::Forces, *model.Profile);
    set.Label = entry.value("case", std::string());
    set.Displacements.assign(model.Nodes.size() * perNode, 0.0);
    set.EndForces.assign(model.Elements.size() * 2 * perEnd, 0.0);
    const auto rows = [&](const char* key, const char* number, size_t count, const std::vector<std::string>& names,
                          std::vector<double>& values) {
        const auto found = entry.find(key);
        if (found == entry.end()) return true;
        if (!found->is_array()) {
            refusal = std::string("its ") + key + " are not a list";
            return false;
        }
        for (const Json& row : *found) {
            const auto n = row.is_object() ? row.find(number) : row.end();
            if (n == row.end() || !n->is_number_integer() || n->get<int64_t>() < 1 || static_cast<size_t>(n->get<int64_t>()) > count) {
                refusal = std::string("a row of its ") + key + " names no " + number + " of the model";
                return false;
            }
            const size_t at = static_cast<size_t>(n->get<int64_t>() - 1) * names.size();
            for (size_t j = 0; j < names.size(); ++j) {
                const auto v = row.find(names[j]);
                if (v != row.end() && v->is_number()) values[at + j] = v->get<double>();
            }
        }
        return true;
    };
    return rows("displacements", "node", model.Nodes.size(), nodeNames, set.Displacements) &&
           rows("endForces", "element", model.Elements.size(), forceNames, set.EndForces);
}

}  // namespace

bool ResultsFromJson(const Json& results, const LargeModel& model, const ResultSelection& selection,
                     PictureResults& picture, std::string& refusal)
{
    UseProfile(*model.Profile);
    if (!results.is_object() || results.value("format", std::string()) != "vardo-results") {
        refusal = "not a results file (its \"format\" is not vardo-results)";
        return false;
    }
    if (results.value("program", std::string()) != model.Profile->ProgramName) {
        refusal = "results of " + results.value("program", std::string("another program")) + ", the model is of " +
                  std::string(model.Profile->ProgramName);
        return false;
    }
    const auto list = results.find("results");
    if (list == results.end() || !list->is_array()) {
        refusal = "its \"results\" are not a list";
        return false;
    }
    const auto entryOf = [&](const std::string& label) -> const Json* {
        for (const Json& entry : *list)
            if (entry.is_object() && entry.value("case", std::string()) == label) return &entry;
        return nullptr;
    };
    // Its load cases, labelled by their numbers.
    const CaseReader read = [&](int lc, ResultSet& set, std::string& why) {
        const Json* entry = entryOf(std::to_string(lc));
        if (entry == nullptr) {
            why = "it holds no results of load case " + std::to_string(lc);
            return false;
        }
        return SetOf(*entry, model, set, why);
    };
    // The selection as the file holds it already.
    const bool envelope = selection.Envelope || selection.Combinations.size() > 1;
    if (envelope) {
        const Json* most = entryOf("max");
        const Json* least = entryOf("min");
        if (most != nullptr && least != nullptr && most->value("combinations", std::vector<std::string>()) == selection.Combinations) {
            picture = PictureResults{"envelope of " + Joined(selection.Combinations), true, {}};
            picture.Sets.resize(2);
            if (!SetOf(*most, model, picture.Sets[0], refusal) || !SetOf(*least, model, picture.Sets[1], refusal)) return false;
            AlongFromCases(read, model, selection, picture);
            return true;
        }
    } else if (selection.Combinations.size() == 1) {
        if (const Json* entry = entryOf(selection.Combinations[0])) {
            picture = PictureResults{"combination " + selection.Combinations[0], false, {}};
            picture.Sets.resize(1);
            if (!SetOf(*entry, model, picture.Sets[0], refusal)) return false;
            if (!AlongFromCases(read, model, selection, picture)) {
                // The combination's own end forces and movements, with its
                // cases' member loads.
                std::vector<CombinationTerm> terms;
                if (ParseCombinationTerms(selection.Combinations[0], model.LoadCaseCount, terms)) {
                    std::vector<AlongSet> sets =
                            AlongSets({MembersOfSet(model, terms, picture.Sets[0])}, false, selection.Stations);
                    if (sets.front().size() == model.Elements.size()) picture.Sets[0].Along = std::move(sets.front());
                }
            }
            return true;
        }
    }
    return Select(read, model, selection, picture, refusal);
}

bool ResultsFromAnalysis(const LargeResults& results, const LargeModel& model, const ResultSelection& selection,
                         PictureResults& picture, std::string& refusal)
{
    const CaseReader read = [&](int lc, ResultSet& set, std::string& why) {
        if (!results.Solved || lc < 1 || lc > results.Cases) {
            why = "the analysis has no results of load case " + std::to_string(lc);
            return false;
        }
        const auto cases = static_cast<size_t>(results.Cases), per = static_cast<size_t>(results.PerNode);
        const auto c = static_cast<size_t>(lc - 1);
        set.Displacements.resize(model.Nodes.size() * per);
        for (size_t n = 0; n < model.Nodes.size(); ++n)
            for (size_t j = 0; j < per; ++j) set.Displacements[n * per + j] = results.Displacements[(n * cases + c) * per + j];
        set.EndForces.resize(model.Elements.size() * 2 * per);
        for (size_t e = 0; e < model.Elements.size(); ++e)
            for (size_t i = 0; i < 2 * per; ++i) set.EndForces[e * 2 * per + i] = results.EndForces[(e * cases + c) * 2 * per + i];
        set.Reactions.resize(model.Supports.size() * per);
        for (size_t b = 0; b < model.Supports.size(); ++b)
            for (size_t j = 0; j < per; ++j) set.Reactions[b * per + j] = results.Reactions[(b * cases + c) * per + j];
        return true;
    };
    return Select(read, model, selection, picture, refusal);
}
