#pragma once
// What levels are built of: ground blocks, spikes, lava and the finish flag. Ground and lava
// repeat seamlessly when laid side by side.

class PaintCanvas;

void DrawGround(PaintCanvas& canvas);
void DrawGroundStone(PaintCanvas& canvas);
void DrawGroundSnow(PaintCanvas& canvas);
void DrawGroundRock(PaintCanvas& canvas);
void DrawBlock(PaintCanvas& canvas);
void DrawSpike(PaintCanvas& canvas);
void DrawLava(PaintCanvas& canvas);
void DrawFlag(PaintCanvas& canvas);
void DrawCloud(PaintCanvas& canvas);
