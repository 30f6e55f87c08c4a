// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Application.h"
#include "engine/core/Rect.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// One request the game made of the platform, as it made it.
struct PlatformRequest {
    enum class Kind { WebAddress, Email, Share };
    Kind kind = Kind::WebAddress;
    // The web address, or the e-mail's recipient; empty for a share.
    std::string address;
    std::string subject;
    std::string text;
    // The chooser's title the caller asked for; empty for a web address.
    std::string chooserTitle;

    friend bool operator==(const PlatformRequest&, const PlatformRequest&) = default;
};

const char* ToString(PlatformRequest::Kind _kind);

// What the game may ask of the device besides the engine's frame loop: open a web
// address, compose an e-mail, share a text, and read the screen's size, its safe area and
// the device language. The front end attaches one to the runtime right after making it;
// the runtime owns it, and Current() finds that of the running runtime.
//
// Every request is recorded when the game makes it (Requests), whatever the desktop then
// does with it. A web address goes to Application::OpenURL, which the window hands to the
// desktop. The e-mail composer and the share sheet show an in-game chooser, titled as the
// caller asks, offering what a desktop has: its mail client (a mailto: address) and the
// clipboard. Web addresses opened through Application::OpenURL directly are recorded too,
// in the order they were made.
class PlatformServices {
public:
    static constexpr const char* SERVICE_NAME = "platform services (the front end attaches them)";
    // Makes the platform services of _runtime, owned by it.
    static PlatformServices& Attach(Runtime& _runtime);

    // Use Attach; public only for the runtime's service list.
    explicit PlatformServices(Runtime& _runtime);
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;
    ~PlatformServices();

    // Throws std::logic_error when none exists for the running runtime.
    static PlatformServices& Current();
    static bool HasCurrent();

    void OpenUrl(const std::string& _url);
    // One recipient; the body may be empty.
    void ComposeEmail(const std::string& _recipient, const std::string& _subject, const std::string& _body,
                      const std::string& _chooserTitle);
    void ShareText(const std::string& _subject, const std::string& _text, const std::string& _chooserTitle);

    // Hands an address to the desktop without recording it: what the player picks in the
    // chooser is the desktop's business, not a request of the game.
    void OpenOnDesktop(const std::string& _url);

    // Everything asked for so far, oldest first.
    const std::vector<PlatformRequest>& Requests();

    // The clipboard: handed to the writer the window sets; the last text is kept either way.
    void SetClipboardWriter(std::function<void(const std::string&)> _writer) { clipboardWriter = std::move(_writer); }
    void CopyToClipboard(const std::string& _text);
    // The notice a copy shows on the toast ("Copied", in the player's language); none when
    // unset.
    void SetCopiedNotice(std::function<std::string()> _notice) { copiedNotice = std::move(_notice); }
    // The chooser's texts, asked for each time it shows; the front end gives them from its
    // string table in the player's language. English until it does.
    struct ChooserTexts {
        std::string mailApp = "Mail app";
        std::string copyAddress = "Copy address";
        std::string copyText = "Copy to clipboard";
        std::string cancel = "Cancel";
    };
    void SetChooserTexts(std::function<ChooserTexts()> _texts) { chooserTexts = std::move(_texts); }
    const std::string& ClipboardText() const { return clipboardText; }
    // One way of handling a request in the chooser; its handler name is what automation taps.
    struct ChooserOption {
        std::string label;
        std::string handlerName;
        std::function<void()> action;
    };
    using Chooser = std::function<void(const std::string& _title, std::vector<ChooserOption> _options,
                                       const std::string& _cancelLabel)>;
    // What shows the player the ways an e-mail or share request can go (the framework's
    // chooser sheet); with none, requests are only recorded.
    void SetChooser(Chooser _chooser) { chooser = std::move(_chooser); }

    Vector2 ScreenSize() const;
    // The part of the screen not covered by cut-outs, in screen pixels from the lower left.
    Rect SafeArea() const;
    SystemLanguage Language() const;

    // "mailto:" with the recipient and the percent-encoded subject and body (RFC 6068).
    static std::string MailtoAddress(std::string_view _recipient, std::string_view _subject, std::string_view _body);
    // Every byte but the unreserved characters (and those in _keep) as %XX.
    static std::string PercentEncode(std::string_view _text, std::string_view _keep = {});

private:
    // Records web addresses that reached the application without passing here.
    void CatchUpWithApplication();

    Runtime& runtime;
    std::vector<PlatformRequest> requests;
    std::size_t urlsSeen = 0;
    std::string clipboardText;
    std::function<std::string()> copiedNotice;
    std::function<ChooserTexts()> chooserTexts;
    std::function<void(const std::string&)> clipboardWriter;
    Chooser chooser;
};

} // namespace Engine
