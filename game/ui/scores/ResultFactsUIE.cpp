// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/scores/ResultFactsUIE.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

namespace Numora::UIElements::Scores {

void ResultFactsUIE::SetParts(Engine::Text& _factsText, Engine::RectTransform& _card, Engine::RectTransform& _shadow)
{
    factsText.Set(&_factsText);
    card.Set(&_card);
    shadow.Set(&_shadow);
    cardMin = card->OffsetMin();
    cardMax = card->OffsetMax();
    shadowMin = shadow->OffsetMin();
    shadowMax = shadow->OffsetMax();
}

void ResultFactsUIE::ShowFacts(const char* _reachedKey, int _reached, int _bestScores)
{
    if (!factsText.IsSet()) {
        return;
    }
    using Groundwork::Managers::Localization;
    factsText->SetContent(Localization::String(_reachedKey) + " " + std::to_string(_reached) + "   ·   " +
                          Localization::String(ResLocaleKeys::Result_Best) + " " + std::to_string(_bestScores));
}

void ResultFactsUIE::CloseUp(float _missing)
{
    missing = _missing;
    ApplyHeight();
}

void ResultFactsUIE::ShowPaceNote(Data::Pace _pace)
{
    showsPace = _pace != Data::Pace::NORMAL;
    if (paceText.IsSet()) {
        paceText->Object().SetActive(showsPace);
        if (showsPace) {
            // NO_CLOCK never scores: the clocked modes play it as CALM.
            using Groundwork::Managers::Localization;
            paceText->SetContent(Localization::String(_pace == Data::Pace::RELAXED ? ResLocaleKeys::Result_PaceRelaxed
                                                                                    : ResLocaleKeys::Result_PaceCalm));
        }
    }
    ApplyHeight();
}

void ResultFactsUIE::ApplyHeight()
{
    if (!card.IsSet()) {
        return;
    }
    // Centred cards: half the difference off each edge.
    const float half = (missing - (showsPace && paceText.IsSet() ? PACE_ROW : 0.0f)) * 0.5f;
    card->SetOffsetMin({cardMin.x, cardMin.y + half});
    card->SetOffsetMax({cardMax.x, cardMax.y - half});
    shadow->SetOffsetMin({shadowMin.x, shadowMin.y + half});
    shadow->SetOffsetMax({shadowMax.x, shadowMax.y - half});
}

} // namespace Numora::UIElements::Scores
