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
    if (!card.IsSet()) {
        return;
    }
    // Centred cards: half the difference off each edge.
    const float half = _missing * 0.5f;
    card->SetOffsetMin({cardMin.x, cardMin.y + half});
    card->SetOffsetMax({cardMax.x, cardMax.y - half});
    shadow->SetOffsetMin({shadowMin.x, shadowMin.y + half});
    shadow->SetOffsetMax({shadowMax.x, shadowMax.y - half});
}

} // namespace Numora::UIElements::Scores
