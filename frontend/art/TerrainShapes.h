#pragma once
// What levels are built of: ground blocks, spikes, lava and the finish flag. Ground and lava
// repeat seamlessly when laid side by side.

class Canvas;

void DrawGround(Canvas& canvas);
void DrawSpike(Canvas& canvas);
void DrawLava(Canvas& canvas);
void DrawFlag(Canvas& canvas);
