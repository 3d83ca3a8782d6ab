#pragma once
// A fading ribbon behind a moving object: the positions of the last `time` seconds.

#include <deque>

#include "common/Color.h"
#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class TrailRenderer : public Component {
  public:
    struct Point {
        Vec2 position;
        double time;
    };

    float time = 0.4f;   // seconds a point lives
    float width = 0.6f;  // world units at the head
    Color color{1, 1, 1, 0.7f};

    static void Describe(FieldTable<TrailRenderer>& t);
    bool Enabled() const { return enabled_; }
    // A trail switched off forgets its points, so it starts afresh when it comes back.
    void SetEnabled(bool e);
    const std::deque<Point>& Points() const { return points_; }

    void OnFrame() override;

  private:
    bool enabled_ = true;
    std::deque<Point> points_;
};
