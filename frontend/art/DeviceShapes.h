#pragma once
// Level objects that act on the ball: the ghost, the black hole, jump pads, portals and the
// slow-motion gates, each in its own colours.

class Canvas;

void DrawGhost(Canvas& canvas);
void DrawBlackHole(Canvas& canvas);
void DrawJumpPad(Canvas& canvas);
void DrawPortal(Canvas& canvas);
void DrawSlowMoStart(Canvas& canvas);
void DrawSlowMoEnd(Canvas& canvas);
