/*
 * Binds the four pages and the four page-turning handlers, which all go through Flip.
 */
#include "menus/ShopControl.h"

void ShopControl::Describe(FieldTable<ShopControl>& t) {
    t.Field("ShopCanvas", &ShopControl::ShopCanvas);
    t.Field("ShopCanvas2", &ShopControl::ShopCanvas2);
    t.Field("LevelsCanvas", &ShopControl::LevelsCanvas);
    t.Field("LevelsCanvas2", &ShopControl::LevelsCanvas2);
    t.Field("SelectAudio", &ShopControl::SelectAudio);
    t.Handler("Nextpage", &ShopControl::Nextpage);
    t.Handler("Previouspage", &ShopControl::Previouspage);
    t.Handler("levelNextpage", &ShopControl::levelNextpage);
    t.Handler("levelPreviouspage", &ShopControl::levelPreviouspage);
}

// Sets both pages whatever their state was, so flipping twice the same way changes nothing more
// but sounds again.
void ShopControl::Flip(SceneObject& from, SceneObject& to) {
    from.Show(false);
    to.Show(true);
    SelectAudio->Play();
}
