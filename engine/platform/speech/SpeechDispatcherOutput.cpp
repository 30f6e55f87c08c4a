// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/AssistiveOutput.h"

#include <speech-dispatcher/libspeechd.h>

#include <cstdlib>

namespace Engine {

namespace {

// Speech through speech-dispatcher (started on demand by libspeechd if it is not
// running). Every sentence is said at the important priority after cancelling what this
// client was saying, so a new task cuts the old one off.
class SpeechDispatcherOutput final : public SpeechOutput {
public:
    explicit SpeechDispatcherOutput(SPDConnection* _connection) : connection(_connection) {}
    ~SpeechDispatcherOutput() override { spd_close(connection); }
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    void Say(const std::string& _text, const std::string& _language) override
    {
        spd_cancel(connection);
        if (volume == 0 || _text.empty()) {
            return;
        }
        if (_language != language && spd_set_language(connection, _language.c_str()) == 0) {
            language = _language;
        }
        spd_say(connection, SPD_IMPORTANT, _text.c_str());
    }

    void SetVolume(int _volume) override
    {
        volume = _volume < 0 ? 0 : _volume > 100 ? 100 : _volume;
        // speech-dispatcher's scale runs from -100 to 100, 0 being the voice's own level.
        spd_set_volume(connection, volume * 2 - 100);
    }

private:
    SPDConnection* connection;
    std::string language;
    int volume = 100;
};

} // namespace

} // namespace Engine

extern "C" Engine::SpeechOutput* NumoraSpeechOpen(const char* _appName, std::string* _why)
{
    char* error = nullptr;
    SPDConnection* connection = spd_open2(_appName, "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    if (connection == nullptr) {
        *_why = std::string("speech-dispatcher could not be reached") + (error != nullptr ? ": " + std::string(error) : "");
        std::free(error);
        return nullptr;
    }
    auto* output = new Engine::SpeechDispatcherOutput(connection);
    output->SetVolume(100);
    return output;
}
