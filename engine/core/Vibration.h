#pragma once
// A short vibration the game asks for (a burst, a launch, the flag); the back end plays it on
// the phone's vibrator or a gamepad's rumble where the player has them switched on.

struct Vibration {
    float strength = 0.5f;  // 0 to 1
    float seconds = 0.1f;
};
