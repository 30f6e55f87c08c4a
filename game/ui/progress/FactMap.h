// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/FactReport.h"
#include "game/learning/TrainingPath.h"

#include <optional>
#include <string>
#include <vector>

namespace Numora::UIControllers::Progress {

// One cell of the fact map: a fact, its predicted recall as the fact report has it (the
// row `numora stats --facts` prints) and a figure that says it without colour.
struct FactCell {
    Learning::Fact fact;
    bool answered = false;
    double recall = 0.0; // right within 3 s, typed; 0 for a fact never answered
    bool due = false;
    // "87" (percent, rounded down so that 90 shows only at the pass mark), "·" when never answered.
    std::string figure;
    // 0 (never answered) to 4 (mastered): the shade of the cell.
    int shade = 0;
};

// A grid of facts read as a table: the row says the left operand, the column the right one
// (row 7, column 8 of the × table is 7 × 8), and the corner the sign. A cell with no fact of
// the set is empty. A set of more than ten left or right operands (two-digit sums) fills the
// grid in its own order instead, without labels, up to MAX_CELLS facts.
struct FactGrid {
    static constexpr std::size_t SIDE = 10;
    static constexpr std::size_t MAX_CELLS = SIDE * SIDE;

    std::string corner; // "×"
    std::vector<std::string> rowLabels;    // at most SIDE
    std::vector<std::string> columnLabels; // at most SIDE
    // rows × columns in reading order (columns = the count of column labels, else SIDE).
    std::vector<std::optional<FactCell>> cells;
    std::size_t columns = SIDE;
    // Of every fact of the set, also those beyond the grid.
    int dueNow = 0;
};

// The fact map of the progress screen, built from the one fact report.
class FactMap {
public:
    static constexpr int TABLE_SIZE = static_cast<int>(FactGrid::SIDE);

    // The × table: row a, column b holds a × b, for 1 to 10 each.
    static FactGrid TimesTable(const History::FactReport& _report);
    // The set of the × table's facts, 1 to 10 by 1 to 10 ("m1-10").
    static Learning::FactSet TimesTableSet();
    // The facts of a stage, in the stage's order, ten to a row.
    static FactGrid Stage(const History::FactReport& _report, const Learning::TrainingPath::Stage& _stage);
    // The cell of _fact as the report has it.
    static FactCell CellOf(const History::FactReport& _report, const Learning::Fact& _fact);
};

} // namespace Numora::UIControllers::Progress
