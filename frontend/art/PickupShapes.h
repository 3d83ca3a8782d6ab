#pragma once
// Things the ball collects and the rating and lock badges, each in its own colours.

class PaintCanvas;

void DrawCoin(PaintCanvas& canvas);
void DrawPiggyCoin(PaintCanvas& canvas);
void DrawPowerUpSpeed(PaintCanvas& canvas);
void DrawPowerUpJump(PaintCanvas& canvas);
void DrawPowerUpShield(PaintCanvas& canvas);
void DrawStarFull(PaintCanvas& canvas);
void DrawStarEmpty(PaintCanvas& canvas);
void DrawLock(PaintCanvas& canvas);
void DrawCoinIcon(PaintCanvas& canvas);
