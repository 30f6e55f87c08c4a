// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/FactBatch.h"

#include "game/data/Operation.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Numora::UIControllers::Classroom {

// Turns the report's rows into a JSON array, keeping only facts whose last answer in the model is
// later than _since.
nlohmann::json FactBatch(const History::FactReport& _report, History::UtcMillis _since, History::UtcMillis& _newest)
{
    nlohmann::json facts = nlohmann::json::array();
    for (const History::FactRow& row : _report.rows) {
        const Learning::FactState* state = _report.model.Find(row.fact);
        if (state == nullptr || state->lastAt <= _since) {
            continue;
        }
        // Taking the larger value keeps _newest right whatever the order of the rows.
        _newest = std::max(_newest, state->lastAt);
        // Recall is rounded to three decimals: 0.87654 becomes 0.877.
        nlohmann::json fact = {
            {"fact", row.fact.Text()},
            {"op", std::string(Data::OperationName(row.fact.operation))},
            {"a", row.fact.left},
            {"b", row.fact.right},
            {"answers", row.answers},
            {"right", row.right},
            {"recall", std::round(row.predictedRecall * 1000.0) / 1000.0},
            {"lastSeen", state->lastAt},
        };
        // Without a median the key is still written, with null as its value.
        fact["medianMs"] = row.medianMs ? nlohmann::json(std::llround(*row.medianMs)) : nlohmann::json();
        facts.push_back(std::move(fact));
    }
    return facts;
}

} // namespace Numora::UIControllers::Classroom
