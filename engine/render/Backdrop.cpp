/*
 * Registers the scenery and ground art names, without limits.
 */
#include "engine/render/Backdrop.h"

void Backdrop::Describe(FieldTable<Backdrop>& t) {
    t.Field("scenery", &Backdrop::scenery);
    t.Field("groundArt", &Backdrop::groundArt);
}
