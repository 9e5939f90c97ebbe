#include <algorithm>

#include "companion/results/results_writer.h"
#include "host/companion/hdf5_file.h"

bool WriteResultsHdf5(const ResultsRows& rows, ResultsTable table, const std::string& path)
{
    companionhost::Hdf5File file(path);
    file.SetText("/", "format", "vardo-results");
    file.SetInteger("/", "version", 1);
    file.SetText("/", "program", rows.Program);
    file.SetText("/", "jobName", rows.JobName);
    file.SetText("/", "jobNumber", rows.JobNumber);
    file.SetText("/", "selfWeight", rows.SelfWeight);
    file.AddGroup("results");
    const std::vector<const TableRows*> tables = TablesAsked(rows, table);
    for (size_t set = 0; set < rows.Sets.size(); ++set) {
        const std::string group = "results/" + std::to_string(set + 1);
        file.AddGroup(group);
        file.SetText(group, "case", rows.Sets[set]);
        if (!rows.Combinations.empty()) file.SetTexts(group, "combinations", rows.Combinations);
        for (const TableRows* t : tables) {
            const std::string dataset = group + "/" + t->Name;
            const size_t keys = t->KeyNames.size(), texts = t->TextNames.size(), values = t->ValueNames.size();
            // A text column is held as the number of its text in the
            // attribute named for the column with an s: component, components.
            std::vector<std::string> integerFields = t->KeyNames, distinct;
            integerFields.insert(integerFields.end(), t->TextNames.begin(), t->TextNames.end());
            std::vector<int64_t> textNumbers;
            for (const std::string& text : t->Texts) {
                auto at = std::find(distinct.begin(), distinct.end(), text);
                if (at == distinct.end()) at = distinct.insert(distinct.end(), text);
                textNumbers.push_back(at - distinct.begin());
            }
            file.AddTable(dataset, integerFields, t->ValueNames, t->Rows, [&](size_t row, int64_t* integers, double* reals) {
                std::copy_n(&t->Keys[row * keys], keys, integers);
                std::copy_n(textNumbers.begin() + static_cast<std::ptrdiff_t>(row * texts), texts, integers + keys);
                std::copy_n(t->Values(set, row), values, reals);
            });
            file.SetText(dataset, "case", rows.Sets[set]);
            for (const std::string& name : t->TextNames) file.SetTexts(dataset, name + "s", distinct);
        }
    }
    return file.Close();
}
