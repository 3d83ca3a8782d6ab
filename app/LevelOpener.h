#pragma once
// Opens a level the way a player does: the game starts at the boot scene, Home shows the main
// menu, the level select button opens the level pages, and the level's button loads it. Replays,
// the solver and the playtest tools all open levels this way, so what they prove is what a player
// gets. The game clock runs from the start of the app, so how long the menus stay open decides
// where the ghosts are when the level starts.

#include <string>

class Engine;
class KeyValueStore;

// The fewest frames from the app's start to a level's first frame: the boot frame, the level
// select press, the page turns the level needs, and the level's button.
long ShortestOpening(int level);

// Makes the store one of a player who is past the first-run screen and has reached `level`.
void PrepareStoreFor(KeyValueStore& store, int level);

// Plays a fresh engine (nothing loaded yet, no frame run) from the boot scene through the menus
// and presses the level's button so that the level's first frame is frame `openedAfter` of the
// run (at least the shortest opening). On success the level is the active scene and no frame of
// it has run; otherwise `error` says what went wrong.
bool OpenLevelFromHome(Engine& engine, int level, long openedAfter, std::string& error);
