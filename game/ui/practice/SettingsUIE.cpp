// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/practice/SettingsUIE.h"

#include "game/data/Constants.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/managers/AnalyticsEvents.h"

#include <algorithm>
#include <stdexcept>

namespace Numora::UIControllers::Practice {


namespace {

template <class Array, class Value>
int PositionIn(const Array& _values, Value _value, int _previous)
{
    auto it = std::find(_values.begin(), _values.end(), _value);
    return it == _values.end() ? _previous : static_cast<int>(it - _values.begin());
}

} // namespace

std::string SettingsUIE::DefaultText(const std::string& _key) { return Groundwork::Managers::Localization::String(_key); }

void SettingsUIE::Setup(Data::LevelConfig& _config, std::string _prefix, TextSource _text)
{
    config = &_config;
    tierPrefix = std::move(_prefix);
    text = _text;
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

AnalyticsSink& SettingsUIE::Analytics() const
{
    if (analytics == nullptr) {
        throw std::logic_error("The Practice settings were not given their analytics sink");
    }
    return *analytics;
}

void SettingsUIE::OnSettingsPressed()
{
    Analytics().Send(isShowButtons ? AnalyticsEvents::PRCTC_B_SETTINGS_OFF : AnalyticsEvents::PRCTC_B_SETTINGS_ON);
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
    Analytics().Send(AnalyticsEvents::PRCTC_B_SET_LEVEL);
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
    Analytics().Send(AnalyticsEvents::PRCTC_B_SET_COUNT);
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
    Analytics().Send(AnalyticsEvents::PRCTC_B_SET_SIGN);
    configChangedEv.Invoke();
}

std::string SettingsUIE::OperationSign(Data::Operation _operation)
{
    switch (_operation) {
    case Data::Operation::ADDITION:
        return "+";
    case Data::Operation::SUBTRACTION:
        return "\u2212";
    case Data::Operation::MULTIPLICATION:
        return "\u00D7";
    case Data::Operation::DIVISION:
        return "\u00F7";
    }
    return "";
}

std::string SettingsUIE::CountCaption(int _expressionsCount, TextSource _text)
{
    // Russian takes one form after 1, 21…, another after 2 to 4, 22…, a third otherwise;
    // English the first form after 1 and the other two alike.
    const int count = std::max(_expressionsCount, 0);
    const int last = count % 10;
    const int lastTwo = count % 100;
    const char* key = ResLocaleKeys::Practice_CountMany;
    if (last == 1 && lastTwo != 11) {
        key = ResLocaleKeys::Practice_CountOne;
    } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        key = ResLocaleKeys::Practice_CountFew;
    }
    return std::to_string(count) + " " + _text(key);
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
    exprCountText->SetContent(CountCaption(levelConfig.ExpressionsCount(), text));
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
