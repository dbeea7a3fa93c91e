// Renders real windows with GL on the offscreen driver and looks at the pixels.
// STREETLINE_UI_SCREENSHOTS=<dir> also writes the frames as PNG files.
#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiFontCache.hpp"
#include "engine/ui/UiGlRenderer.hpp"
#include "engine/ui/UiText.hpp"
#include "game/localization/LocalizationController.hpp"
#include "game/screens/dialogs/DoubleRewardWindow.hpp"
#include "game/screens/dialogs/PauseParameters.hpp"
#include "game/screens/dialogs/RewardWindow.hpp"
#include "game/screens/options/OptionsWindow.hpp"
#include "game/ui/GlobalMessage.hpp"
#include "game/ui/ModalWindow.hpp"
#include "game/ui/WindowsController.hpp"
#include "tests/support/NeedsMachine.hpp"
#include "tests/support/UiTestScene.hpp"

namespace {

struct Rgb {
  int r, g, b;
};

class UiScreenshotTest : public testing_support::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    UseGameContent();
    // One window and context for the whole run: Mesa's driver leaks a little each time it is unloaded.
    static SDL_Window* sharedWindow = nullptr;
    static SDL_GLContext sharedContext = nullptr;
    static bool tried = false;
    if (!tried) {
      tried = true;
      if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        sharedWindow = SDL_CreateWindow("ui", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (sharedWindow) sharedContext = SDL_GL_CreateContext(sharedWindow);
      }
    }
    window = sharedWindow;
    context = sharedContext;
    STREETLINE_NEEDS(context, std::string("a GL context (") + SDL_GetError() + ")");
    SDL_GL_MakeCurrent(window, context);
  }
  void TearDown() override {
    renderer.reset();
    UiTestScene::TearDown();
  }

  // Draws a stand-in 3D frame (a dusk gradient) and the UI over it at this size.
  void Render(int width, int height, const std::string& name) {
    w = width, h = height;
    SDL_SetWindowSize(window, width, height);
    engine::UiSystem::Get().SetScreen(width, height);
    if (!renderer) renderer = std::make_unique<engine::UiGlRenderer>();
    ASSERT_TRUE(renderer->Ready());
    GLuint fbo = 0, color = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glEnable(GL_SCISSOR_TEST);
    for (int band = 0; band < 16; ++band) {
      const float t = band / 15.0f;
      glScissor(0, band * height / 16, width, height / 16 + 1);
      glClearColor(0.10f + 0.22f * t, 0.12f + 0.12f * t, 0.2f + 0.1f * t, 1);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    engine::UiDrawList list;
    auto& ui = engine::UiSystem::Get();
    ui.BuildDrawList(list);
    renderer->Draw(list, ui.Sprites(), ui.Fonts(), width, height);
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
    if (const char* dir = std::getenv("STREETLINE_UI_SCREENSHOTS")) {
      const std::string path = std::string(dir) + "/" + name + ".png";
      // GL rows start at the bottom.
      stbi_flip_vertically_on_write(1);
      stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
    }
  }
  // Top-left pixel coordinates.
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Pixels in a box that are near white (text).
  int BrightIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = At(x, y);
        n += c.r > 200 && c.g > 200 && c.b > 200;
      }
    return n;
  }

  int DarkIn(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r < 60;
    return n;
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<engine::UiGlRenderer> renderer;
  std::vector<std::uint8_t> pixels;
  int w = 0, h = 0;
};

TEST_F(UiScreenshotTest, LobbyWithDialogAndToastDrawsTextAndButtons) {
  // A fresh profile owns the default car, so the lobby offers Play.
  UseFreshProfile();
  auto& scene = engine::Runtime::Get().ActiveScene();
  ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", scene), nullptr);
  auto* windows = game::WindowsController::Instance();
  ASSERT_NE(windows, nullptr);
  windows->Show(game::WindowType::Lobby);
  Frame();
  Render(1280, 720, "lobby_1280x720");
  // The play button, lower right, is the accent orange; the title, upper left, has white letters.
  const Rgb play = At(1280 - 60, 720 - 60);
  EXPECT_GT(play.r, 200);
  EXPECT_GT(play.r - play.b, 150);
  EXPECT_GT(BrightIn(40, 10, 300, 75), 300);
  EXPECT_GT(DarkIn(1060, 615, 1140, 645), 100);  // "PLAY" is written dark on the orange

  Render(1920, 1080, "lobby_1920x1080");
  EXPECT_GT(At(1920 - 90, 1080 - 90).r, 200);

  game::ModalParameters dialog;
  dialog.MessageText = "Leave the race and return to the lobby?";
  dialog.PositiveText = "LEAVE";
  dialog.NegativeText = "STAY";
  windows->Show(game::WindowType::Modal, dialog);
  game::GlobalMessage::Instance()->ShowForced("Daily reward: <sprite name=\"T_Cash\" color=#00FFBF> 500 collected");
  Frames(1.0);
  Render(1280, 720, "modal_and_toast_1280x720");
  // The dimmed lobby behind the dialog is darker than before; the dialog's message is bright text.
  EXPECT_LT(At(1280 - 60, 720 - 60).r, 140);
  EXPECT_GT(BrightIn(300, 230, 980, 380), 400);
  // The toast has come down below the top bar with its text, leaving the logo and the bar clear.
  EXPECT_GT(BrightIn(330, 110, 950, 165), 200);
  EXPECT_EQ(BrightIn(330, 0, 850, 84), 0);
}

