/*
 * Registers the drawing settings that sprite and mesh renderers inherit; tile is declared
 * non-negative and minScreenShare a fraction from 0 to 1.
 */
#include "engine/render/Renderer.h"

void Renderer::Describe(FieldTable<Renderer>& t) {
    t.Field("color", &Renderer::color);
    t.Field("shape", &Renderer::shape);
    t.Field("size", &Renderer::size);
    t.Field("offset", &Renderer::offset);
    t.Field("order", &Renderer::order);
    t.Field("tile", &Renderer::tile, Range::AtLeast(0));
    t.Field("enabled", &Renderer::enabled);
    t.Field("upright", &Renderer::upright);
    t.Field("minScreenShare", &Renderer::minScreenShare, Range::Between(0, 1));
}
