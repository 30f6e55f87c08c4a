// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history/FactReport.h"

#include "game/history/FactsTable.h"
#include "game/learning/FactCredit.h"
#include "game/learning/TrainingPath.h"

#include <algorithm>
#include <map>

namespace Numora::History {

namespace {

struct Tally {
    std::int64_t answers = 0;
    std::int64_t right = 0;
    std::vector<double> ms;
};

} // namespace

FactReport BuildFactReport(const HistoryStore& _store, UtcMillis _now)
{
    FactReport report;
    std::map<Learning::Fact, Tally> tallies;
    ForEachFactsAnswer(_store, [&](const FactsAnswer& _row) {
        const AnswerRecord& answer = _row.answer;
        Learning::TaskAnswer task;
        task.facts = _row.facts;
        task.at = answer.answeredAt;
        task.right = answer.outcome == Outcome::CORRECT;
        task.seconds = static_cast<double>(answer.responseMs) / 1000.0;
        if (answer.timeLimitMs) {
            task.limitSeconds = static_cast<double>(*answer.timeLimitMs) / 1000.0;
            if (answer.outcome == Outcome::TIMEOUT) {
                task.seconds = *task.limitSeconds;
            }
        }
        task.input = answer.input == Data::AnswerInput::TYPING ? Learning::InputKind::TYPED : Learning::InputKind::CHOSEN;
        for (const Learning::FactAnswer& credited : Learning::CreditFacts(task)) {
            report.model.Learn(credited);
            Tally& tally = tallies[credited.fact];
            ++tally.answers;
            tally.right += credited.right ? 1 : 0;
            tally.ms.push_back(credited.seconds * 1000.0);
        }
    });
    report.rows.reserve(tallies.size());
    for (auto& [fact, tally] : tallies) {
        FactRow row;
        row.fact = fact;
        row.answers = tally.answers;
        row.right = tally.right;
        if (!tally.ms.empty()) {
            auto middle = tally.ms.begin() + static_cast<std::ptrdiff_t>(tally.ms.size() / 2);
            std::nth_element(tally.ms.begin(), middle, tally.ms.end());
            double median = *middle;
            if (tally.ms.size() % 2 == 0) {
                median = (median + *std::max_element(tally.ms.begin(), middle)) / 2.0;
            }
            row.medianMs = median;
        }
        row.predictedRecall = report.model.Predict(fact, _now, Learning::TrainingPath::FLUENT_SECONDS,
                                                   Learning::InputKind::TYPED);
        row.due = row.predictedRecall < Learning::TrainingPath::PASS_RECALL;
        report.rows.push_back(row);
    }
    return report;
}

} // namespace Numora::History
