/*
 * Builds scene documents as JSON text and loads them into an engine that the fixture owns. A test
 * joins the ball's items with its own objects, wraps them with SceneJson and hands the result to
 * the constructor, which makes the engine first and then calls Load. Calling Load again keeps that
 * engine, so what belongs to it, such as the clock, carries over.
 */
#include "tests/level_objects/LevelObjectsScene.h"

std::string SceneJson(const std::string& objects, bool gravity) {
    // The list is pasted in unchecked, so stray commas end up in the document. With gravity on,
    // the key is left out and the engine's own value applies.
    return std::string("{") + (gravity ? "" : R"("gravity": [0, 0], )") + R"("objects": [)" +
           objects + "]}";
}

// The position is pasted in as JSON text, such as "[0, 1.5]". JumpSound and PadSound have sources
// of their own, so their plays can be counted apart from Sound, which the other effects share.
std::string LevelBallObjects(const std::string& position) {
    // The ball's tuning is the levels' own, so what rolls here rolls as in a level.
    return R"(
  {"name": "Ball", "position": )" +
           position + R"(, "components": [
    {"type": "RigidBody", "mass": 1.5, "gravityScale": 1.5, "linearDamping": 1.2, "angularDamping": 0.2},
    {"type": "CircleCollider", "radius": 0.4, "friction": 0.6},
    {"type": "SpriteRenderer", "shape": "ball"},
    {"type": "TrailRenderer"},
    {"type": "BallMovement", "rb": "Ball", "LevelCompleteAudio": "Sound", "JumpAudio": "JumpSound",
     "BallExplosionAudio": "Sound", "PowerUpAudio": "Sound", "TheCanvas": "LevelCanvas",
     "FinishFlagCoins": "FlagCoins", "PlayerDeath": "Death"},
    {"type": "BallCollidesWithCoin", "audioSource": "Sound", "CoinCount": "CoinLabel"},
    {"type": "JumpPad", "Ball": "Ball", "rb": "Ball", "JumpAudio": "PadSound"},
    {"type": "SlowMoRules"},
    {"type": "BackgroundChanger", "MainCamera": "Camera"}]},
  {"name": "Death", "components": [{"type": "PlayerDeath", "BallMovement": "Ball", "ClickAudio": "Sound",
    "Ball": "Ball", "Particles": "Burst", "RestartCanvas": "RestartCanvas", "TheCanvas": "LevelCanvas",
    "CoinCountForRestartCanvas": "RestartCanvas", "ContinueButton": "RestartCanvas"}]},
  {"name": "Burst", "active": false},
  {"name": "LevelCanvas"},
  {"name": "FlagCoins"},
  {"name": "CoinLabel", "components": [{"type": "TextLabel"}]},
  {"name": "RestartCanvas", "components": [{"type": "TextLabel"}, {"type": "Button"}]},
  {"name": "Camera", "position": [0, 2, -10], "components": [{"type": "Camera"}]},
  {"name": "Sound", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "JumpSound", "components": [{"type": "AudioSource", "clip": "jump"}]},
  {"name": "PadSound", "components": [{"type": "AudioSource", "clip": "jump"}]})";
}

LevelObjectsScene::LevelObjectsScene(const std::string& json) : engine_(MakeGameEngine()) {
    Load(json);
}

void LevelObjectsScene::Load(const std::string& json) {
    LoadText(*engine_, json);
}
