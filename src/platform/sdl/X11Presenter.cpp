#include "platform/sdl/X11Presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#ifdef XIANTU_X11_PRESENT
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#endif

namespace sdl {

#ifdef XIANTU_X11_PRESENT

namespace {

bool attachFailed = false;
int noteAttachFailure(Display*, XErrorEvent*) {
  attachFailed = true;
  return 0;
}

// The System V segment `address` lies in, mapped from `start` on (this process's map names it
// by its id); -1 when it lies in none.
int segmentHolding(const void* address, char*& start) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/SYSV") == std::string::npos) continue;
    std::istringstream fields(line);
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::string permissions, offset, device;
    long inode = -1;
    fields >> std::hex >> from >> dash >> to >> permissions >> offset >> device >> std::dec >>
        inode;
    if (!fields || at < from || at >= to) continue;
    start = reinterpret_cast<char*>(from);
    return static_cast<int>(inode);
  }
  return -1;
}

// The rectangle's pixels of the window's surface into the mirror, at the same place.
void copyToMirror(const SDL_Surface& surface, XImage* mirror, const SDL_Rect& rect) {
  const auto* from = static_cast<const char*>(surface.pixels) +
                     static_cast<std::ptrdiff_t>(rect.y) * surface.pitch + rect.x * 4;
  char* to =
      mirror->data + static_cast<std::ptrdiff_t>(rect.y) * mirror->bytes_per_line + rect.x * 4;
  for (int row = 0; row < rect.h; ++row) {
    std::memcpy(to, from, static_cast<std::size_t>(rect.w) * 4);
    from += surface.pitch;
    to += mirror->bytes_per_line;
  }
}

}  // namespace

// The window's pixels mirrored in memory shared with the server, each at its place in the
// window: a rectangle the server reads late holds the same place's newer pixels, which the
// next present sends again anyway.
struct X11Presenter::Connection {
  SDL_Window* window = nullptr;
  Display* display = nullptr;
  ::Window target = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;         // the window's surface itself, or a mirror as large
  bool mirrored = false;           // the memory is ours (a mirror), not SDL's
  const void* unshared = nullptr;  // pixels found in no shared memory, not looked up again
  bool resized = false;            // the window changed its size since the last put

  // Runs as SDL queues each event: a size change is seen before the renderer draws again.
  static int watch(void* connection, SDL_Event* event) {
    auto& self = *static_cast<Connection*>(connection);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
        event->window.windowID == SDL_GetWindowID(self.window)) {
      self.resized = true;
    }
    return 1;
  }

  ~Connection() { release(); }

  void release() {
    if (!image) return;
    XShmDetach(display, &segment);
    if (mirrored) shmdt(segment.shmaddr);
    forget();
  }

  // The server shown the window's surface where it stands: SDL's framebuffer keeps it in
  // memory it shares with the server, which is given it again under this connection's name.
  // Nothing is copied and no second window of pixels is held. False when the surface is not in
  // such memory.
  bool share(SDL_Surface* surface) {
    if (resized) {
      // SDL made its frame buffer anew, maybe where the old one lay: the server keeps the old
      // one alive for as long as it is attached here, and would show it.
      resized = false;
      if (!mirrored) release();
      unshared = nullptr;
    }
    if (image && !mirrored && image->data == surface->pixels && image->width == surface->w &&
        image->height == surface->h) {
      return true;
    }
    if (surface->pixels == unshared) return false;
    char* start = nullptr;
    const int id = segmentHolding(surface->pixels, start);
    if (id < 0 || start != surface->pixels) {
      unshared = surface->pixels;
      return false;
    }
    release();
    unshared = surface->pixels;  // until it is shared below
    image =
        XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment,
                        static_cast<unsigned>(surface->w), static_cast<unsigned>(surface->h));
    if (!image) return false;
    if (image->bytes_per_line != surface->pitch) return forget();
    segment.shmid = id;
    segment.shmaddr = image->data = start;
    segment.readOnly = True;
    if (!attach()) return forget();
    mirrored = false;
    unshared = nullptr;
    return true;
  }

  // The server attaches the segment; a server on another machine refuses the memory with an
  // error, not an answer: the only round trip, once a size.
  bool attach() {
    attachFailed = false;
    XSync(display, False);
    const auto previous = XSetErrorHandler(noteAttachFailure);
    const bool attached = XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    return attached && !attachFailed;
  }

  // A mirror of `width` x `height`; false when the server cannot share memory with us.
  bool mirror(int width, int height) {
    if (image && mirrored && image->width == width && image->height == height) return true;
    release();
    image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                            &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return false;
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) return forget();
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both sides let go of it
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) return forget();
    segment.readOnly = True;
    if (!attach()) {
      shmdt(segment.shmaddr);
      return forget();
    }
    mirrored = true;
    return true;
  }

  bool forget() {
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
    segment = {};
    return false;
  }
};

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* display = info.info.x11.display;
  if (!XShmQueryExtension(display)) return nullptr;
  auto connection = std::make_unique<Connection>();
  connection->window = window;
  connection->display = display;
  connection->target = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, connection->target, &attributes)) return nullptr;
  // Only the layout SDL's own X11 framebuffer uses: 32-bit pixels of a 24- or 32-bit visual.
  if (attributes.depth != 24 && attributes.depth != 32) return nullptr;
  connection->visual = attributes.visual;
  connection->depth = attributes.depth;
  connection->gc = XCreateGC(display, connection->target, 0, nullptr);
  if (!connection->gc) return nullptr;
  SDL_AddEventWatch(Connection::watch, connection.get());
  return std::unique_ptr<X11Presenter>(new X11Presenter(std::move(connection)));
}

X11Presenter::~X11Presenter() {
  SDL_DelEventWatch(Connection::watch, connection_.get());
  connection_->release();
  XFreeGC(connection_->display, connection_->gc);
}

bool X11Presenter::put(std::span<const SDL_Rect> rects) {
  Connection& c = *connection_;
  SDL_Surface* surface = SDL_GetWindowSurface(c.window);
  if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  const bool shared = c.share(surface);
  if (!shared && !c.mirror(surface->w, surface->h)) return false;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  for (const SDL_Rect& rect : rects) {
    SDL_Rect inside;
    if (!SDL_IntersectRect(&rect, &whole, &inside)) continue;
    if (!shared) copyToMirror(*surface, c.image, inside);
    XShmPutImage(c.display, c.target, c.gc, c.image, inside.x, inside.y, inside.x, inside.y,
                 static_cast<unsigned>(inside.w), static_cast<unsigned>(inside.h), False);
  }
  XFlush(c.display);
  return true;
}

#else

struct X11Presenter::Connection {};

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window*) {
  return nullptr;
}

X11Presenter::~X11Presenter() = default;

bool X11Presenter::put(std::span<const SDL_Rect>) {
  return false;
}

#endif

X11Presenter::X11Presenter(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

}  // namespace sdl
