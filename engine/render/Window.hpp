#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (or newer) loaded
// through libepoxy. Pumps SDL's events into Input and reports focus and
// minimise changes for the app to pause on.
#include <memory>
#include <string>

#include "engine/core/Event.hpp"

namespace engine {

class Input;

struct WindowSettings {
  std::string Title = "Streetline";
  int Width = 1280;
  int Height = 720;
  bool Fullscreen = false;  // desktop-sized borderless fullscreen
  bool VSync = true;
  bool Resizable = true;
  // Off when the 3D view always draws into its own target: the UI needs none.
  bool DepthBuffer = true;
  std::string IconPath;  // a PNG for the title bar and the task switcher; none when empty
};

class Window {
 public:
  // Null (and the reason in the log) when SDL or the GL context fails.
  static std::unique_ptr<Window> Create(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Ends the input's last frame and feeds it this frame's events. False once
  // the player closed the window.
  bool PumpEvents(Input& input);
  void SwapBuffers();

  bool SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return _fullscreen; }
  // Windowed size in screen pixels.
  bool SetResolution(int width, int height);
  void SetVSync(bool on);
  bool VSync() const { return _vsync; }
  void SetTitle(const std::string& title);

  // The windowed size in screen pixels.
  void WindowSize(int& width, int& height) const;
  // The size GL draws into (may differ from the window size on high-DPI screens).
  int DrawableWidth() const;
  int DrawableHeight() const;
  bool HasFocus() const { return _focused; }
  bool IsMinimized() const { return _minimized; }
  bool CloseRequested() const { return _closeRequested; }
  // "4.5 (Core Profile) Mesa ..." and the like.
  std::string GlVersion() const;
  // The GL renderer's name alone ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string GlRenderer() const;

  Event<bool> FocusChanged;     // true: gained
  Event<bool> MinimizeChanged;  // true: minimised
  Event<int, int> Resized;      // drawable size

 private:
  Window() = default;

  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  bool _fullscreen = false;
  bool _vsync = true;
  bool _focused = true;
  bool _minimized = false;
  bool _closeRequested = false;
};

}  // namespace engine
