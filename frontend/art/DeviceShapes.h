#pragma once
// Level objects that act on the ball: the ghost, the black hole, jump pads, portals and the
// slow-motion gates, each in its own colours.

class PaintCanvas;

void DrawGhost(PaintCanvas& canvas);
void DrawBlackHole(PaintCanvas& canvas);
void DrawJumpPad(PaintCanvas& canvas);
void DrawPortal(PaintCanvas& canvas);
void DrawSlowMoStart(PaintCanvas& canvas);
void DrawSlowMoEnd(PaintCanvas& canvas);
