// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/services/AnalyticsSdk.h"
#include "framework/SharedManager.h"
#include "game/managers/AnalyticsParams.h"

#include <optional>
#include <string>
#include <typeindex>

namespace Numora::Managers {

// Everything the game reports about its use goes through here to the engine's analytics
// SDK: named events, some with parameters, and the player's user properties.
//
// Callers take EmptyDictionary, set its keys and send at once; the dictionary is shared
// and converted during the call, so the next caller reuses it. Only values whose exact
// type is std::string, std::int32_t, std::int64_t or double reach the SDK; anything else
// (a bool, a float, an enumeration, a const char* stored through SetAny) is dropped
// without notice, and the event still goes out with the rest. Pass enumerations as their
// names and flags as "True"/"False".
//
// Nothing may be sent before SetupAnalytics; the static operations throw
// std::logic_error until then.
class AnalyticsManager final : public Groundwork::Managers::SharedManager<AnalyticsManager> {
public:
    static constexpr const char* LOG_KEY = "AnalyticsManager";

    // Initialises the SDK with the build's application identifier and secret and creates
    // both dictionaries. Once, by the start-up, before the first event.
    void SetupAnalytics();

    static void SendEvent(const std::string& _eventName);
    static void SendEvent(const std::string& _eventName, const AnalyticsParams& _params);
    // Sets the eight user properties from the player record and hands them to the SDK.
    static void SendUserData();
    // The shared parameter dictionary, emptied.
    static AnalyticsParams& EmptyDictionary();

private:
    static AnalyticsManager& Ready();
    Engine::AnalyticsSdk::Params ConvertParamsForSdk(const AnalyticsParams& _params) const;

    const std::type_index stringType = typeid(std::string);
    const std::type_index intType = typeid(std::int32_t);
    const std::type_index longType = typeid(std::int64_t);
    const std::type_index doubleType = typeid(double);
    std::optional<AnalyticsParams> cachedDict;
    std::optional<AnalyticsParams> userDataDict;
};

} // namespace Numora::Managers
