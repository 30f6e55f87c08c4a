// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for bench/window: a bare SDL2 window that draws one line of text with
// SDL2_ttf, from the font's fixed path, and then only waits for events. It stamps its
// first presented frame as the game does (NUMORA_STAMPS=1), so the two start-ups compare
// in one run. Arguments other than --renderer software|gl are ignored.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

void Stamp(const char* _name)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "numora-stamp %s %.3f\n", _name,
                 static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6);
    std::fflush(stderr);
}

int Fail(const char* _what)
{
    std::fprintf(stderr, "window-floor: %s: %s\n", _what, SDL_GetError());
    return 1;
}

} // namespace

int main(int _argc, char** _argv)
{
    bool gl = false;
    for (int i = 1; i < _argc; ++i) {
        if (std::strcmp(_argv[i], "--help") == 0) {
            std::printf("window-floor [--renderer software|gl]\n");
            return 0;
        }
        if (std::strcmp(_argv[i], "--renderer") == 0 && i + 1 < _argc) {
            gl = std::strcmp(_argv[++i], "gl") == 0;
        }
    }
    if (!gl) {
        // A plain window surface, as the game's software path has it (no GL behind it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        return Fail("could not start");
    }
    SDL_Window* window = SDL_CreateWindow("Numora floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          gl ? SDL_WINDOW_OPENGL : 0);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 64);
    if (window == nullptr || font == nullptr) {
        return Fail("could not open the window or the font");
    }
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "12 × 3 = 36", SDL_Color{20, 20, 20, 255});
    SDL_Rect place{40, 400, text != nullptr ? text->w : 0, text != nullptr ? text->h : 0};
    SDL_Renderer* renderer = nullptr;
    if (gl) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_Texture* texture = renderer != nullptr ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
        if (texture == nullptr) {
            return Fail("could not draw");
        }
        SDL_SetRenderDrawColor(renderer, 245, 245, 240, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_RenderPresent(renderer);
    } else {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) {
            return Fail("could not draw");
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 245, 245, 240));
        SDL_BlitSurface(text, nullptr, surface, &place);
        SDL_UpdateWindowSurface(window);
    }
    if (std::getenv("NUMORA_STAMPS") != nullptr) {
        Stamp("first-frame");
    }
    SDL_Event event;
    while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    }
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
