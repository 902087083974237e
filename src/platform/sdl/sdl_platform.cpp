#include "platform/sdl/sdl_platform.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/draw_collector.h"
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace kf {
namespace {

/// SDL, SDL_image and SDL_ttf, stopped in the reverse order they were started.
struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() {
    if (ttf) TTF_Quit();
    if (image) IMG_Quit();
    if (sdl) SDL_Quit();
    // SDL keeps this thread's error text until the thread ends, which the main thread never does.
    SDL_TLSCleanup();
  }
  bool sdl = false;
  bool image = false;
  bool ttf = false;
};

/// Whether the environment names a display (or a video driver) to open a window on.
bool DisplayNamed() {
#ifdef __linux__
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
#else
  return true;
#endif
}

class SdlScreen final : public Screen {
 public:
  explicit SdlScreen(const SdlWindow& window) : window_(window) {}
  Vec2 SizePixels() const override { return window_.OutputPixels(); }
  void SetSleepAllowed(bool allowed) override { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  int TargetFrameRate() const override { return targetFrameRate_; }

 private:
  const SdlWindow& window_;
  int targetFrameRate_ = 60;
};

class SdlUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Info(Concat("Cannot open ", url, ": ", SDL_GetError()));
  }
};

}  // namespace

struct SdlPlatform::Parts {
  SdlSession session;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<SdlInput> input;
  bool pointerInput = true;
  PlatformServices services;
  DrawList drawList;
};

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const SdlPlatformOptions& options, std::string& error) {
  auto parts = std::make_unique<Parts>();
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Else the software renderer shows its frames through a hidden GL renderer, loading a GL
    // driver that an offscreen frame never needs.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  // The first click on a window that is not focused is a tap like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The mouse stays a mouse: a click must not also arrive as a touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (!options.offscreen && !DisplayNamed()) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = Concat("no display: ", SDL_GetError());
    return nullptr;
  }
  parts->session.sdl = true;
  // With no display SDL quietly picks a driver that draws nowhere; a window nobody sees is no window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.offscreen && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    error = "no display: SDL found no screen to open a window on";
    return nullptr;
  }
  parts->session.image = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (TTF_Init() != 0) {
    error = Concat("cannot start the font engine: ", TTF_GetError());
    return nullptr;
  }
  parts->session.ttf = true;

  parts->window = SdlWindow::Open({options.title, options.windowSize, options.offscreen, options.vsync}, error);
  if (!parts->window) return nullptr;
  const Assets assets(options.assetRoots);
  parts->renderer = std::make_unique<SdlRenderer>(parts->window->Renderer(), assets);
  parts->input = std::make_unique<SdlInput>(*parts->window, *options.events);
  parts->pointerInput = options.pointerInput;

  PlatformServices& services = parts->services;
  services.network = std::make_unique<NullNetwork>();
  services.vibrator = std::make_unique<NullVibrator>();
  services.urlOpener = std::make_unique<SdlUrlOpener>();
  services.screen = std::make_unique<SdlScreen>(*parts->window);
  if (options.sound) {
    std::string soundError;
    services.audio = SdlAudio::Open(assets, soundError);
    if (!services.audio) Log::Info(Concat("Playing silently: ", soundError));
  }
  if (!services.audio) services.audio = std::make_unique<NullAudio>(options.assetRoots);
  return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(parts)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

SdlPlatform::~SdlPlatform() = default;

PlatformServices& SdlPlatform::Services() { return parts_->services; }

bool SdlPlatform::PumpEvents(World& world) {
  // Without pointer input the mouse still moves in the window; its events go to a router no
  // frame reads.
  std::optional<InputRouter> ignored;
  InputRouter& router = parts_->pointerInput ? world.Input() : ignored.emplace(world);
  parts_->input->Poll(router, parts_->window->Fit(world.SceneRoot().Transform().Size()));
  return !parts_->input->QuitRequested();
}

void SdlPlatform::Render(World& world) {
  parts_->drawList.Clear();
  CollectDrawList(world, parts_->drawList);
  parts_->renderer->Draw(parts_->drawList, parts_->window->Fit(world.SceneRoot().Transform().Size()));
}

void SdlPlatform::Present() { parts_->window->Present(); }

bool SdlPlatform::SavePng(const std::filesystem::path& file, std::string* error) {
  SdlPtr<SDL_Surface> pixels = parts_->window->ReadPixels();
  std::string reason = pixels ? "" : Concat("the frame cannot be read back: ", SDL_GetError());
  if (pixels && IMG_SavePNG(pixels.get(), file.string().c_str()) != 0) reason = IMG_GetError();
  if (!reason.empty()) {
    Log::Error(Concat("Cannot write ", file.string(), ": ", reason));
    if (error) *error = reason;
    return false;
  }
  return true;
}

Vec2 SdlPlatform::OutputPixels() const { return parts_->window->OutputPixels(); }
Vec2 SdlPlatform::WindowPoints() const { return parts_->window->WindowPoints(); }
void SdlPlatform::SetWindowSize(Vec2 points) { parts_->window->SetSize(points); }
bool SdlPlatform::IsVsynced() const { return parts_->window->IsVsynced(); }

}  // namespace kf
