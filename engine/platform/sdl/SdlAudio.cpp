// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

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
    using Clock = std::chrono::steady_clock;

    Cues cues;
    std::chrono::milliseconds quietClose;
    std::map<std::string, std::vector<float>> rendered;

    // Shared with the caller's thread.
    std::mutex mutex;
    std::condition_variable wake;
    // Cue names with their gains, waiting for the device.
    std::vector<std::pair<std::string, float>> pending;
    bool stopping = false;
    std::thread worker;
    std::atomic<bool> open{false};
    std::atomic<int> opens{0};

    // The worker's own.
    bool unavailable = false;
    SDL_AudioDeviceID device = 0;
    void* alsa = nullptr;
    Clock::time_point closeAt;

    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
        float gain = 1.0f;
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
                out[i] += (*voice.samples)[voice.position++] * voice.gain;
            }
        }
        std::erase_if(self->voices, [](const Voice& _v) { return _v.position >= _v.samples->size(); });
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }

    // Opens the subsystem and the device; a machine where that fails stays silent for
    // the rest of the run rather than trying again on every tap.
    bool Open()
    {
        if (rendered.empty()) {
            for (const auto& [name, tones] : cues) {
                rendered[name] = RenderTones(tones, SAMPLE_RATE);
            }
        }
        if (alsa == nullptr) {
            alsa = QuietAlsa();
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            unavailable = true; // no audio driver: the game plays silently
            return false;
        }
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
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            unavailable = true;
            return false;
        }
        SDL_PauseAudioDevice(device, 0);
        open.store(true, std::memory_order_release);
        opens.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    void Close()
    {
        if (device == 0) {
            return;
        }
        SDL_CloseAudioDevice(device);
        device = 0;
        voices.clear();
        // Quitting the subsystem also ends its back end's device-watching thread.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open.store(false, std::memory_order_release);
    }

    void Start(const std::string& _name, float _gain)
    {
        const auto it = rendered.find(_name);
        if (it == rendered.end() || it->second.empty()) {
            return;
        }
        SDL_LockAudioDevice(device);
        if (static_cast<int>(voices.size()) < MAX_VOICES) {
            voices.push_back({&it->second, 0, _gain});
        }
        SDL_UnlockAudioDevice(device);
        const auto length = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(it->second.size()) / SAMPLE_RATE));
        closeAt = std::max(closeAt, Clock::now() + length + quietClose);
    }

    // Waits for cues with no timeout while closed, and until the quiet spell ends while open.
    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            const auto due = [this] { return stopping || !pending.empty(); };
            if (device != 0) {
                wake.wait_until(lock, closeAt, due);
            } else {
                wake.wait(lock, due);
            }
            if (stopping) {
                // SDL keeps an error buffer for every thread that calls it; this thread is
                // not one of SDL's own, so nothing else frees it.
                SDL_TLSCleanup();
                return;
            }
            std::vector<std::pair<std::string, float>> names = std::exchange(pending, {});
            lock.unlock();
            if (names.empty()) {
                if (Clock::now() >= closeAt) {
                    Close();
                }
            } else if (!unavailable && (device != 0 || Open())) {
                for (const auto& [name, gain] : names) {
                    Start(name, gain);
                }
            }
            lock.lock();
        }
    }
};

SdlAudio::SdlAudio(Cues _cues, std::chrono::milliseconds _quietClose) : impl(std::make_unique<Impl>())
{
    impl->cues = std::move(_cues);
    impl->quietClose = _quietClose;
}

SdlAudio::~SdlAudio()
{
    {
        const std::lock_guard lock(impl->mutex);
        impl->stopping = true;
    }
    impl->wake.notify_all();
    if (impl->worker.joinable()) {
        impl->worker.join();
    }
    impl->Close();
    if (impl->alsa != nullptr) {
        dlclose(impl->alsa);
    }
}

bool SdlAudio::IsOpen() const { return impl->open.load(std::memory_order_acquire); }

int SdlAudio::OpenCount() const { return impl->opens.load(std::memory_order_relaxed); }

void SdlAudio::Play(const std::string& _name, float _gain)
{
    if (!impl->cues.contains(_name) || !(_gain > 0.0f)) {
        return;
    }
    {
        const std::lock_guard lock(impl->mutex);
        impl->pending.emplace_back(_name, std::min(_gain, 1.0f));
        if (!impl->worker.joinable()) {
            impl->worker = std::thread([this] { impl->Run(); });
        }
    }
    impl->wake.notify_one();
}

} // namespace Engine
