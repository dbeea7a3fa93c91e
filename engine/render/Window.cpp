/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into input, flags and
 * events. Create works in a fixed order (subsystems, context attributes, window, context, version
 * check), and a failure undoes the steps before it; the destructor undoes them in reverse.
 * PumpEvents drains the queue, keeps window events for itself and passes the rest to Input. The
 * drawable size is asked of SDL each time instead of being cached, so it follows resizes and moves
 * between screens.
 */
#include "engine/render/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Image.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/GlContext.hpp"

namespace engine {
namespace {

// A missing icon is only a warning: the window opens without it.
void SetIcon(SDL_Window* window, const std::string& path) {
  Image icon;
  if (!Image::LoadPng(path, icon) || icon.IsEmpty()) {
    log::Warning("[Window::Create] No window icon: '{0}' is not a readable PNG", path);
    return;
  }
  // The surface borrows the icon's pixels, so `icon` must outlive it. The pitch is four bytes per
  // pixel: 128 for an image 32 wide.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Pixels().data(), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::Warning("[Window::Create] No window icon: {0}", SDL_GetError());
    return;
  }
  // SDL takes its own copy here, which is why the surface can be freed at once.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  log::Info("[Window::Create] Icon '{0}' ({1}x{2})", path, icon.Width(), icon.Height());
}

// One mask for starting and quitting, because SDL counts the users of each subsystem and the two
// must balance.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    log::Error("[Window::Create] SDL: {0}", SDL_GetError());
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context; set later they would have
  // no effect on either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.DepthBuffer ? 24 : 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(settings.Width, 64), std::max(settings.Height, 64), flags);
  if (!window) {
    log::Error("[Window::Create] Cannot open a window: {0}", SDL_GetError());
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    log::Error("[Window::Create] Cannot create an OpenGL 3.3 core context: {0}", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  // epoxy reports ten times the major version plus the minor, so 3.3 is 33. It needs a current
  // context, which SDL_GL_CreateContext has just provided.
  if (epoxy_gl_version() < 33) {
    log::Error("[Window::Create] OpenGL {0}.{1} is older than 3.3", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
    return nullptr;
  }
  if (!settings.IconPath.empty()) SetIcon(window, settings.IconPath);
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<Window> result(new Window());
  result->_window = window;
  result->_context = context;
  result->_fullscreen = settings.Fullscreen;
  gl::SetContextAlive(true);
  gl::KeepDriverLoaded();
  // The swap interval belongs to the current context, so this has to follow its creation.
  result->SetVSync(settings.VSync);
  log::Info("[Window::Create] OpenGL {0}", result->GlVersion());
  return result;
}

Window::~Window() {
  // Cleared first, so that GL objects destroyed after the window, such as a Texture, skip their
  // delete calls.
  gl::SetContextAlive(false);
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(Sdl(_window));
  SDL_QuitSubSystem(kSubsystems);
}

bool Window::PumpEvents(Input& input) {
  input.BeginFrame();
  input.SetScreenSize(DrawableWidth(), DrawableHeight());
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Nothing lowers this flag again: after one close request each later call returns false too.
    if (e.type == SDL_QUIT) _closeRequested = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The assignment inside the argument updates _focused before the handlers run, so
          // HasFocus already agrees with the event. The test drops repeated notifications.
          if (!_focused) FocusChanged.Raise(_focused = true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (_focused) FocusChanged.Raise(_focused = false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!_minimized) MinimizeChanged.Raise(_minimized = true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back straight to maximised, so both events end the minimised
        // state.
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (_minimized) MinimizeChanged.Raise(_minimized = false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Resized.Raise(DrawableWidth(), DrawableHeight());
          break;
        case SDL_WINDOWEVENT_CLOSE:
          _closeRequested = true;
          break;
        default:
          break;
      }
      continue;
    }
    input.HandleSdlEvent(e);
  }
  return !_closeRequested;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(Sdl(_window)); }

bool Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(Sdl(_window), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warning("[Window::SetFullscreen] {0}", SDL_GetError());
    return false;
  }
  _fullscreen = fullscreen;
  // SDL may also queue a size event for the same change, so handlers of Resized must accept
  // repeats.
  Resized.Raise(DrawableWidth(), DrawableHeight());
  return true;
}

bool Window::SetResolution(int width, int height) {
  // Refuses small sizes where Create raises them to 64; the current size stays.
  if (width < 64 || height < 64) {
    log::Warning("[Window::SetResolution] Refused {0}x{1}", width, height);
    return false;
  }
  SDL_SetWindowSize(Sdl(_window), width, height);
  Resized.Raise(DrawableWidth(), DrawableHeight());
  return true;
}

void Window::SetVSync(bool on) {
  // Adaptive first, plain vsync if the driver has no adaptive mode.
  if (on) {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  // Records what was asked for, not which mode the driver accepted.
  _vsync = on;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(Sdl(_window), title.c_str()); }

void Window::WindowSize(int& width, int& height) const { SDL_GetWindowSize(Sdl(_window), &width, &height); }

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Sdl(_window), &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Sdl(_window), &w, &h);
  return h;
}

std::string Window::GlRenderer() const {
  // glGetString gives null when it fails, and a std::string must not be built from null.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer ? renderer : "";
}

std::string Window::GlVersion() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

}  // namespace engine
