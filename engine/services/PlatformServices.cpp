// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/PlatformServices.h"

#include "engine/ui/Toast.h"

#include "engine/core/Runtime.h"

#include <stdexcept>

namespace Engine {

const char* ToString(PlatformRequest::Kind _kind)
{
    switch (_kind) {
    case PlatformRequest::Kind::WebAddress:
        return "url";
    case PlatformRequest::Kind::Email:
        return "email";
    case PlatformRequest::Kind::Share:
        return "share";
    }
    return "?";
}

PlatformServices::PlatformServices(Runtime& _runtime)
    : runtime(_runtime), urlsSeen(_runtime.GetApplication().OpenedUrls().size())
{
}

PlatformServices::~PlatformServices() = default;

PlatformServices& PlatformServices::Attach(Runtime& _runtime) { return _runtime.Services().Attach<PlatformServices>(_runtime); }

PlatformServices& PlatformServices::Current() { return Service<PlatformServices>(); }

bool PlatformServices::HasCurrent() { return FindService<PlatformServices>() != nullptr; }

void PlatformServices::CatchUpWithApplication()
{
    const auto& urls = runtime.GetApplication().OpenedUrls();
    for (; urlsSeen < urls.size(); ++urlsSeen) {
        requests.push_back({PlatformRequest::Kind::WebAddress, urls[urlsSeen], {}, {}, {}});
    }
}

void PlatformServices::OpenUrl(const std::string& _url)
{
    if (_url.empty()) {
        throw std::invalid_argument("OpenUrl needs a web address");
    }
    CatchUpWithApplication();
    // Recorded by the catch-up, so it counts once however it reached the application.
    runtime.GetApplication().OpenURL(_url);
    CatchUpWithApplication();
}

void PlatformServices::OpenOnDesktop(const std::string& _url)
{
    CatchUpWithApplication();
    runtime.GetApplication().OpenURL(_url);
    urlsSeen = runtime.GetApplication().OpenedUrls().size();
}

void PlatformServices::ComposeEmail(const std::string& _recipient, const std::string& _subject,
                                    const std::string& _body, const std::string& _chooserTitle)
{
    if (_recipient.empty()) {
        throw std::invalid_argument("ComposeEmail needs a recipient");
    }
    CatchUpWithApplication();
    requests.push_back({PlatformRequest::Kind::Email, _recipient, _subject, _body, _chooserTitle});
    if (!chooser) {
        return;
    }
    const std::string mailto = MailtoAddress(_recipient, _subject, _body);
    const ChooserTexts texts = chooserTexts ? chooserTexts() : ChooserTexts{};
    chooser(_chooserTitle,
            {{texts.mailApp, "PlatformChooser.OnMailPressed", [mailto] { PlatformServices::Current().OpenOnDesktop(mailto); }},
             {texts.copyAddress, "PlatformChooser.OnCopyPressed",
              [_recipient] { PlatformServices::Current().CopyToClipboard(_recipient); }}},
            texts.cancel);
}

void PlatformServices::ShareText(const std::string& _subject, const std::string& _text,
                                 const std::string& _chooserTitle)
{
    CatchUpWithApplication();
    requests.push_back({PlatformRequest::Kind::Share, {}, _subject, _text, _chooserTitle});
    if (!chooser) {
        return;
    }
    // The mail client takes a share as a message to be addressed by the player.
    const std::string mailto = MailtoAddress("", _subject, _text);
    const ChooserTexts texts = chooserTexts ? chooserTexts() : ChooserTexts{};
    chooser(_chooserTitle,
            {{texts.copyText, "PlatformChooser.OnCopyPressed", [_text] { PlatformServices::Current().CopyToClipboard(_text); }},
             {texts.mailApp, "PlatformChooser.OnMailPressed", [mailto] { PlatformServices::Current().OpenOnDesktop(mailto); }}},
            texts.cancel);
}

const std::vector<PlatformRequest>& PlatformServices::Requests()
{
    CatchUpWithApplication();
    return requests;
}

void PlatformServices::CopyToClipboard(const std::string& _text)
{
    clipboardText = _text;
    if (clipboardWriter) {
        clipboardWriter(_text);
    }
    if (copiedNotice) {
        Toast::Show(copiedNotice());
    }
}

Vector2 PlatformServices::ScreenSize() const { return runtime.GetApplication().ScreenSize(); }

Rect PlatformServices::SafeArea() const { return runtime.GetApplication().SafeArea(); }

SystemLanguage PlatformServices::Language() const { return runtime.GetApplication().Language(); }

std::string PlatformServices::PercentEncode(std::string_view _text, std::string_view _keep)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(_text.size());
    for (char c : _text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved || _keep.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

std::string PlatformServices::MailtoAddress(std::string_view _recipient, std::string_view _subject,
                                            std::string_view _body)
{
    // '@' separates the address's parts and stays as it is; everything else that could
    // end the address or start a header ('?', '&', '%', spaces, non-ASCII) is encoded.
    std::string address = "mailto:" + PercentEncode(_recipient, "@");
    char separator = '?';
    if (!_subject.empty()) {
        address += separator + std::string("subject=") + PercentEncode(_subject);
        separator = '&';
    }
    if (!_body.empty()) {
        address += separator + std::string("body=") + PercentEncode(_body);
    }
    return address;
}

} // namespace Engine
