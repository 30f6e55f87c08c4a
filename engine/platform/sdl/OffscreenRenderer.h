// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/Renderer.h"

#include <filesystem>
#include <memory>

namespace Engine {

// Draws into memory with SDL's software renderer: needs no display and no video driver.
// Screenshots are PNG files of the last frame drawn.
class OffscreenRenderer final : public Renderer {
public:
    // _width x _height pixels; pictures come from _assetsDir. Throws std::runtime_error
    // when SDL, SDL2_ttf or the font cannot be set up.
    OffscreenRenderer(int _width, int _height, std::filesystem::path _assetsDir);
    ~OffscreenRenderer() override;

    int Width() const;
    int Height() const;
    // Draws the list; its screen size should be this renderer's size (the list is drawn
    // from the lower-left corner either way).
    void Render(const DrawList& _list) override;
    // Writes the last frame; throws std::runtime_error with the reason when it cannot.
    void SavePng(const std::filesystem::path& _file) const;
    // The pixel at (x, y) from the top-left, as 0xRRGGBBAA; for tests.
    std::uint32_t PixelAt(int _x, int _y) const;
    // The same for a PNG file written before (a screenshot of the driver); throws
    // std::runtime_error when the file cannot be read, std::out_of_range off the picture.
    static std::uint32_t PngPixelAt(const std::filesystem::path& _file, int _x, int _y);

    // Lines of text the cache has rendered since the start (a new text, size or weight
    // renders; the same again does not).
    std::uint64_t TextRenders() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace Engine
