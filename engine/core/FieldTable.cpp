/*
 * Translates between the forms scene files use and live values: colours, references to objects and
 * components, and button handlers. The writers produce the same "id:Type" and "id:Type.Handler"
 * texts that the resolving functions split again. Input that does not fit throws a FieldError, to
 * which the loader adds the place. RemapComponent serves copying instead, moving a reference from
 * an original to its copy.
 */
#include "engine/core/FieldTable.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace field_detail {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Colours are "#RRGGBB", "#RRGGBBAA", or [r, g, b, a] as floats from 0 to 1.
Color ParseColor(const FieldValue& j) {
    if (j.IsText()) {
        const std::string& s = j.AsText();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            int ch[4] = {0, 0, 0, 255};
            bool ok = true;
            // Each round reads the two digits after position i. "#FF8000" gives 255, 128 and 0 for
            // i = 0, 2 and 4, then stops at 6, leaving alpha at 255; the nine-character form takes
            // one more round for alpha.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                // A bad digit makes this value meaningless, but ok is then false and the result is
                // never used.
                ch[i / 2] = hi * 16 + lo;
            }
            if (ok)
                return Rgba32(static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]),
                              static_cast<std::uint8_t>(ch[2]), static_cast<std::uint8_t>(ch[3]))
                    .ToColor();
        }
    } else if (j.IsList() && (j.Size() == 3 || j.Size() == 4)) {
        // A list of three numbers keeps the last 1, so the colour is opaque.
        float v[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.Size(); ++i) {
            if (!j[i].IsNumber())
                ok = false;
            else
                v[i] = j[i].AsFloat();
            if (ok && (v[i] < 0 || v[i] > 1)) ok = false;
        }
        if (ok) return {v[0], v[1], v[2], v[3]};
    }
    throw FieldError(
        "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1, got " +
        j.Describe());
}

// Matches by position: the component at index 2 of the original becomes the one at index 2 of the
// copy, so both objects must hold their components in the same order. A reference to an object
// that was not copied stays as it is.
Component* RemapComponent(Component* c, const ObjectRemap& remap) {
    if (!c) return c;
    SceneObject* to = remap(&c->Object());
    if (!to) return c;
    const auto& from = c->Object().Components();
    for (std::size_t i = 0; i < from.size() && i < to->Components().size(); ++i)
        if (from[i].get() == c) return to->Components()[i].get();
    return c;
}

void WriteObjectRef(const SceneObject* o, FieldWriter& w) {
    if (o)
        w.Text(o->FileId());
    else
        w.Null();
}

void WriteComponentRef(const Component* c, FieldWriter& w) {
    if (c)
        w.Text(c->Object().FileId() + ":" + c->TypeName());
    else
        w.Null();
}

void WriteBinding(const HandlerBinding& b, FieldWriter& w) {
    if (b)
        w.Text(b.target->Object().FileId() + ":" + b.target->TypeName() + "." + b.HandlerName());
    else
        w.Null();
}

void WriteColor(const Color& c, FieldWriter& w) {
    w.Numbers({c.r, c.g, c.b, c.a});
}

HandlerBinding ParseBinding(const FieldValue& j, LoadContext& ctx) {
    if (!j.IsText()) throw FieldError("expected \"Object:Component.Handler\", got " + j.Describe());
    const std::string& text = j.AsText();
    // Splits from the right, so the object's id may itself contain dots or colons.
    // "Menu:Button.Press" has its colon at 4 and its dot at 11, which gives the handler "Press"
    // and the type "Button".
    auto dot = text.rfind('.');
    auto colon = text.rfind(':', dot);
    if (dot == std::string::npos || colon == std::string::npos || colon > dot)
        throw FieldError("expected \"Object:Component.Handler\", got " + j.Describe());
    std::string handler = text.substr(dot + 1);
    std::string typeName = text.substr(colon + 1, dot - colon - 1);
    // Passes on everything before the dot, "Menu:Button" in that example, which ResolveComponent
    // splits at the colon itself.
    Component* target = ctx.ResolveComponent(
        text.substr(0, dot), [&](Component* c) { return c->TypeName() == typeName; },
        typeName.c_str());
    const HandlerEntry* entry = target->Type() ? target->Type()->FindHandler(handler) : nullptr;
    if (!entry) throw FieldError("component " + typeName + " has no handler '" + handler + "'");
    // The binding keeps a pointer into the type's handler list, so that list must not change once
    // bindings exist.
    return {target, entry};
}

PostProfile& EngineProfile(Engine& engine) {
    return engine.Profile();
}

std::string TypeLabel(Engine& engine, const std::type_info& type) {
    const ComponentType* t = engine.Registry().FindByType(type);
    // An unregistered type falls back to the compiler's own name for it, which is good enough for
    // a message.
    return t ? t->name : std::string(type.name());
}

}  // namespace field_detail

// Several objects may share an id as long as nothing refers to it; a reference to such an id is
// refused rather than settled by picking one.
SceneObject* LoadContext::ResolveObject(const std::string& id) const {
    auto it = ids.find(id);
    if (it == ids.end() || it->second.empty())
        throw FieldError("reference '" + id + "' names no object");
    if (it->second.size() > 1)
        throw FieldError("reference '" + id +
                         "' is ambiguous: " + std::to_string(it->second.size()) +
                         " objects have that id; give one an \"id\"");
    return it->second.front();
}

// Without a colon the whole text is the object's id, and the first component that satisfies fits
// is taken. With ":Type" the type's name must match as well. The wanted text only serves the error
// message.
Component* LoadContext::ResolveComponent(const std::string& ref,
                                         const std::function<bool(Component*)>& fits,
                                         const char* wanted) const {
    std::string objectId = ref, typeName;
    if (auto colon = ref.rfind(':'); colon != std::string::npos) {
        objectId = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    SceneObject* o = ResolveObject(objectId);
    for (auto& c : o->Components())
        if ((typeName.empty() || c->TypeName() == typeName) && fits(c.get())) return c.get();
    throw FieldError("object '" + objectId + "' has no component " +
                     (typeName.empty() ? std::string(wanted) : typeName) + " to refer to");
}

// An unset binding does nothing when invoked.
void HandlerBinding::Invoke() const {
    if (target && handler) handler->call(*target);
}

const std::string& HandlerBinding::HandlerName() const {
    static const std::string none;
    return handler ? handler->name : none;
}
