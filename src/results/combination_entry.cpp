/*
 * Combination texts are prompted for, parsed and counted here, and for envelopes also computed.
 * EnterCombinations works through the numbers from 1 and repeats a prompt until its text parses or
 * the user leaves. Its results go into the shared Combinations state, where EnvelopeMode must be
 * set beforehand.
 */
#include "results/combination_entry.h"

#include <string>

#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "common/error_codes.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t PromptColumn = 2;
constexpr uint8_t HelpEnvelopes = 24;

}  // namespace

void EnterCombinations(int16_t row)
{
    for (int k = 1;; ++k) {
        // The prompt edits a copy: a rejected text is offered again but
        // never becomes the combination, so ESC keeps the last accepted one.
        std::string answer = Combinations.CombinationText[static_cast<size_t>(k)];
        for (;;) {
            Prompt(0, row, PromptColumn, "Load Case Combination No " + StrInt(k, 0) + " > ", answer);
            if (Screen.LastKey == KeyEsc) {
                // ESC at number 3 leaves 3 if that one is usable, otherwise 2; at number 1 the
                // count can be 0.
                Combinations.CombinationCount = static_cast<int16_t>(CombinationUsable(k) ? k : k - 1);
                return;
            }
            if (answer.empty()) {
                EmptyCombination(k);
                Combinations.CombinationCount = static_cast<int16_t>(k - 1);
                return;
            }
            Combinations.CombinationError = !ParseCombination(k, answer);
            if (!Combinations.CombinationError) break;
            ReportError(CombinationRejected, "");
        }
        if (!Combinations.EnvelopeMode || k == CombinationLimit) {
            Combinations.CombinationCount = static_cast<int16_t>(k);
            return;
        }
    }
}

bool DefineEnvelopes(int16_t row)
{
    Screen.HelpTopic = HelpEnvelopes;
    // Set before the prompts, because EnterCombinations stops after the first combination when
    // this is false.
    Combinations.EnvelopeMode = true;
    EnterCombinations(row);
    return ComputeCombinations();
}
