// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/OffscreenRenderer.h"

#include "engine/platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace Engine {

struct OffscreenRenderer::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
};

OffscreenRenderer::OffscreenRenderer(int _width, int _height, std::filesystem::path _assetsDir)
    : impl(std::make_unique<Impl>())
{
    if (_width <= 0 || _height <= 0) {
        throw std::invalid_argument("An offscreen renderer needs a positive size");
    }
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->surface == nullptr) {
        throw std::runtime_error(std::string("could not make an offscreen surface: ") + SDL_GetError());
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (impl->renderer == nullptr) {
        SDL_FreeSurface(impl->surface);
        throw std::runtime_error(std::string("could not make a software renderer: ") + SDL_GetError());
    }
    try {
        impl->painter = std::make_unique<SdlPainter>(impl->renderer, std::move(_assetsDir), impl->surface);
    } catch (...) {
        SDL_DestroyRenderer(impl->renderer);
        SDL_FreeSurface(impl->surface);
        throw;
    }
}

OffscreenRenderer::~OffscreenRenderer()
{
    impl->painter.reset();
    SDL_DestroyRenderer(impl->renderer);
    SDL_FreeSurface(impl->surface);
}

int OffscreenRenderer::Width() const { return impl->surface->w; }
int OffscreenRenderer::Height() const { return impl->surface->h; }

void OffscreenRenderer::Render(const DrawList& _list)
{
    impl->painter->Paint(_list, impl->surface->h);
    SDL_RenderPresent(impl->renderer);
}

namespace {

// An SDL stream that appends to a byte buffer: the PNG is made in memory, so that every
// byte that reaches the disk goes through writes we check.
SDL_RWops* BufferStream(std::vector<std::uint8_t>& _bytes)
{
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    // SDL_AllocRW leaves every member unset; a writer needs no reading or seeking.
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &_bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    stream->write = [](SDL_RWops* _stream, const void* _data, std::size_t _size, std::size_t _count) -> std::size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(_stream->hidden.unknown.data1);
        const auto* first = static_cast<const std::uint8_t*>(_data);
        bytes.insert(bytes.end(), first, first + _size * _count);
        return _count;
    };
    stream->close = [](SDL_RWops* _stream) {
        SDL_FreeRW(_stream);
        return 0;
    };
    return stream;
}

// Writes _bytes to a new file beside _file and renames it into place, so that _file is
// either the old one or the whole new one; on any failure the new file is removed and
// the reason returned.
std::string WriteWhole(const std::filesystem::path& _file, const std::vector<std::uint8_t>& _bytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(_file, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return "it is not a regular file";
    }
    const std::filesystem::path folder = _file.has_parent_path() ? _file.parent_path() : ".";
    const std::filesystem::path temporary =
        folder / ("." + _file.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    std::string failure;
    for (std::size_t done = 0; done < _bytes.size() && failure.empty();) {
        const ssize_t n = ::write(fd, _bytes.data() + done, _bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failure = n < 0 ? std::strerror(errno) : "the disk took no more bytes";
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (::close(fd) != 0 && failure.empty()) {
        failure = std::strerror(errno);
    }
    if (failure.empty() && ::rename(temporary.c_str(), _file.c_str()) != 0) {
        failure = std::strerror(errno);
    }
    if (!failure.empty()) {
        ::unlink(temporary.c_str());
    }
    return failure;
}

} // namespace

void OffscreenRenderer::SavePng(const std::filesystem::path& _file) const
{
    const std::string& name = _file.native();
    auto fail = [&](const std::string& _why) {
        throw std::runtime_error("could not write the screenshot '" + _file.string() + "': " + _why);
    };
    if (name.find('\0') != std::string::npos) {
        fail("a file name cannot hold a NUL character");
    }
    if (name.empty() || !_file.has_filename()) {
        fail("it names no file");
    }
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = BufferStream(bytes);
    if (stream == nullptr || IMG_SavePNG_RW(impl->surface, stream, 1) != 0) {
        fail(IMG_GetError());
    }
    if (const std::string failure = WriteWhole(_file, bytes); !failure.empty()) {
        fail(failure);
    }
}

std::uint32_t OffscreenRenderer::PixelAt(int _x, int _y) const
{
    if (_x < 0 || _y < 0 || _x >= impl->surface->w || _y >= impl->surface->h) {
        throw std::out_of_range("PixelAt outside the offscreen surface");
    }
    const auto* row = static_cast<const std::uint8_t*>(impl->surface->pixels) + _y * impl->surface->pitch;
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[_x];
    return (argb << 8) | (argb >> 24);
}

std::uint64_t OffscreenRenderer::TextRenders() const { return impl->painter->Texts().Renders(); }

std::uint32_t OffscreenRenderer::PngPixelAt(const std::filesystem::path& _file, int _x, int _y)
{
    SDL_Surface* loaded = IMG_Load(_file.c_str());
    if (loaded == nullptr) {
        throw std::runtime_error("could not read the picture '" + _file.string() + "': " + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        throw std::runtime_error("could not convert the picture '" + _file.string() + "': " + SDL_GetError());
    }
    if (_x < 0 || _y < 0 || _x >= rgba->w || _y >= rgba->h) {
        SDL_FreeSurface(rgba);
        throw std::out_of_range("PngPixelAt outside the picture '" + _file.string() + "'");
    }
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + _y * rgba->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[_x];
    SDL_FreeSurface(rgba);
    return pixel;
}

} // namespace Engine
