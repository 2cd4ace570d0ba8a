#include "platform/sdl/StartFailureBox.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <memory>

#include "platform/engine/StopSignals.h"
#include "platform/engine/Utf8Path.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/VideoStart.h"
#include "platform/text/FontLocator.h"

namespace sdl {

namespace {

constexpr int kWidth = 480, kMargin = 28, kButtonWidth = 120, kButtonHeight = 44;
constexpr SDL_Color kBackground{0x2a, 0x24, 0x3a, 0xff}, kText{0xfb, 0xf0, 0xd2, 0xff};
constexpr SDL_Color kButton{0x2f, 0x9e, 0x7a, 0xff};

struct Closer {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
template <class T>
using Owned = std::unique_ptr<T, Closer>;

Owned<SDL_Surface> rendered(TTF_Font* font, const char* text, int wrap) {
  return Owned<SDL_Surface>(TTF_RenderUTF8_Blended_Wrapped(font, text, kText, wrap));
}

void fill(SDL_Renderer* renderer, SDL_Color colour, const SDL_Rect& area) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
  SDL_RenderFillRect(renderer, &area);
}

void blit(SDL_Renderer* renderer, SDL_Surface* surface, int x, int y) {
  Owned<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer, surface));
  const SDL_Rect place{x, y, surface->w, surface->h};
  SDL_RenderCopy(renderer, texture.get(), nullptr, &place);
}

// Until the player taps 确定 or closes the window (Return and Escape do too), or a stop
// signal ends the game (the game's own handler only records it, so it is looked at
// between waits); drawn again whenever the window was covered.
void waitForClose(SDL_Window* window, const SDL_Rect& button, const std::function<void()>& draw) {
  constexpr int kSignalCheckMs = 100;
  const Uint32 id = SDL_GetWindowID(window);
  SDL_Event event;
  draw();
  while (!engine::StopSignals::requested()) {
    if (!SDL_WaitEventTimeout(&event, kSignalCheckMs)) continue;
    if (event.type == SDL_QUIT) return;
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
        event.window.event == SDL_WINDOWEVENT_EXPOSED)
      draw();
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
        event.window.event == SDL_WINDOWEVENT_CLOSE)
      return;
    if (event.type == SDL_KEYDOWN &&
        (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE ||
         event.key.keysym.sym == SDLK_KP_ENTER))
      return;
    const SDL_Point at{event.button.x, event.button.y};
    if (event.type == SDL_MOUSEBUTTONUP && SDL_PointInRect(&at, &button)) return;
  }
}

}  // namespace

bool StartFailureBox::show(const std::string& text, std::string& error) {
  // The dummy driver asks for no display at all (tests, measurements); SDL would still put
  // a box on the desktop's display and wait there for a click.
  if (const char* driver = SDL_getenv("SDL_VIDEODRIVER");
      driver && SDL_strcmp(driver, "dummy") == 0) {
    error = "the dummy video driver shows none";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = lastSdlError();
    return false;
  }
  // A box where nobody can see it would wait for a tap that never comes.
  if (const std::string unseen = VideoStart::unseenDriver(); !unseen.empty()) {
    error = "only the '" + unseen + "' video driver is available";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const auto face = text::FontLocator::systemChineseFace(error);
  const bool fonts = face && (TTF_WasInit() || TTF_Init() == 0);
  Owned<TTF_Font> font(fonts ? TTF_OpenFontIndex(engine::utf8(face->file).c_str(), 20, face->index)
                             : nullptr);
  Owned<SDL_Surface> message(font ? rendered(font.get(), text.c_str(), kWidth - 2 * kMargin)
                                  : nullptr);
  Owned<SDL_Surface> label(font ? rendered(font.get(), "确定", kButtonWidth) : nullptr);
  if (!message || !label) {
    // Without the game's face the system's box says it, in whatever its fonts can draw.
    const bool shown =
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "仙途", text.c_str(), nullptr) == 0;
    if (!shown) error = lastSdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shown;
  }
  const int height = kMargin + message->h + kMargin + kButtonHeight + kMargin;
  Owned<SDL_Window> window(SDL_CreateWindow("仙途", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            kWidth, height, SDL_WINDOW_ALWAYS_ON_TOP));
  Owned<SDL_Renderer> renderer(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE)
                                      : nullptr);
  if (!renderer) {
    error = lastSdlError();
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const SDL_Rect button{(kWidth - kButtonWidth) / 2, height - kMargin - kButtonHeight, kButtonWidth,
                        kButtonHeight};
  waitForClose(window.get(), button, [&] {
    fill(renderer.get(), kBackground, {0, 0, kWidth, height});
    blit(renderer.get(), message.get(), (kWidth - message->w) / 2, kMargin);
    fill(renderer.get(), kButton, button);
    blit(renderer.get(), label.get(), button.x + (button.w - label->w) / 2,
         button.y + (button.h - label->h) / 2);
    SDL_RenderPresent(renderer.get());
  });
  renderer.reset();
  window.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

}  // namespace sdl
