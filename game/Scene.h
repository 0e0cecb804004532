// Drawing one frame of the game: the scene as quads in one batch, with the bar rebuilt and the
// motion trail laid over the road, and then the panel's texts.
#pragma once

// The road, the cars, the player, the panel and the bar in one quad batch, then the trail's
// grab for the next frame.
void DrawScene();
// "Score: " and "Speed: " on the panel, with GDI over the finished quads.
void DrawPanelTexts();
