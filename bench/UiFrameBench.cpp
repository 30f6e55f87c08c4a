// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of a phone screen's worth of UI: about 150 objects, 40 of them texts.
#include "app/AssetsLocator.h"
#include "engine/core/Runtime.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::Color;
using Engine::SceneObject;

// Builds a fixed screen of 150 objects and measures three stages of showing it separately: running
// a frame, collecting the draw list and drawing that list offscreen. Each benchmark constructs its
// own screen, whose constructor also runs the first frame, so the timed loops start from a screen
// that has already been through one. The two counters are raised while the screen is built; the
// object counter also decides how much decoration is added.
struct UiScreen {
    Engine::Runtime runtime{Engine::Runtime::Options{}};
    int objects = 0;
    int texts = 0;

    // Counts the object as it creates it. Objects made without this helper must be counted by
    // hand, or the filler loop in the constructor adds too many dots.
    SceneObject& Box(SceneObject& _parent, const std::string& _name, Engine::Vector2 _at, Engine::Vector2 _size)
    {
        ++objects;
        SceneObject& object = _parent.CreateChild(_name);
        object.AddComponent<Engine::RectTransform>().Place({0, 0}, _at, _size, {0, 0});
        return object;
    }
    // Adds a text to an object that already exists, so it raises the text count and leaves the
    // object count alone.
    Engine::Text& Label(SceneObject& _object, const std::string& _content, float _size)
    {
        ++texts;
        auto& text = _object.AddComponent<Engine::Text>();
        text.SetContent(_content);
        text.SetFontSize(_size);
        text.SetColor(Color::FromHex("#F2F4F8"));
        return text;
    }

    // The counts add up as canvas 1, background 1, four labels, and 36 cells with a caption object
    // each (72), which makes 78; 72 dots then fill up to 150. The texts are 4 + 36 = 40.
    UiScreen()
    {
        Engine::EventSystem::EnsureFor(runtime);
        SceneObject& canvas = runtime.Scenes().ActiveScene().CreateRoot("Canvas");
        ++objects;
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Box(canvas, "Background", {0, 0}, {1080, 1920}).AddComponent<Engine::Image>().SetColor(Color::FromHex("#15171D"));
        Label(Box(canvas, "Title", {60, 1760}, {960, 100}), "Numora", 80).SetBold(true);
        Label(Box(canvas, "Score", {60, 1660}, {960, 80}), "Best 1250", 48);
        Label(Box(canvas, "Task", {60, 1300}, {960, 200}), "(3 × 4) + 36 ÷ 9", 90).SetBold(true);
        Label(Box(canvas, "Timer", {60, 1560}, {960, 80}), "5.0", 48);
        // 36 buttons with captions.
        for (int i = 0; i < 36; ++i) {
            // Six columns 160 apart and six rows 170 apart: i = 8 is column 2, row 1, at (380,
            // 370).
            SceneObject& cell = Box(canvas, "Cell" + std::to_string(i), {60.0f + static_cast<float>(i % 6) * 160.0f,
                                                                         200.0f + static_cast<float>(i / 6) * 170.0f},
                                    {150, 150});
            auto& image = cell.AddComponent<Engine::Image>();
            image.SetRounded(28);
            image.SetColor(Color::FromHex("#262B36"));
            cell.AddComponent<Engine::Button>();
            Label(Box(cell, "Text", {0, 0}, {150, 150}), std::to_string(i * 7), 56).SetBold(true);
        }
        // Decoration: dots and rounded bars.
        while (objects < 150) {
            // Taken before Box raises the count, so n runs from 78 to 149. The dots cycle through
            // ten x positions on one line (n = 78 gives 840) and lie on top of earlier ones.
            const int n = objects;
            auto& dot = Box(canvas, "Dot" + std::to_string(n), {40.0f + static_cast<float>(n % 10) * 100.0f, 1240},
                            {40, 40})
                            .AddComponent<Engine::Image>();
            dot.SetShape(n % 2 == 0 ? Engine::ImageShape::Circle : Engine::ImageShape::RoundedRectangle);
            dot.SetCornerRadius(12);
            dot.SetColor(Color::FromHex("#3D8BF2"));
        }
        runtime.RunFrame(1.0 / 60.0);
    }
};

// No input arrives and the benchmark changes nothing between frames, so this is the cost of a
// screen at rest.
void BM_UiFrameUpdate(benchmark::State& _state)
{
    UiScreen screen;
    for (auto _ : _state) {
        screen.runtime.RunFrame(1.0 / 60.0);
    }
    _state.counters["objects"] = screen.objects;
    _state.counters["texts"] = screen.texts;
}
BENCHMARK(BM_UiFrameUpdate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UiBuildDrawList(benchmark::State& _state)
{
    UiScreen screen;
    for (auto _ : _state) {
        benchmark::DoNotOptimize(Engine::BuildDrawList(screen.runtime.Scenes(), {1080, 1920}));
    }
}
BENCHMARK(BM_UiBuildDrawList)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The list is built once before the loop, which leaves collecting it out of the figure.
void BM_UiOffscreenDraw1080x1920(benchmark::State& _state)
{
    UiScreen screen;
    Engine::OffscreenRenderer renderer(1080, 1920, Numora::App::RequireAssets());
    const Engine::DrawList list = Engine::BuildDrawList(screen.runtime.Scenes(), {1080, 1920});
    renderer.Render(list); // fills the caches, as the first frame of a screen does
    for (auto _ : _state) {
        renderer.Render(list);
    }
    _state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_UiOffscreenDraw1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
