#!/usr/bin/env python3
"""Checks of the game's screen in screenshots, against the pictures in its Data folder.

The expected colours are read from the data files themselves (decoded by ImageMagick), so the
checks follow whatever the data generator paints. Every check samples pixels and allows for the
motion trail, which lays up to 30/255 of the previous frame over the road, and for small
decoding differences between ImageMagick and the game.

  game_screen.py scene SHOT DATA [CENTRE_X CENTRE_Y]  road, traffic, the player's car centred
                                                      there (300 640 at the start), panel, bar, texts
  game_screen.py player SHOT DATA                     the centre x of the player's car on its row
  game_screen.py panel-same SHOT SHOT                 the panel outside the texts is unchanged
  game_screen.py letterbox SHOT DATA                  a 4:3 picture centred between black bars
Exits 1 with a message when a check fails, 2 when it cannot run.
"""
import subprocess
import sys

SCREEN_W, SCREEN_H = 1024, 768
ROAD_W, ROAD_H = 824, 768
PANEL_X = 824
BAR_X, BAR_Y, BAR_W, BAR_H = 845, 70, 160, 10
TEXT_X = 845
TEXT_ROWS = (160, 180)          # tops of the score and speed lines
TEXT_BOX = (845, 156, 1024, 200)  # where either line may put glyphs: left, top, right, bottom
TRAFFIC_BODY = (221, 187, 34)   # the other car's paint, the most common colour of Cars/1.png


class Picture:
    """An image's pixels as rows of bytes, with 3 (RGB) or 4 (RGBA) channels."""

    def __init__(self, path, alpha=False, operations=()):
        pam = subprocess.run(["convert", path, *operations, "-alpha", "on" if alpha else "off", "-depth", "8", "pam:-"],
                             check=True, capture_output=True, timeout=30).stdout
        header, _, pixels = pam.partition(b"ENDHDR\n")
        fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
        self.width, self.height = int(fields[b"WIDTH"]), int(fields[b"HEIGHT"])
        self.channels = int(fields[b"DEPTH"])
        self.pixels = pixels

    def at(self, x, y):
        i = (y * self.width + x) * self.channels
        return tuple(self.pixels[i:i + self.channels])


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a[:3], b[:3]))


def share_near(pairs, tolerance):
    """The share of (found, expected) colour pairs that match within the tolerance."""
    pairs = list(pairs)
    return sum(near(a, b, tolerance) for a, b in pairs) / max(len(pairs), 1)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def expect(share, least, what):
    print(f"{what}: {share:.0%} of the sampled pixels match")
    if share < least:
        fail(f"{what}: only {share:.0%} of the sampled pixels match, at least {least:.0%} expected")


def player_pixels(data):
    """The opaque pixels of the player's car as (x, y, colour), and its half sizes."""
    car = Picture(f"{data}/Cars/Player.png", alpha=True)
    opaque = [(x, y, car.at(x, y)) for y in range(car.height) for x in range(car.width) if car.at(x, y)[3] == 255]
    return opaque, car.width // 2, car.height // 2


def player_share(shot, opaque, left, top, step=1):
    return share_near(((shot.at(left + x, top + y), colour) for x, y, colour in opaque[::step]
                       if 0 <= left + x < SCREEN_W and 0 <= top + y < SCREEN_H), 24)


