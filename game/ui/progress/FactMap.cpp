// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/FactMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Numora::UIControllers::Progress {

namespace {

FactGrid GridOf(const History::FactReport& _report, const std::vector<Learning::Fact>& _facts)
{
    FactGrid grid;
    std::set<std::int32_t> lefts;
    std::set<std::int32_t> rights;
    std::set<Data::Operation> operations;
    for (const Learning::Fact& fact : _facts) {
        lefts.insert(fact.left);
        rights.insert(fact.right);
        operations.insert(fact.operation);
        grid.dueNow += FactMap::CellOf(_report, fact).due ? 1 : 0;
    }
    const bool table = lefts.size() <= FactGrid::SIDE && rights.size() <= FactGrid::SIDE && operations.size() == 1;
    if (!table) {
        for (std::size_t i = 0; i < _facts.size() && i < FactGrid::MAX_CELLS; ++i) {
            grid.cells.emplace_back(FactMap::CellOf(_report, _facts[i]));
        }
        return grid;
    }
    // The sign as the task text writes it, between the operands of "7 × 8".
    const std::string text = _facts.empty() ? "" : _facts.front().Text();
    const std::size_t space = text.find(' ');
    grid.corner = space == std::string::npos ? "" : text.substr(space + 1, text.find(' ', space + 1) - space - 1);
    std::map<std::int32_t, std::size_t> rowOf;
    std::map<std::int32_t, std::size_t> columnOf;
    for (const std::int32_t left : lefts) {
        rowOf[left] = grid.rowLabels.size();
        grid.rowLabels.push_back(std::to_string(left));
    }
    for (const std::int32_t right : rights) {
        columnOf[right] = grid.columnLabels.size();
        grid.columnLabels.push_back(std::to_string(right));
    }
    grid.columns = grid.columnLabels.size();
    grid.cells.resize(grid.rowLabels.size() * grid.columns);
    for (const Learning::Fact& fact : _facts) {
        grid.cells[rowOf[fact.left] * grid.columns + columnOf[fact.right]] = FactMap::CellOf(_report, fact);
    }
    return grid;
}

} // namespace

FactCell FactMap::CellOf(const History::FactReport& _report, const Learning::Fact& _fact)
{
    FactCell cell;
    cell.fact = _fact;
    // The rows are sorted by fact.
    const auto row = std::lower_bound(_report.rows.begin(), _report.rows.end(), _fact,
                                      [](const History::FactRow& _row, const Learning::Fact& _key) {
                                          return _row.fact < _key;
                                      });
    if (row == _report.rows.end() || row->fact != _fact) {
        cell.figure = "\u00b7";
        return cell;
    }
    cell.answered = true;
    cell.recall = row->predictedRecall;
    cell.due = row->due;
    const int percent = std::clamp(static_cast<int>(std::floor(row->predictedRecall * 100.0)), 0, 100);
    cell.figure = std::to_string(percent);
    cell.shade = percent >= 90 ? 4 : percent >= 70 ? 3 : percent >= 40 ? 2 : 1;
    return cell;
}

FactGrid FactMap::TimesTable(const History::FactReport& _report)
{
    std::vector<Learning::Fact> facts;
    for (int a = 1; a <= TABLE_SIZE; ++a) {
        for (int b = 1; b <= TABLE_SIZE; ++b) {
            facts.push_back({Data::Operation::MULTIPLICATION, a, b});
        }
    }
    return GridOf(_report, facts);
}

Learning::FactSet FactMap::TimesTableSet()
{
    return *Learning::FactSet::Parse("m1-" + std::to_string(TABLE_SIZE));
}

FactGrid FactMap::Stage(const History::FactReport& _report, const Learning::TrainingPath::Stage& _stage)
{
    return GridOf(_report, _stage.facts);
}

} // namespace Numora::UIControllers::Progress
