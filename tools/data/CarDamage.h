// What a crash does to a car's looks: soot and faded paint, a cracked windscreen, a rear window
// knocked out, and smoke rising off the crushed bonnet.
#pragma once

#include "tools/data/Canvas.h"
#include "tools/data/CarModel.h"

// How frosted the windscreen is at a point: a haze, with a spider's web of cracks round the hit.
float WindscreenCracks(const CarDesign& design, float x, float y);
// The rear window's frame with the glass gone: the dark inside and a few crumbs of glass.
Rgb ShatteredPane(const CarDesign& design, float x, float y);
// Paint darkened and dulled, with soot where it burned.
Rgb Scorched(const CarDesign& design, float x, float y, Rgb colour);
// Grey puffs over the bonnet, drawn on the finished picture.
void DrawSmoke(const CarDesign& design, Canvas& picture);
