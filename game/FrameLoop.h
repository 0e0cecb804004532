// The frame loop: one pass per displayed frame until the game is over.
#pragma once

// Runs passes until quitRequested is 1.
void PlayGame();
// One pass: present the last frame; while the display is active, read the input, advance the
// model and the traffic and draw the frame; then test for the release of Escape.
void RunGamePass();

// What PlayGame runs for each pass: RunGamePass. A tool that scripts or watches the game puts
// a function here that does its own work around a call of RunGamePass.
extern void (*gamePassRunner)();
