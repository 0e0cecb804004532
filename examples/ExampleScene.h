// What the sprites example and the generator of its pictures agree on: the night-sky colour
// the sprites are painted on, and where the pictures and sounds live.
#pragma once

#include <cstdint>

namespace example {

// DrawSprite copies a sprite's whole rectangle, so the ball and the ship are painted on the
// same colour the program clears the screen with: over the sky their corners do not show.
inline constexpr std::uint8_t kSkyRed = 16, kSkyGreen = 24, kSkyBlue = 64;

// The folder beside the program that the build fills, and the BMP pictures in it.
inline constexpr const char* kDataFolder = "ExampleData";
inline constexpr const char* kBallFile = "Ball.bmp";   // 24-bit: a shaded red ball
inline constexpr const char* kShipFile = "Ship.bmp";   // 8-bit: a rocket pointing up
inline constexpr const char* kWallFile = "Wall.bmp";  // 8-bit: a tile of brick wall

// Made by make_example_media: pictures for quads, decoded by the PNG and JPEG decoders, and sounds.
inline constexpr const char* kCarFile = "Car.png";            // RGBA: a car with a soft edge
inline constexpr const char* kBackdropFile = "Backdrop.jpg";  // a road seen from above
inline constexpr const char* kMusicFile = "Music.ogg";        // a few seconds that loop
inline constexpr const char* kHornFile = "Horn.wav";          // played when Space is released
inline constexpr int kCarWidth = 32, kCarHeight = 64;
inline constexpr int kBackdropWidth = 512, kBackdropHeight = 256;

}  // namespace example
