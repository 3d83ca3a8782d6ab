#pragma once
// The ball, the panel and button bodies and the particle dots. All are drawn in white and greys
// for the renderer to colour by multiplying.

class Canvas;

void DrawBall(Canvas& canvas);
void DrawSquare(Canvas& canvas);
void DrawRounded(Canvas& canvas);
void DrawCircle(Canvas& canvas);
void DrawRing(Canvas& canvas);
void DrawRoundedBorder(Canvas& canvas);
void DrawEmber(Canvas& canvas);
void DrawParticle(Canvas& canvas);
