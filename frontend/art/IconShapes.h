#pragma once
// Button icons: white on transparent, for the renderer to colour. Each keeps a margin so it
// sits well inside a round or rounded button.

class Canvas;

void DrawIconJump(Canvas& canvas);
void DrawIconPause(Canvas& canvas);
void DrawIconPlay(Canvas& canvas);
void DrawIconRestart(Canvas& canvas);
void DrawIconHome(Canvas& canvas);
void DrawIconNext(Canvas& canvas);
void DrawIconBack(Canvas& canvas);
void DrawIconShop(Canvas& canvas);
void DrawIconSettings(Canvas& canvas);
void DrawIconLevels(Canvas& canvas);
void DrawIconSoundOn(Canvas& canvas);
void DrawIconSoundOff(Canvas& canvas);
void DrawIconQuit(Canvas& canvas);
