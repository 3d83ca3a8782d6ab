#pragma once
class Engine;

// Opens the game's window and runs the frame loop until the player quits. Returns the exit status.
int RunWindowApp(Engine& engine, int width, int height);
