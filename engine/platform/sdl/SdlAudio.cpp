// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Engine {

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int MAX_VOICES = 8;

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its errors on stderr (a machine with no sound card gets a screenful when SDL
// tries it). SDL loads the library itself; loading the same one here first lets us give it
// a handler that drops them. Returns the handle to close at the end, or null.
void* QuietAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) {
        return nullptr;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaMessage);
    }
    return alsa;
}

} // namespace

struct SdlAudio::Impl {
    Cues cues;
    std::map<std::string, std::vector<float>> rendered;
    std::atomic<bool> ready{false};
    bool initialised = false;
    SDL_AudioDeviceID device = 0;
    std::thread starter;
    void* alsa = nullptr;

    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
    };
    // Touched by the audio thread's callback: only with the device locked.
    std::vector<Voice> voices;

    static void Mix(void* _impl, Uint8* _stream, int _length)
    {
        auto* self = static_cast<Impl*>(_impl);
        auto* out = reinterpret_cast<float*>(_stream);
        const auto count = static_cast<std::size_t>(_length) / sizeof(float);
        std::fill(out, out + count, 0.0f);
        for (Voice& voice : self->voices) {
            for (std::size_t i = 0; i < count && voice.position < voice.samples->size(); ++i) {
                out[i] += (*voice.samples)[voice.position++];
            }
        }
        std::erase_if(self->voices, [](const Voice& _v) { return _v.position >= _v.samples->size(); });
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }

    void Start()
    {
        for (const auto& [name, tones] : cues) {
            rendered[name] = RenderTones(tones, SAMPLE_RATE);
        }
        alsa = QuietAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return; // no audio driver: the game plays silently
        }
        initialised = true;
        SDL_AudioSpec wanted{};
        wanted.freq = SAMPLE_RATE;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 1;
        wanted.samples = 1024;
        wanted.callback = &Impl::Mix;
        wanted.userdata = this;
        SDL_AudioSpec got{};
        // Exact format: SDL converts to what the device wants.
        device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
        if (device == 0) {
            return;
        }
        SDL_PauseAudioDevice(device, 0);
        ready.store(true, std::memory_order_release);
    }
};

SdlAudio::SdlAudio(Cues _cues) : impl(std::make_unique<Impl>())
{
    impl->cues = std::move(_cues);
    impl->starter = std::thread([this] { impl->Start(); });
}

SdlAudio::~SdlAudio()
{
    if (impl->starter.joinable()) {
        impl->starter.join();
    }
    if (impl->device != 0) {
        SDL_CloseAudioDevice(impl->device);
    }
    if (impl->initialised) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (impl->alsa != nullptr) {
        dlclose(impl->alsa);
    }
}

bool SdlAudio::IsReady() const { return impl->ready.load(std::memory_order_acquire); }

void SdlAudio::Play(const std::string& _name)
{
    if (!IsReady()) {
        return;
    }
    const auto it = impl->rendered.find(_name);
    if (it == impl->rendered.end() || it->second.empty()) {
        return;
    }
    SDL_LockAudioDevice(impl->device);
    if (static_cast<int>(impl->voices.size()) < MAX_VOICES) {
        impl->voices.push_back({&it->second, 0});
    }
    SDL_UnlockAudioDevice(impl->device);
}

} // namespace Engine