// A long Arabic message wraps over lines (their order is checked in the text layout's tests).
TEST_F(UiScreenshotTest, WrappedArabicDialogDrawsItsLines) {
  auto& scene = engine::Runtime::Get().ActiveScene();
  ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", scene), nullptr);
  game::LocalizationController::Language().SetValue("Arabic");
  game::ModalParameters dialog;
  dialog.MessageText = game::LocalizationController::Get("ui.versionNotSupported");
  dialog.PositiveText = game::LocalizationController::Get("ui.update");
  dialog.NegativeActive = false;
  game::WindowsController::Instance()->Show(game::WindowType::Modal, dialog);
  Frames(1.0);
  Render(1280, 720, "modal_arabic_wrapped_1280x720");
  engine::UiText* message = nullptr;
  for (auto* text : scene.FindObjectsOfType<engine::UiText>())
    if (text->Text() == dialog.MessageText) message = text;
  ASSERT_NE(message, nullptr);
  EXPECT_GE(message->Layout().lineCount, 2) << message->Text();
  EXPECT_GT(BrightIn(300, 200, 980, 420), 400);
}

TEST_F(UiScreenshotTest, PauseWindowOverTheGame) {
  auto& scene = engine::Runtime::Get().ActiveScene();
  ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", scene), nullptr);
  game::WindowsController::Instance()->Show(game::WindowType::Pause, game::PauseParameters{});
  Frames(0.1);
  Render(1280, 720, "pause_1280x720");
  // The title over the buttons; the first one is the orange way back to the drive, the last one quits,
  // and every button has its white icon on the left.
  EXPECT_GT(BrightIn(560, 160, 720, 205), 300);
  const Rgb resume = At(760, 285);
  EXPECT_GT(resume.r, 200);
  EXPECT_LT(resume.b, 100);
  for (int y : {337, 402, 467, 532}) EXPECT_GT(BrightIn(436, y - 14, 468, y + 14), 60) << y;
  EXPECT_GT(BrightIn(600, 520, 680, 545), 100);
}

TEST_F(UiScreenshotTest, DoubleRewardOfferAndRewardList) {
  auto& scene = engine::Runtime::Get().ActiveScene();
  ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", scene), nullptr);
  auto* windows = game::WindowsController::Instance();
  const game::CommonReward cash{game::ItemType::Currency, 1, 500};
  windows->Show(game::WindowType::DoubleReward, game::DoubleRewardParameters(cash, nullptr, nullptr));
  Frames(0.1);
  Render(1280, 720, "double_reward_1280x720");
  // The amount is written large in the middle; the orange yes button sits lower right.
  EXPECT_GT(BrightIn(480, 300, 800, 400), 400);
  EXPECT_GT(At(800, 505).r, 200);
  windows->Back();

  windows->Show(game::WindowType::Reward, game::RewardParameters({cash, {game::ItemType::Currency, 2, 3}}));
  Frames(0.1);
  Render(1280, 720, "reward_list_1280x720");
  // Two cards side by side around the middle, each with its count in orange, above the orange continue.
  auto orangeIn = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).r > 200 && At(x, y).b < 100;
    return n;
  };
  EXPECT_GT(orangeIn(490, 370, 630, 415), 150);
  EXPECT_GT(orangeIn(650, 370, 790, 415), 50);
  EXPECT_GT(At(520, 490).r, 200);
}

}  // namespace

TEST_F(UiScreenshotTest, OptionsTabsEachDrawTheirControls) {
  UseFreshProfile();
  auto& scene = engine::Runtime::Get().ActiveScene();
  ASSERT_NE(engine::Resources::Instantiate("windows/WindowsRoot", scene), nullptr);
  auto* windows = game::WindowsController::Instance();
  const std::pair<game::OptionsTabType, const char*> tabs[] = {{game::OptionsTabType::Game, "options_game"},
                                                               {game::OptionsTabType::Graphics, "options_graphics"},
                                                               {game::OptionsTabType::Sounds, "options_sounds"},
                                                               {game::OptionsTabType::Language, "options_language"}};
  int previous = -1;
  for (const auto& [tab, name] : tabs) {
    windows->Show(game::WindowType::Options, game::OptionsParameters(tab));
    Frames(0.1);
    Render(1280, 720, std::string(name) + "_1280x720");
    // Every tab writes its rows in the panel's body, and no two tabs look alike there.
    const int bright = BrightIn(120, 200, 1160, 600);
    EXPECT_GT(bright, 500) << name;
    EXPECT_NE(bright, previous) << name;
    previous = bright;
    windows->Back();
  }
}
