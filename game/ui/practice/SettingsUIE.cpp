// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/SettingsUIE.h"

#include "game/data/Constants.h"
#include "game/managers/AnalyticsEvents.h"
#include "game/managers/AnalyticsManager.h"

#include <algorithm>
#include <stdexcept>

namespace Numora::UIControllers::Practice {

using Managers::AnalyticsManager;

namespace {

template <class Array, class Value>
int PositionIn(const Array& _values, Value _value, int _previous)
{
    auto it = std::find(_values.begin(), _values.end(), _value);
    return it == _values.end() ? _previous : static_cast<int>(it - _values.begin());
}

} // namespace

void SettingsUIE::Setup(Data::LevelConfig& _config, std::string _prefix)
{
    config = &_config;
    tierPrefix = std::move(_prefix);
    operationId = PositionIn(Data::Constants::Operations, _config.Operation(), operationId);
    tierId = PositionIn(Data::Constants::Tiers, _config.Tier(), tierId);
    RefreshView();
}

void SettingsUIE::OnEnable()
{
    UIController::OnEnable();
    // The animator resets itself to its default (hidden) state when enabled, so only
    // our own flag needs to follow.
    isShowButtons = false;
}

void SettingsUIE::OnSettingsPressed()
{
    AnalyticsManager::SendEvent(isShowButtons ? AnalyticsEvents::PRCTC_B_SETTINGS_OFF
                                              : AnalyticsEvents::PRCTC_B_SETTINGS_ON);
    SetIsShowButtons(!isShowButtons);
}

void SettingsUIE::OnTierPressed()
{
    tierId += 1;
    if (tierId >= static_cast<int>(Data::Constants::Tiers.size())) {
        tierId = 0;
    }
    Config().SetTier(Data::Constants::Tiers[static_cast<std::size_t>(tierId)]);
    RefreshView();
    AnalyticsManager::SendEvent(AnalyticsEvents::PRCTC_B_SET_LEVEL);
    configChangedEv.Invoke();
}

void SettingsUIE::OnExprCountPressed()
{
    int count = Config().ExpressionsCount() + 1;
    if (count >= 5) {
        count = 1;
    }
    Config().SetExpressionsCount(count);
    RefreshView();
    AnalyticsManager::SendEvent(AnalyticsEvents::PRCTC_B_SET_COUNT);
    configChangedEv.Invoke();
}

void SettingsUIE::OnOperationPressed()
{
    operationId += 1;
    if (operationId >= static_cast<int>(Data::Constants::Operations.size())) {
        operationId = 0;
    }
    Config().SetOperation(Data::Constants::Operations[static_cast<std::size_t>(operationId)]);
    RefreshView();
    AnalyticsManager::SendEvent(AnalyticsEvents::PRCTC_B_SET_SIGN);
    configChangedEv.Invoke();
}

std::string SettingsUIE::OperationSign(Data::Operation _operation)
{
    switch (_operation) {
    case Data::Operation::ADDITION:
        return "+";
    case Data::Operation::SUBTRACTION:
        return "-";
    case Data::Operation::MULTIPLICATION:
        return "\u00D7";
    case Data::Operation::DIVISION:
        return "\u00F7";
    }
    return "";
}

std::string SettingsUIE::CountTally(int _expressionsCount)
{
    return std::string(static_cast<std::size_t>(std::max(_expressionsCount, 0)), 'I');
}

void SettingsUIE::SetIsShowButtons(bool _isShowButtons)
{
    isShowButtons = _isShowButtons;
    settingsAnimator->SetBool(BOOL_IsShow, _isShowButtons);
}

void SettingsUIE::RefreshView()
{
    const Data::LevelConfig& levelConfig = Config();
    tierText->SetContent(tierPrefix + std::to_string(tierId + 1));
    exprCountText->SetContent(CountTally(levelConfig.ExpressionsCount()));
    operationText->SetContent(OperationSign(levelConfig.Operation()));
}

Data::LevelConfig& SettingsUIE::Config() const
{
    if (config == nullptr) {
        throw std::logic_error("SettingsUIE is used before Setup gave it a configuration");
    }
    return *config;
}

} // namespace Numora::UIControllers::Practice
