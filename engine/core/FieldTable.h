#pragma once
// Each component type declares its fields and button handlers once, in a static
// Describe(FieldTable<T>&). The scene loader reads fields through it, Spawn uses it to point
// the references of a copy at the copied objects, buttons find handlers in it by name, and the
// scene dump (and so the frame digest) writes every field through it.

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/Color.h"
#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldValue.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/HandlerBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/post/PostProfile.h"

class Engine;
class Scene;

// What a field's loader may look things up in. Errors are thrown as FieldError and the loader
// adds the file, object and field to the message.
struct LoadContext {
    Engine& engine;
    Scene& scene;
    const std::unordered_map<std::string, std::vector<SceneObject*>>& ids;
    SceneObject* ResolveObject(const std::string& id) const;
    Component* ResolveComponent(const std::string& ref, const std::function<bool(Component*)>& fits,
                                const char* wanted) const;
};

struct FieldError : std::runtime_error {
    explicit FieldError(const std::string& w) : std::runtime_error(w) {}
};

using ObjectRemap = std::function<SceneObject*(const SceneObject*)>;

// The allowed range of a number field; out of range is a load error.
struct Range {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;
    static Range Positive() { return {0.0, std::numeric_limits<double>::infinity(), true}; }
    static Range AtLeast(double m) { return {m, std::numeric_limits<double>::infinity(), false}; }
    static Range Between(double a, double b) { return {a, b, false}; }
    bool Contains(double v) const {
        return (minExclusive ? v > min : v >= min) && v <= max && !std::isnan(v);
    }
};

struct FieldEntry {
    std::string key;
    // Unset for a value the dump shows but no file sets (State).
    std::function<void(Component&, const FieldValue&, LoadContext&)> load;
    std::function<void(const Component&, FieldWriter&)> write;
    std::function<void(Component&, const ObjectRemap&)> remap;  // set for reference fields
    // Set for a reference to one thing: whether it was left unset. A scene that leaves it unset
    // is refused, unless the component copes with it (Optional).
    std::function<bool(const Component&)> unset;
    bool optional = false;
};

struct HandlerEntry {
    std::string name;
    std::function<void(Component&)> call;
};

namespace field_detail {

Color ParseColor(const FieldValue& j);
Component* RemapComponent(Component* c, const ObjectRemap& remap);
// A reference as a scene file writes it: the object's id, then ":Type" for a component.
void WriteObjectRef(const SceneObject* o, FieldWriter& w);
void WriteComponentRef(const Component* c, FieldWriter& w);
void WriteBinding(const HandlerBinding& b, FieldWriter& w);
void WriteColor(const Color& c, FieldWriter& w);
HandlerBinding ParseBinding(const FieldValue& j, LoadContext& ctx);
// A component type's registered name, for messages.
std::string TypeLabel(Engine& engine, const std::type_info& type);

template <class V>
struct Codec;

template <class V>
struct IsRef : std::false_type {};
template <class C>
struct IsRef<Ref<C>> : std::true_type {};

template <class V>
requires std::is_arithmetic_v<V>
struct Codec<V> {
    static constexpr bool kRefs = false;
    static void Load(V& v, const FieldValue& j, LoadContext&) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.IsBool()) throw FieldError("expected true or false, got " + j.Describe());
            v = j.AsBool();
        } else if constexpr (std::is_integral_v<V>) {
            if (!j.IsInteger()) throw FieldError("expected a whole number, got " + j.Describe());
            v = static_cast<V>(j.AsInteger());
        } else {
            if (!j.IsNumber()) throw FieldError("expected a number, got " + j.Describe());
            if constexpr (std::is_same_v<V, float>)
                v = j.AsFloat();
            else
                v = static_cast<V>(j.AsDouble());
        }
    }
    static void Write(const V& v, FieldWriter& w) {
        if constexpr (std::is_same_v<V, bool>)
            w.Bool(v);
        else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>)
            w.Integer(v);
        else if constexpr (std::is_integral_v<V>)
            w.Unsigned(v);
        else
            w.Number(v);
    }
};

template <>
struct Codec<std::string> {
    static constexpr bool kRefs = false;
    static void Load(std::string& v, const FieldValue& j, LoadContext&) {
        if (!j.IsText()) throw FieldError("expected a text, got " + j.Describe());
        v = j.AsText();
    }
    static void Write(const std::string& v, FieldWriter& w) { w.Text(v); }
};

