#pragma once

#include <filesystem>
#include <string>

struct SDL_Renderer;

namespace sdl {

// Whether OpenGL draws on a GPU here. Asking in this process would leave Mesa's
// software rasteriser mapped, with its threads, for the whole game even when the
// answer is "draw in software"; so a child process asks, and the answer is remembered
// per video driver and display for the next launches.
class RendererProbe {
 public:
  enum class Answer { Unknown, Accelerated, Software };
  // The child's command-line argument; run() answers it.
  static constexpr const char* kArgument = "--probe-renderer";

  // `remembered`: the file the answers are kept in; `place`: the video driver and display.
  RendererProbe(std::filesystem::path remembered, std::string place);

  Answer remembered() const;
  void remember(Answer answer) const;
  // Starts this program as the child in the background; its answer is remembered when it
  // ends. False when it cannot be started.
  bool askInBackground() const;

  // In the child: opens a hidden window with the accelerated renderer and answers by exit
  // status (kExitAccelerated, kExitSoftware, anything else: no answer).
  static int run();
  static constexpr int kExitAccelerated = 10;
  static constexpr int kExitSoftware = 11;

  // True when the renderer is OpenGL drawn by the CPU (Mesa's llvmpipe without a GPU, or
  // under Xvfb): every frame would pass through a software GL and again through a window copy.
  static bool drawsOnTheCpu(SDL_Renderer* renderer);
  // $XDG_CACHE_HOME/xiantu/renderer (~/.cache/xiantu/renderer).
  static std::filesystem::path defaultFile();

 private:
  std::filesystem::path file_;
  std::string place_;
};

}  // namespace sdl
