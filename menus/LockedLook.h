#pragma once
// Makes a button look locked while it cannot be pressed: shows a lock and hides the button's own
// content (a level's number, say). Level select only sets whether a level can be pressed; this
// keeps the look in step with that in every frame.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiElements.h"

class LockedLook : public Component {
  public:
    Ref<Button> button;
    Ref<SceneObject> lockIcon;  // shown while locked
    Ref<SceneObject> content;   // shown while open

    static void Describe(FieldTable<LockedLook>& t) {
        t.Field("button", &LockedLook::button);
        t.Field("lockIcon", &LockedLook::lockIcon);
        t.Field("content", &LockedLook::content);
    }
    void OnStart() override { Show(); }
    void OnFrame() override { Show(); }

  private:
    void Show() {
        lockIcon->Show(!button->interactable);
        content->Show(button->interactable);
    }
};
