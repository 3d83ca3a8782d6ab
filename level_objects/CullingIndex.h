#pragma once
// The objects of one culling rule, kept so that a frame costs what changes, not what the level
// holds: objects that never moved are sorted by x, and only those that the near window's edges
// passed since the last frame are switched. Objects that moved once are looked at every frame
// from then on. Switching happens in the order the tag search finds the objects, as it would if
// every object were looked at, so the physics world sees the same calls in the same order.

#include <cstdint>
#include <vector>

class SceneObject;

class CullingIndex {
  public:
    // What near and far mean for one object. `keepsApplying`, when set, says whether an object
    // in that state must be switched again in every frame, not only when it crosses.
    struct Switch {
        float distance;  // culled when strictly farther in x
        void (*apply)(SceneObject& object, bool near);
        bool (*keepsApplying)(SceneObject& object, bool near);
    };

    explicit CullingIndex(Switch how) : how_(how) {}

    // The objects as the tag search found them; every one is switched in the next Run.
    void Reset(const std::vector<SceneObject*>& found);
    // Whether the search found the objects of the last Reset in the same order, less some that
    // left the tag's search (a coin taken): those are let go and listed in `left`; the others
    // keep their state, so no object is switched again for another's leaving.
    bool Follow(const std::vector<SceneObject*>& found, std::vector<SceneObject*>& left);
    std::size_t Size() const { return items_.size(); }
    SceneObject& At(std::size_t item) const { return *items_[item].object; }
    // The object at this place of the search moved: it is looked at in every frame from now on.
    void NoteMover(std::size_t item);
    void Run(float ballX);

  private:
    struct Item {
        SceneObject* object;
        float x;
        signed char state = -1;  // -1 not switched yet, 0 far, 1 near
        bool mover = false;
        bool everyFrame = false;
        bool gone = false;  // left the search since the last Reset
        std::uint32_t seen = 0;
    };

    // Near, far, or neither (level with the ball: the object keeps its state).
    enum class Want { Far, Near, Keep };
    Want Wanted(float x, float ballX) const;
    void AddStatics(std::size_t from, std::size_t to);
    void Add(std::size_t item);
    void Visit(std::size_t item, float ballX);
    std::size_t NearBegin(float ballX) const;
    std::size_t NearEnd(float ballX) const;

    Switch how_;
    std::vector<Item> items_;       // in the tag search's order
    std::vector<std::size_t> byX_;  // every item by its x at the search (movers are skipped)
    std::vector<float> sortedX_;    // those x, which stay sorted while movers' x change
    std::vector<std::size_t> movers_;
    std::vector<std::size_t>
        again_;  // looked at again next frame (level with the ball, or kept applying)
    std::vector<std::size_t> visit_;
    std::vector<std::size_t> leaving_;         // while following a search
    std::size_t nearBegin_ = 0, nearEnd_ = 0;  // byX_ range near the ball at the last Run
    bool all_ = true;
    std::uint32_t frame_ = 0;
};
