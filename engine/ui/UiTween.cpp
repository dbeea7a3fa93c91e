/*
 * Turns a duration, an easing curve and a callback into a coroutine run by a host component. The
 * typed helpers all reach Run, which starts Animate; Animate passes elapsed time through Evaluate
 * and hands the eased progress to the callback. The helpers read the starting value at the call,
 * not on the first step, and hold their target through a Ref, skipping a step when it yields null.
 */
#include "engine/ui/UiTween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
namespace {

// Parameters are taken by value so the coroutine frame owns them across suspensions. With loops at
// 0 nothing is applied, yet onComplete still runs; with negative loops it is never reached.
Routine Animate(TweenOptions options, std::function<void(float)> apply) {
  const float duration = std::max(options.duration, 0.0f);
  for (int loop = 0; options.loops < 0 || loop < options.loops; ++loop) {
    const bool backwards = options.yoyo && loop % 2 == 1;
    float elapsed = 0;
    for (;;) {
      // The cap makes a loop end exactly at 1: with duration 0.3 and elapsed 0.32, t is 1. A zero
      // duration jumps there without dividing by zero.
      const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
      const float eased = UiTween::Evaluate(options.ease, t);
      // A backwards loop mirrors the eased value, not the time, so eased 0.75 is applied as 0.25.
      apply(backwards ? 1 - eased : eased);
      if (t >= 1) break;
      co_await NextFrame{};
      elapsed += options.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    }
    if (options.loops < 0 && duration <= 0) co_await NextFrame{};  // an endless zero-length tween must not spin
  }
  if (options.onComplete) options.onComplete();
}

}  // namespace

float UiTween::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    // The bare formula gives about 0.001 at t = 0, so the start is pinned to 0; OutExpo pins its
    // end likewise.
    case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    // Overshoots before settling: t = 0.5 gives about 1.09, so callbacks must accept progress
    // above 1.
    case Ease::OutBack: {
      const float c = 1.70158f, u = t - 1;
      return 1 + (c + 1) * u * u * u + c * u * u;
    }
  }
  return t;
}

RoutineHandle UiTween::Run(Component& host, TweenOptions options, std::function<void(float)> apply) {
  return host.StartRoutine(Animate(std::move(options), std::move(apply)));
}

RoutineHandle UiTween::Value(Component& host, float from, float to, TweenOptions options,
                             std::function<void(float)> apply) {
  return Run(host, std::move(options), [from, to, apply = std::move(apply)](float t) { apply(from + (to - from) * t); });
}

RoutineHandle UiTween::Fade(Graphic& graphic, float toAlpha, TweenOptions options) {
  const float from = graphic.Alpha();
  Ref<Graphic> target = &graphic;
  return Value(graphic, from, toAlpha, std::move(options), [target](float a) {
    if (Graphic* g = target.Get()) g->SetAlpha(a);
  });
}

RoutineHandle UiTween::Fade(UiCanvasGroup& group, float toAlpha, TweenOptions options) {
  Ref<UiCanvasGroup> target = &group;
  return Value(group, group.Alpha(), toAlpha, std::move(options), [target](float a) {
    if (UiCanvasGroup* g = target.Get()) g->SetAlpha(a);
  });
}

RoutineHandle UiTween::Colorize(Graphic& graphic, Color to, TweenOptions options) {
  const Color from = graphic.GetColor();
  Ref<Graphic> target = &graphic;
  return Run(graphic, std::move(options), [target, from, to](float t) {
    if (Graphic* g = target.Get()) g->SetColor(Color::Lerp(from, to, t));
  });
}

RoutineHandle UiTween::Move(RectTransform& rect, glm::vec2 to, TweenOptions options) {
  const glm::vec2 from = rect.AnchoredPosition();
  Ref<RectTransform> target = &rect;
  return Run(rect, std::move(options), [target, from, to](float t) {
    if (RectTransform* r = target.Get()) r->SetAnchoredPosition(from + (to - from) * t);
  });
}

RoutineHandle UiTween::Scale(Component& host, Transform& target, glm::vec3 to, TweenOptions options) {
  const glm::vec3 from = target.LocalScale();
  // The host may outlive the scaled object, hence a Ref to the object, with its transform fetched
  // on each step.
  Ref<GameObject> object = target.GetGameObject();
  return Run(host, std::move(options), [object, from, to](float t) {
    if (GameObject* o = object.Get()) o->GetTransform().SetLocalScale(from + (to - from) * t);
  });
}

}  // namespace engine
