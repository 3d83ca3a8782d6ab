#pragma once
// Button icons: white on transparent, for the renderer to colour. Each keeps a margin so it
// sits well inside a round or rounded button.

class PaintCanvas;

void DrawIconJump(PaintCanvas& canvas);
void DrawIconPause(PaintCanvas& canvas);
void DrawIconPlay(PaintCanvas& canvas);
void DrawIconRestart(PaintCanvas& canvas);
void DrawIconHome(PaintCanvas& canvas);
void DrawIconNext(PaintCanvas& canvas);
void DrawIconBack(PaintCanvas& canvas);
void DrawIconShop(PaintCanvas& canvas);
void DrawIconSettings(PaintCanvas& canvas);
void DrawIconLevels(PaintCanvas& canvas);
void DrawIconSoundOn(PaintCanvas& canvas);
void DrawIconSoundOff(PaintCanvas& canvas);
void DrawIconQuit(PaintCanvas& canvas);