def find_player_x(shot, data):
    """The centre x at which the player's car best matches the row it starts on, and the share."""
    opaque, half_w, half_h = player_pixels(data)
    top = 640 - half_h
    step = max(len(opaque) // 150, 1)
    best = max(range(-half_w, ROAD_W - half_w), key=lambda left: player_share(shot, opaque, left, top, step))
    return best + half_w, player_share(shot, opaque, best, top)


def road_share(shot, road):
    """The share of sampled road pixels that match the road picture at the best scroll offset."""
    samples = [(x, y) for y in range(4, ROAD_H, 12) for x in range(6, ROAD_W, 23)]
    found = [shot.at(x, y) for x, y in samples]

    def share(offset, every):
        return share_near(((found[i], road.at(x, (y - offset) % ROAD_H)) for i, (x, y) in
                           enumerate(samples) if i % every == 0), 28)

    coarse = sorted(range(ROAD_H), key=lambda offset: share(offset, 17), reverse=True)[:8]
    return max(share(offset, 1) for offset in coarse)


def traffic_pixels(shot):
    return sum(near(shot.at(x, y), TRAFFIC_BODY, 24) for y in range(0, ROAD_H, 2) for x in range(0, ROAD_W, 2))


def panel_samples(skip_texts=True):
    for y in range(2, SCREEN_H - 2, 3):
        for x in range(PANEL_X + 2, SCREEN_W - 2, 3):
            in_bar = BAR_X <= x < BAR_X + BAR_W and BAR_Y <= y < BAR_Y + BAR_H
            in_texts = TEXT_BOX[0] <= x < TEXT_BOX[2] and TEXT_BOX[1] <= y < TEXT_BOX[3]
            if not in_bar and not (skip_texts and in_texts):
                yield x, y


def glyph_pixels(shot, panel, top):
    """Pixels of a text line that are dark on the screen where the panel picture is light."""
    return sum(max(shot.at(x, y)) < 80 and max(panel.at(x - PANEL_X, y)) > 120
               for y in range(top, top + 17) for x in range(TEXT_X, SCREEN_W))


def check_scene(shot_path, data, centre_x=300, centre_y=640):
    shot = Picture(shot_path)
    if (shot.width, shot.height) != (SCREEN_W, SCREEN_H):
        fail(f"the screenshot is {shot.width} x {shot.height}")
    expect(road_share(shot, Picture(f"{data}/Sprites/Road.jpg")), 0.8, "road")
    opaque, half_w, half_h = player_pixels(data)
    expect(player_share(shot, opaque, centre_x - half_w, centre_y - half_h), 0.9, "player's car")
    cars = traffic_pixels(shot)
    print(f"traffic: {cars} sampled pixels of the other cars' paint")
    if cars < 200:
        fail(f"no traffic on the road: {cars} sampled pixels of the other cars' paint")
    panel = Picture(f"{data}/GUI/Panel.jpg")
    expect(share_near(((shot.at(x, y), panel.at(x - PANEL_X, y)) for x, y in panel_samples()), 10), 0.98, "panel")
    # A hit takes 16 pixels off the bar's right end: its left half stays for five hits.
    bar = Picture(f"{data}/GUI/PB.png")
    expect(share_near(((shot.at(BAR_X + x, BAR_Y + y), bar.at(x, y)) for y in range(BAR_H) for x in range(BAR_W // 2)),
                      12), 0.95, "bar")
    for top, label in zip(TEXT_ROWS, ("score", "speed")):
        glyphs = glyph_pixels(shot, panel, top)
        print(f"{label} text: {glyphs} dark pixels")
        if glyphs < 20:
            fail(f"no {label} text at ({TEXT_X}, {top}): {glyphs} dark pixels")


def check_panel_same(first_path, second_path):
    first, second = Picture(first_path), Picture(second_path)
    expect(share_near(((first.at(x, y), second.at(x, y)) for x, y in panel_samples()), 2), 0.99,
           "panel unchanged")


def check_letterbox(shot_path, data):
    shot = Picture(shot_path)
    # The 4:3 picture scaled to the screen's height and centred: 1440 x 1080 at x 240 on 1920 x 1080.
    height = shot.height
    width = height * SCREEN_W // SCREEN_H
    left = (shot.width - width) // 2
    print(f"screen {shot.width} x {shot.height}: picture expected at x {left} to {left + width - 1}")
    # The bars are pure black; every column of the picture has something lit.
    row_bytes = shot.width * 3
    lit = [max(max(shot.pixels[x * 3 + c::row_bytes]) for c in range(3)) > 0 for x in range(shot.width)]
    if not any(lit):
        fail("the screen is black")
    first, last = lit.index(True), len(lit) - 1 - lit[::-1].index(True)
    print(f"lit columns from x {first} to {last}, every other column black")
    if abs(first - left) > 1 or abs(last - (left + width - 1)) > 1:
        fail(f"the picture spans x {first} to {last}, expected {left} to {left + width - 1} between black bars")
    # Scaled back to the game's own size, the picture shows the scene, a little blurred.
    scene = Picture(shot_path, operations=("-crop", f"{width}x{height}+{left}+0", "+repage",
                                           "-resize", f"{SCREEN_W}x{SCREEN_H}!"))
    expect(road_share(scene, Picture(f"{data}/Sprites/Road.jpg")), 0.7, "scaled road")
    opaque, half_w, half_h = player_pixels(data)
    expect(player_share(scene, opaque, 300 - half_w, 640 - half_h), 0.7, "scaled player's car")
    panel = Picture(f"{data}/GUI/Panel.jpg")
    expect(share_near(((scene.at(x, y), panel.at(x - PANEL_X, y)) for x, y in panel_samples()), 28), 0.9,
           "scaled panel")


def main(argv):
    if len(argv) >= 3 and argv[0] == "scene":
        centre = [int(v) for v in argv[3:5]] or [300, 640]
        check_scene(argv[1], argv[2], *centre)
    elif len(argv) == 3 and argv[0] == "player":
        x, share = find_player_x(Picture(argv[1]), argv[2])
        if share < 0.9:
            fail(f"the player's car is not on its row: at best {share:.0%} of its pixels match, at x {x}")
        print(x)
    elif len(argv) == 3 and argv[0] == "panel-same":
        check_panel_same(argv[1], argv[2])
    elif len(argv) == 3 and argv[0] == "letterbox":
        check_letterbox(argv[1], argv[2])
    else:
        print(__doc__)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
