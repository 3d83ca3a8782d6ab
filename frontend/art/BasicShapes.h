#pragma once
// The ball, the panel and button bodies and the particle dots. All are drawn in white and greys
// for the renderer to colour by multiplying.

class PaintCanvas;

void DrawBall(PaintCanvas& canvas);
void DrawSquare(PaintCanvas& canvas);
void DrawRounded(PaintCanvas& canvas);
void DrawCircle(PaintCanvas& canvas);
void DrawRing(PaintCanvas& canvas);
void DrawRoundedBorder(PaintCanvas& canvas);
void DrawEmber(PaintCanvas& canvas);
void DrawParticle(PaintCanvas& canvas);