template <>
struct Codec<Vec2> {
    static constexpr bool kRefs = false;
    static void Load(Vec2& v, const FieldValue& j, LoadContext&) {
        if (!j.IsList() || j.Size() != 2 || !j[0].IsNumber() || !j[1].IsNumber())
            throw FieldError("expected [x, y], got " + j.Describe());
        v = {j[0].AsFloat(), j[1].AsFloat()};
    }
    static void Write(const Vec2& v, FieldWriter& w) { w.Numbers({v.x, v.y}); }
};

template <>
struct Codec<Vec3> {
    static constexpr bool kRefs = false;
    static void Load(Vec3& v, const FieldValue& j, LoadContext&) {
        if (!j.IsList() || (j.Size() != 2 && j.Size() != 3))
            throw FieldError("expected [x, y, z], got " + j.Describe());
        for (std::size_t i = 0; i < j.Size(); ++i)
            if (!j[i].IsNumber()) throw FieldError("expected [x, y, z], got " + j.Describe());
        v = {j[0].AsFloat(), j[1].AsFloat(), j.Size() == 3 ? j[2].AsFloat() : 0.0f};
    }
    static void Write(const Vec3& v, FieldWriter& w) { w.Numbers({v.x, v.y, v.z}); }
};

template <>
struct Codec<Color> {
    static constexpr bool kRefs = false;
    static void Load(Color& v, const FieldValue& j, LoadContext&) { v = ParseColor(j); }
    static void Write(const Color& v, FieldWriter& w) { WriteColor(v, w); }
};

template <>
struct Codec<Rgba32> {
    static constexpr bool kRefs = false;
    static void Load(Rgba32& v, const FieldValue& j, LoadContext&) {
        v = Rgba32::FromColor(ParseColor(j));
    }
    static void Write(const Rgba32& v, FieldWriter& w) { WriteColor(v.ToColor(), w); }
};

template <>
struct Codec<HandlerBinding> {
    static constexpr bool kRefs = true;
    static void Load(HandlerBinding& v, const FieldValue& j, LoadContext& ctx) {
        v = ParseBinding(j, ctx);
    }
    static void Remap(HandlerBinding& v, const ObjectRemap& remap) {
        v.target = RemapComponent(v.target, remap);
    }
    static void Write(const HandlerBinding& v, FieldWriter& w) { WriteBinding(v, w); }
};

template <class C>
struct Codec<Ref<C>> {
    static constexpr bool kRefs = true;
    static void Load(Ref<C>& v, const FieldValue& j, LoadContext& ctx) {
        if (j.IsNull()) {
            v = nullptr;
            return;
        }
        if (!j.IsText()) throw FieldError("expected a reference text, got " + j.Describe());
        const std::string& id = j.AsText();
        if constexpr (std::is_same_v<C, SceneObject>) {
            v = ctx.ResolveObject(id);
        } else if constexpr (std::is_same_v<C, PostProfile>) {
            if (id != "PostProfile")
                throw FieldError("expected \"PostProfile\", got " + j.Describe());
            v = &ProfileOf(ctx);
        } else {
            static_assert(std::is_base_of_v<Component, C>,
                          "references are to objects or components");
            Component* c = ctx.ResolveComponent(
                id, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; },
                TypeLabel(ctx.engine, typeid(C)).c_str());
            v = dynamic_cast<C*>(c);
        }
    }
    static void Remap(Ref<C>& v, const ObjectRemap& remap) {
        if constexpr (std::is_same_v<C, SceneObject>) {
            if (SceneObject* to = remap(v.Ptr())) v = to;
        } else if constexpr (std::is_base_of_v<Component, C>) {
            v = dynamic_cast<C*>(RemapComponent(v.Ptr(), remap));
        }
    }
    static void Write(const Ref<C>& v, FieldWriter& w) {
        if constexpr (std::is_same_v<C, SceneObject>) {
            WriteObjectRef(v.Ptr(), w);
        } else if constexpr (std::is_same_v<C, PostProfile>) {
            if (v)
                w.Text("PostProfile");
            else
                w.Null();
        } else {
            WriteComponentRef(v.Ptr(), w);
        }
    }
    static PostProfile& ProfileOf(LoadContext& ctx);
};

template <class V>
struct Codec<std::vector<V>> {
    static constexpr bool kRefs = Codec<V>::kRefs;
    static void Load(std::vector<V>& v, const FieldValue& j, LoadContext& ctx) {
        v.clear();
        if (!j.IsList()) throw FieldError("expected a list, got " + j.Describe());
        for (std::size_t i = 0; i < j.Size(); ++i) {
            v.emplace_back();
            Codec<V>::Load(v.back(), j[i], ctx);
        }
    }
    static void Remap(std::vector<V>& v, const ObjectRemap& remap) {
        if constexpr (Codec<V>::kRefs)
            for (auto& e : v) Codec<V>::Remap(e, remap);
    }
    static void Write(const std::vector<V>& v, FieldWriter& w) {
        w.BeginList();
        for (const V& e : v) Codec<V>::Write(e, w);
        w.EndList();
    }
};

