// Keeping one game going through a long headless run: the runtime's libraries start once per
// process, so a run cannot start a second game; instead the player gets a full bar again.
#pragma once

// After a pass: when the pass ran the bar out and asked for the end, fills the bar and takes
// the request back, and says so. Only the bar is touched; the cars, the score and the speed go
// on as they were.
bool RefillEmptyBar();
