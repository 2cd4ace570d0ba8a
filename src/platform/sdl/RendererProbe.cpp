#include "platform/sdl/RendererProbe.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/engine/DebugLog.h"
#include "platform/engine/SafeFile.h"
#include "platform/sdl/UserFolders.h"

extern char** environ;

namespace sdl {

namespace {

const char* nameOf(RendererProbe::Answer answer) {
  switch (answer) {
    case RendererProbe::Answer::Accelerated:
      return "accelerated";
    case RendererProbe::Answer::Software:
      return "software";
    case RendererProbe::Answer::Unknown:
      break;
  }
  return "unknown";
}

}  // namespace

RendererProbe::RendererProbe(std::filesystem::path remembered, std::string place)
    : file_(std::move(remembered)), place_(std::move(place)) {}

std::filesystem::path RendererProbe::defaultFile() {
  return UserFolders::cache() / "renderer";
}

// One line a place: "<answer> <place>".
RendererProbe::Answer RendererProbe::remembered() const {
  // A file that cannot be opened makes the first getline fail, so the answer is Unknown.
  std::ifstream in(file_);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string answer, place;
    words >> answer;
    // The place is the whole rest of the line and may hold spaces: "software x11 :0" splits into
    // "software" and "x11 :0".
    std::getline(words >> std::ws, place);
    if (place != place_) continue;
    if (answer == nameOf(Answer::Accelerated)) return Answer::Accelerated;
    if (answer == nameOf(Answer::Software)) return Answer::Software;
  }
  return Answer::Unknown;
}

void RendererProbe::remember(Answer answer) const {
  std::vector<std::string> kept;
  {
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
      const auto space = line.find(' ');
      if (space != std::string::npos && line.substr(space + 1) != place_) kept.push_back(line);
    }
  }
  if (answer != Answer::Unknown) kept.push_back(std::string(nameOf(answer)) + " " + place_);
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  std::string text;
  for (const auto& line : kept)
    text += line + "\n";
  // Written aside and renamed, so a reader never sees half a file.
  std::string problem;
  if (!engine::SafeFile::writeWhole(file_, text, problem, ".new"))
    engine::log().warn("cannot remember the renderer: {}", problem);
}

bool RendererProbe::askInBackground() const {
  std::vector<char> self(4096);
  // readlink writes no terminating zero, so one byte is held back for it.
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (length <= 0) return false;
  self[static_cast<std::size_t>(length)] = '\0';
  std::string program(self.data());
  std::string argument(kArgument);
  // posix_spawn takes mutable strings and a null pointer as the end of the list.
  char* arguments[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) return false;
  // The game does not wait for it: the answer is for the next launch.
  std::thread([probe = *this, child] {
    int status = 0;
    // Waiting also reaps the child, so no zombie stays behind. A child ended by a signal has no
    // exit status and changes nothing in the file.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return;
    const int code = WEXITSTATUS(status);
    if (code == kExitAccelerated) probe.remember(Answer::Accelerated);
    if (code == kExitSoftware) probe.remember(Answer::Software);
  }).detach();
  return true;
}

int RendererProbe::run() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Matches neither answer code, so a child without a window leaves the question open.
  int answer = 1;
  if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN)) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
      answer = drawsOnTheCpu(renderer) ? kExitSoftware : kExitAccelerated;
      SDL_DestroyRenderer(renderer);
    } else {
      // A window without an accelerated renderer is an answer too, and is remembered as software.
      answer = kExitSoftware;
    }
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
  return answer;
}

bool RendererProbe::drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string name = info.name;
  if (name == "software") return true;
  // Searching backwards from position 0 tests the prefix, so "opengl" and "opengles2" both go on
  // to the driver check.
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  const std::string gl = reinterpret_cast<const char*>(text);
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (gl.find(software) != std::string::npos) return true;
  }
  return false;
}

}  // namespace sdl
