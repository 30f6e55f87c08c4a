// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/generators/ExpressionCombinator.h"

#include "engine/core/Random.h"
#include "game/data/Constants.h"
#include "game/generators/AddGenerator.h"
#include "game/generators/DivGenerator.h"
#include "game/generators/MultGenerator.h"
#include "game/generators/SubGenerator.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Numora::Generators {

using Data::Operation;

// Grows an expression tree from the top down: one generator makes the outermost operation, then
// leaves are replaced by generated expressions of equal value. The generators live in a
// function-local static map, built on first use and shared by all calls. GeneratorFor reads them
// through an array of plain pointers into that map, which keeps the ownership.
const std::map<Operation, std::unique_ptr<const ExpressionGenerator>>& ExpressionCombinator::OperationGenerators()
{
    static const auto generators = [] {
        std::map<Operation, std::unique_ptr<const ExpressionGenerator>> table;
        table.emplace(Operation::ADDITION, std::make_unique<AddGenerator>());
        table.emplace(Operation::SUBTRACTION, std::make_unique<SubGenerator>());
        table.emplace(Operation::MULTIPLICATION, std::make_unique<MultGenerator>());
        table.emplace(Operation::DIVISION, std::make_unique<DivGenerator>());
        return table;
    }();
    return generators;
}

const ExpressionGenerator& ExpressionCombinator::GeneratorFor(Operation _operation)
{
    // Indexed by the operation's number: a task asks for a generator up to four times.
    static const auto byOperation = [] {
        // Relies on the operations being numbered from 0 without gaps, since the number is the
        // index.
        std::array<const ExpressionGenerator*, Data::Constants::Operations.size()> table{};
        for (const auto& [operation, generator] : OperationGenerators()) {
            table[static_cast<std::size_t>(operation)] = generator.get();
        }
        return table;
    }();
    const auto index = static_cast<std::size_t>(_operation);
    // A negative number turns into a huge index in the unsigned cast, so this one comparison
    // rejects both ends.
    if (index >= byOperation.size()) {
        throw std::invalid_argument("The combinator needs one of the four operations, got " +
                                    std::to_string(static_cast<std::int32_t>(_operation)));
    }
    return *byOperation[index];
}

std::unique_ptr<Data::Expression> ExpressionCombinator::Generate(const Config& _config)
{
    const Data::LevelConfig& level = _config.LevelConfig();
    auto top = GeneratorFor(level.Operation()).Generate(level.Tier());
    // Zero and negative counts also end here, with a single operation.
    if (level.ExpressionsCount() <= 1) {
        return top;
    }
    const bool isRandom = _config.IsRandomInnerOperations();
    const int firstSide = Engine::Random::RangeOf(0, 2);
    Data::Expression* current = top.get();
    // One nested expression per pass, ExpressionsCount - 1 in all. With a count of 4 and firstSide
    // 0, pass 0 fills the left of the top, pass 1 a side of that new expression, pass 2 the right
    // of the top.
    for (int i = 0; i <= level.ExpressionsCount() - 2; ++i) {
        if (i == 0) {
            current = &InsertInner(*top, firstSide, isRandom);
        } else if (i == 2) {
            // The other side is still a leaf, because pass 1 went into the first side. Using
            // firstSide again would discard the expressions nested so far.
            current = &InsertInner(*top, 1 - firstSide, isRandom);
        } else {
            const int side = Engine::Random::RangeOf(0, 2);
            // current was generated in the pass before, so both its elements are leaves and either
            // may be replaced.
            current = &InsertInner(*current, side, isRandom);
        }
    }
    return top;
}

Data::Expression& ExpressionCombinator::InsertInner(Data::Expression& _parentExpression, int _elementIndex,
                                                    bool _isRandomOperation)
{
    Operation operation = _parentExpression.Operation();
    if (_isRandomOperation) {
        operation = Data::Constants::Operations[static_cast<std::size_t>(
            Engine::Random::RangeOf(0, static_cast<int>(Data::Constants::Operations.size())))];
    }
    // Read before the element is replaced. Replacing 14 in 14 × 6 by 9 + 5 leaves the whole at 84.
    const std::int32_t value = _parentExpression.GetElement(_elementIndex).Value();
    auto inner = GeneratorFor(operation).Generate(_parentExpression.Tier(), value);
    // Taken before the move, which empties inner but leaves the expression at its address.
    Data::Expression& placed = *inner;
    _parentExpression.SetElement(std::move(inner), _elementIndex);
    return placed;
}

} // namespace Numora::Generators