PostProfile& EngineProfile(Engine& engine);

template <class C>
PostProfile& Codec<Ref<C>>::ProfileOf(LoadContext& ctx) {
    return EngineProfile(ctx.engine);
}

}  // namespace field_detail

template <class T>
class FieldTable {
  public:
    FieldTable(std::vector<FieldEntry>& fields, std::vector<HandlerEntry>& handlers)
        : fields_(fields), handlers_(handlers) {}

    template <class V>
    FieldTable& Field(std::string key, V T::*member, Range range = {}) {
        return Access<V>(
            std::move(key), [member](T& t) -> V& { return t.*member; }, range);
    }

    // A field reached through a function, for fields kept in a table (one entry per item).
    template <class V, class F>
    FieldTable& Access(std::string key, F access, Range range = {}) {
        using Codec = field_detail::Codec<V>;
        FieldEntry e;
        e.key = key;
        e.load = [access, range](Component& c, const FieldValue& j, LoadContext& ctx) {
            V& v = access(static_cast<T&>(c));
            Codec::Load(v, j, ctx);
            if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
                if (!range.Contains(static_cast<double>(v)))
                    throw FieldError("value " + j.Describe() + " is out of range");
            } else {
                (void)range;  // only numbers have a range
            }
        };
        e.write = [access](const Component& c, FieldWriter& w) {
            Codec::Write(access(static_cast<T&>(const_cast<Component&>(c))), w);
        };
        if constexpr (Codec::kRefs)
            e.remap = [access](Component& c, const ObjectRemap& remap) {
                Codec::Remap(access(static_cast<T&>(c)), remap);
            };
        if constexpr (field_detail::IsRef<V>::value)
            e.unset = [access](const Component& c) {
                return !access(static_cast<T&>(const_cast<Component&>(c)));
            };
        fields_.push_back(std::move(e));
        return *this;
    }

    // The field declared last may be left unset: the component works without it.
    FieldTable& Optional() {
        fields_.back().optional = true;
        return *this;
    }

    // A field that takes one of a few names.
    template <class E>
    FieldTable& Enum(std::string key, E T::*member, std::vector<std::pair<std::string, E>> names) {
        FieldEntry e;
        e.key = std::move(key);
        e.load = [member, names](Component& c, const FieldValue& j, LoadContext&) {
            std::string all;
            for (auto& [n, v] : names) {
                if (j.IsText() && j.AsText() == n) {
                    static_cast<T&>(c).*member = v;
                    return;
                }
                all += (all.empty() ? "\"" : ", \"") + n + "\"";
            }
            throw FieldError("expected one of " + all + ", got " + j.Describe());
        };
        e.write = [member, names](const Component& c, FieldWriter& w) {
            const E value = static_cast<const T&>(c).*member;
            for (auto& [n, v] : names)
                if (v == value) return w.Text(n);
            w.Integer(static_cast<std::int64_t>(value));
        };
        fields_.push_back(std::move(e));
        return *this;
    }

    // A value the scene dump shows that no file sets (a body's speed, the particles alive).
    template <class F>
    FieldTable& State(std::string key, F get) {
        using V = std::decay_t<decltype(get(std::declval<const T&>()))>;
        FieldEntry e;
        e.key = std::move(key);
        e.write = [get](const Component& c, FieldWriter& w) {
            field_detail::Codec<V>::Write(get(static_cast<const T&>(c)), w);
        };
        fields_.push_back(std::move(e));
        return *this;
    }

    // A button handler: a public member function without arguments.
    FieldTable& Handler(std::string name, void (T::*fn)()) {
        handlers_.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // A handler written once for many items: the table entry binds the item.
    FieldTable& Handler(std::string name, std::function<void(T&)> fn) {
        handlers_.push_back(
            {std::move(name), [fn = std::move(fn)](Component& c) { fn(static_cast<T&>(c)); }});
        return *this;
    }

    // The fields and handlers of a base class.
    template <class Base>
    FieldTable& Inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        FieldTable<Base> base(fields_, handlers_);
        Base::Describe(base);
        return *this;
    }

  private:
    std::vector<FieldEntry>& fields_;
    std::vector<HandlerEntry>& handlers_;
};
