// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Expression.h"
#include "game/data/LevelConfig.h"
#include "game/data/Operation.h"
#include "game/generators/ExpressionGenerator.h"

#include <map>
#include <memory>

namespace Numora::Generators {

// Turns a level configuration into one expression tree: a fresh operation for the tier,
// then one operand after another replaced by a nested expression of exactly the same
// value. The value of the finished tree is therefore the value of the first, outermost
// operation, and every node carries the configuration's tier.
//
// Shapes by ExpressionsCount: 1 is n ○ n; 2 nests one random side of the top; 3 nests
// again into a random side of that; 4 also nests the other side of the top; beyond 4 each
// further operation nests into a random side of the expression nested last.
class ExpressionCombinator {
public:
    // What a mode hands to its task panel. The level configuration is referenced, not
    // copied: it is read at generation time and must outlive the Config.
    class Config {
    public:
        explicit Config(const Data::LevelConfig& _levelConfig, bool _isRandomInnerOperations = false)
            : levelConfig(&_levelConfig), isRandomInnerOperations(_isRandomInnerOperations)
        {
        }

        const Data::LevelConfig& LevelConfig() const { return *levelConfig; }
        // True: every nested expression gets a random operation. False: the operation of
        // the expression it is nested in.
        bool IsRandomInnerOperations() const { return isRandomInnerOperations; }

    private:
        const Data::LevelConfig* levelConfig;
        bool isRandomInnerOperations;
    };

    ExpressionCombinator() = delete;

    // One generator per operation, made once and shared (they are stateless).
    static const std::map<Data::Operation, std::unique_ptr<const ExpressionGenerator>>& OperationGenerators();

    // A new tree for _config. The configuration's operation must be one of the four.
    static std::unique_ptr<Data::Expression> Generate(const Config& _config);

private:
    // Replaces element _elementIndex of _parentExpression by a new expression of the same
    // value and the parent's tier; returns it (the parent owns it).
    static Data::Expression& InsertInner(Data::Expression& _parentExpression, int _elementIndex,
                                         bool _isRandomOperation);
    static const ExpressionGenerator& GeneratorFor(Data::Operation _operation);
};

} // namespace Numora::Generators
