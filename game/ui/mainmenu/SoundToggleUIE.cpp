// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/mainmenu/SoundToggleUIE.h"

#include "engine/store/PreferenceStore.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

namespace Numora::UIControllers::MainMenu {

void SoundToggleUIE::SetTexts(Engine::Text& _icon, Engine::Text& _caption)
{
    icon.Set(&_icon);
    caption.Set(&_caption);
}

void SoundToggleUIE::OnSoundPressed()
{
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.GetSounds().ToggleMuted(Engine::PreferenceStore::Instance());
    Refresh();
}

void SoundToggleUIE::OnEnable()
{
    hasShown = false;
    Refresh();
}

void SoundToggleUIE::OnLateFrame()
{
    if (!hasShown || shownMuted != Engine::Runtime::Current().GetSounds().IsMuted()) {
        Refresh();
    }
}

void SoundToggleUIE::Refresh()
{
    using Groundwork::Managers::Localization;
    if (!icon.IsSet() || !caption.IsSet() || Localization::Find() == nullptr ||
        Localization::Instance().CurrentLanguageCode().empty()) {
        return;
    }
    shownMuted = Engine::Runtime::Current().GetSounds().IsMuted();
    hasShown = true;
    icon->SetContent(shownMuted ? ICON_OFF : ICON_ON);
    caption->SetContent(Localization::String(shownMuted ? ResLocaleKeys::Menu_Muted : ResLocaleKeys::Menu_Sound));
}

} // namespace Numora::UIControllers::MainMenu
