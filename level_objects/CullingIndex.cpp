/*
 * Switches objects between near and far as the ball moves along x. Reset loads the objects and
 * sorts their indices; each Run then queues the items whose side may have changed and lets Visit
 * settle them. Items are known by their index in items_, which stays fixed until the next Reset:
 * those that leave are only marked gone, so the index lists remain valid.
 */
#include "level_objects/CullingIndex.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

void CullingIndex::Reset(const std::vector<SceneObject*>& found) {
    items_.clear();
    byX_.clear();
    movers_.clear();
    again_.clear();
    for (SceneObject* o : found) items_.push_back({o, o->Position().x});
    for (std::size_t i = 0; i < items_.size(); ++i) byX_.push_back(i);
    std::stable_sort(byX_.begin(), byX_.end(),
                     [this](std::size_t a, std::size_t b) { return items_[a].x < items_[b].x; });
    sortedX_.clear();
    for (std::size_t i : byX_) sortedX_.push_back(items_[i].x);
    all_ = true;
}

// Walks both lists in step. With items A, B, C and a search that found A, C, B is noted as
// leaving. A new or reordered object is never matched, so next stops short and the result is
// false, with no item marked gone; the caller then needs a Reset.
bool CullingIndex::Follow(const std::vector<SceneObject*>& found, std::vector<SceneObject*>& left) {
    leaving_.clear();
    std::size_t next = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].gone) continue;
        if (next < found.size() && found[next] == items_[i].object)
            ++next;
        else
            leaving_.push_back(i);
    }
    left.clear();
    if (next != found.size()) return false;
    for (std::size_t i : leaving_) {
        items_[i].gone = true;
        left.push_back(items_[i].object);
    }
    return true;
}

void CullingIndex::NoteMover(std::size_t item) {
    if (items_[item].mover) return;
    items_[item].mover = true;
    movers_.push_back(item);
}

CullingIndex::Want CullingIndex::Wanted(float x, float ballX) const {
    if (x == ballX) return Want::Keep;
    const float d = x > ballX ? x - ballX : ballX - x;
    return d > how_.distance ? Want::Far : Want::Near;
}

// The first sorted object not too far to the left, and the first one too far to the right: the
// distance test is monotonic in x, so the very same test finds them. The ball moves little in a
// frame, so each is looked for by stepping from where it was, and by halving past a few steps.
namespace {
// Returns how many leading values satisfy before, which must hold for a prefix of xs and fail for
// the rest. The starting guess is clamped, since a Reset may have shortened the list.
template <class Before>
std::size_t Edge(const std::vector<float>& xs, std::size_t from, Before before) {
    constexpr int kSteps = 8;
    std::size_t at = std::min(from, xs.size());
    for (int i = 0; i < kSteps; ++i) {
        if (at > 0 && !before(xs[at - 1]))
            --at;
        else if (at < xs.size() && before(xs[at]))
            ++at;
        else
            return at;
    }
    return static_cast<std::size_t>(std::partition_point(xs.begin(), xs.end(), before) -
                                    xs.begin());
}
}  // namespace

std::size_t CullingIndex::NearBegin(float ballX) const {
    return Edge(sortedX_, nearBegin_,
                [&](float x) { return x < ballX && ballX - x > how_.distance; });
}

std::size_t CullingIndex::NearEnd(float ballX) const {
    return Edge(sortedX_, nearEnd_,
                [&](float x) { return !(x > ballX && x - ballX > how_.distance); });
}

void CullingIndex::Add(std::size_t item) {
    // An item can be queued from several lists in one Run; the frame mark lets it in once.
    if (items_[item].seen == frame_ || items_[item].gone) return;
    items_[item].seen = frame_;
    visit_.push_back(item);
}

void CullingIndex::AddStatics(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
        if (!items_[byX_[k]].mover) Add(byX_[k]);
}

void CullingIndex::Visit(std::size_t i, float ballX) {
    Item& item = items_[i];
    if (item.mover) item.x = item.object->Position().x;
    const Want want = Wanted(item.x, ballX);
    if (want == Want::Keep) {
        again_.push_back(i);
        return;
    }
    const bool near = want == Want::Near;
    // A state of -1 equals neither near nor far, so an item not yet switched always gets past this
    // test.
    if (item.state == near && !item.everyFrame) return;
    how_.apply(*item.object, near);
    item.state = near;
    item.everyFrame = how_.keepsApplying && how_.keepsApplying(*item.object, near);
    if (item.everyFrame) again_.push_back(i);
}

void CullingIndex::Run(float ballX) {
    ++frame_;
    visit_.clear();
    const std::size_t begin = NearBegin(ballX), end = NearEnd(ballX);
    if (all_) {
        for (std::size_t i = 0; i < items_.size(); ++i) Add(i);
        all_ = false;
    } else {
        // Only items between an edge's old and new place can have changed side. If begin moves
        // from 3 to 5, sorted places 3 and 4 are queued; min and max cover movement either way.
        AddStatics(std::min(begin, nearBegin_), std::max(begin, nearBegin_));
        AddStatics(std::min(end, nearEnd_), std::max(end, nearEnd_));
        for (std::size_t i : movers_) Add(i);
        for (std::size_t i : again_) Add(i);
    }
    nearBegin_ = begin;
    nearEnd_ = end;
    // Cleared after its items are queued and before Visit refills it for the next Run.
    again_.clear();
    // Ascending index is the search order, which the queue lost by being filled from several
    // lists.
    std::sort(visit_.begin(), visit_.end());
    for (std::size_t i : visit_) Visit(i, ballX);
}
