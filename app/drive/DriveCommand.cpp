#include "app/drive/DriveCommand.h"

#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/UiCollector.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Numora::App {

int RunDrive(const AppOptions& _options, std::istream& _in, std::ostream& _out)
{
    GameHost host(_options);
    Engine::Runtime& runtime = host.Runtime();

    DriveSession session(runtime);
    // Frames draw nothing; the renderer is made (SDL started) only for the first screenshot.
    std::unique_ptr<Engine::OffscreenRenderer> renderer;
    session.SetScreenshotWriter([&](Engine::Runtime& _runtime, const std::filesystem::path& _file) {
        const Engine::Vector2 size = _runtime.GetApplication().ScreenSize();
        const int width = static_cast<int>(size.x);
        const int height = static_cast<int>(size.y);
        if (!renderer || renderer->Width() != width || renderer->Height() != height) {
            renderer = std::make_unique<Engine::OffscreenRenderer>(width, height, _options.assetsDir);
        }
        renderer->Render(Engine::BuildDrawList(_runtime.Scenes(), size));
        if (_file.has_parent_path()) {
            std::filesystem::create_directories(_file.parent_path());
        }
        renderer->SavePng(_file);
    });
    // The fonts only measure, so they need no renderer and no video driver.
    std::unique_ptr<Engine::SdlFonts> metrics;
    session.SetTextMetrics([&]() -> Engine::FontMetrics* {
        if (!metrics) {
            metrics = std::make_unique<Engine::SdlFonts>(nullptr);
        }
        return metrics.get();
    });
    std::string line;
    while (!session.IsFinished() && std::getline(_in, line)) {
        for (const std::string& answer : session.Handle(line)) {
            _out << answer << '\n';
        }
        _out.flush();
    }
    session.EndOfInput();
    return 0;
}

std::string DriveRequestsHelp()
{
    std::string text = "Requests (one JSON object a line, e.g. {\"cmd\":\"tap\",\"handler\":\"MainMenuUIC.OnQuizPressed\"};\n"
                       "every answer is one line {\"ok\":true,...} or {\"ok\":false,\"error\":\"...\"}; docs/drive.md):\n";
    for (const DriveSession::Request& request : DriveSession::Requests()) {
        std::string name = request.name;
        name.resize(std::max<std::size_t>(name.size() + 1, 16), ' ');
        text += "  " + name + request.summary + "\n";
    }
    return text;
}

} // namespace Numora::App
