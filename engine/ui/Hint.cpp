/*
 * Runs a hint's countdown: showing it sets the time left and restores the label's opacity, and
 * frames take real time off until the label's object is hidden.
 */
#include "engine/ui/Hint.h"

#include <algorithm>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr float kFadeShare = 0.3f;  // of the time, at its end
}

void Hint::Describe(FieldTable<Hint>& t) {
    t.Field("Label", &Hint::Label);
    t.Field("Seconds", &Hint::Seconds, Range::Positive());
    t.Handler("Show", std::function<void(Hint&)>([](Hint& h) { h.Show(); }));
}

void Hint::OnStart() {
    alpha_ = Label->color.a;
    if (left_ <= 0) Label->Object().Show(false);
}

void Hint::OnFrame() {
    if (left_ <= 0) return;
    // Real time: hints also show on a paused screen.
    left_ -= Time().RealFrameSeconds();
    // With Seconds at 2 the fade fills the last 0.6: at 0.3 left the factor is 0.5, and above 0.6
    // the clamp holds it at 1.
    Label->color.a = alpha_ * std::clamp(left_ / (Seconds * kFadeShare), 0.0f, 1.0f);
    if (left_ <= 0) Label->Object().Show(false);
}

void Hint::Show() {
    left_ = Seconds;
    Label->color.a = alpha_;
    Label->Object().Show(true);
}

void Hint::Show(const std::string& text) {
    Label->text = text;
    Show();
}
