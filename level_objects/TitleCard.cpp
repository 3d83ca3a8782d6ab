/*
 * Remembers the alphas the scene gave the label and shade, then scales both down over game time
 * until the label is hidden, which also ends the per-frame work.
 */
#include "level_objects/TitleCard.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void TitleCard::Describe(FieldTable<TitleCard>& t) {
    t.Field("Label", &TitleCard::Label);
    t.Field("Shade", &TitleCard::Shade).Optional();  // a card may stand on the sky alone
    t.Field("Seconds", &TitleCard::Seconds, Range::Positive());
    t.Field("HoldShare", &TitleCard::HoldShare, Range::Between(0, 1));
}

void TitleCard::OnStart() {
    alpha_ = Label->color.a;
    if (Shade) shadeAlpha_ = Shade->color.a;
    // A level without a name has no card.
    if (Label->text.empty()) Label->Object().Show(false);
}

void TitleCard::OnFrame() {
    if (!Label->Object().IsShown()) return;
    shown_ += Time().FrameSeconds();
    // With the defaults 1.5 and 0.4, fade is 0 at 0.6 s, 0.5 at 1.05 s and 1 at 1.5 s. Before 0.6
    // s it is negative, and the clamp below keeps the card whole.
    float fade = (shown_ / Seconds - HoldShare) / (1 - HoldShare);
    float left = 1 - std::clamp(fade, 0.0f, 1.0f);
    Label->color.a = alpha_ * left;
    if (Shade) Shade->color.a = shadeAlpha_ * left;
    if (shown_ >= Seconds) Label->Object().Show(false);
}
