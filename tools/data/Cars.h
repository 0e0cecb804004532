// The car pictures: the player's car, its brake-light glow, the traffic car and its wreck.
#pragma once

#include "tools/data/Encoders.h"

// Every car picture has this size; the glow and the wreck must match their cars exactly.
inline constexpr int kCarPictureWidth = 80;
inline constexpr int kCarPictureHeight = 148;

Bytes MakePlayerCar();
Bytes MakePlayerBrakeLights();
Bytes MakeTrafficCar();
Bytes MakeWreckedCar();
