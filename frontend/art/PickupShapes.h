#pragma once
// Things the ball collects and the rating and lock badges, each in its own colours.

class Canvas;

void DrawCoin(Canvas& canvas);
void DrawPiggyCoin(Canvas& canvas);
void DrawPowerUpSpeed(Canvas& canvas);
void DrawPowerUpJump(Canvas& canvas);
void DrawPowerUpShield(Canvas& canvas);
void DrawStarFull(Canvas& canvas);
void DrawStarEmpty(Canvas& canvas);
void DrawLock(Canvas& canvas);
void DrawCoinIcon(Canvas& canvas);
