// The song, in D major: three eight-bar sections (a verse, a soaring chorus, a bridge of
// call and answer) whose last bar turns on the dominant so the loop resolves into its start.
// The melody is written in a small notation: note and octave, then its length in sixteenths
// ("e5/2" is E5 for an eighth; "r/4" is a quarter rest); it is written in C and transposed.
#include "tools/data/Score.h"

#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/data/Noise.h"

namespace {

constexpr int kTranspose = 2;  // written in C, played in D

struct Chord {
  int root;  // MIDI note of the bass root, in the written key
  bool minor;
};

constexpr Chord C{36, false}, Dm{38, true}, Em{40, true}, F{41, false}, G{43, false}, Am{45, true};
constexpr std::array<Chord, kBars> kChords = {C,  G, Am, F,  C,  G, F,  G,   // verse
                                              Am, F, C,  G,  Am, F, Dm, G,   // chorus
                                              F,  G, Em, Am, Dm, G, C,  G};  // bridge

const char* const kMelody[] = {
    // Verse
    "e5/2 g5/2 c6/4 b5/2 g5/2 e5/2 g5/2", "d5/2 g5/2 b5/4 a5/2 g5/2 d5/4", "c5/2 e5/2 a5/4 g5/2 e5/2 c5/2 e5/2",
    "f5/6 e5/2 d5/2 c5/2 a4/4", "e5/2 g5/2 c6/4 d6/2 c6/2 b5/2 c6/2", "d6/4 b5/4 g5/4 b5/4",
    "a5/2 c6/2 a5/2 f5/2 g5/2 a5/2 f5/2 c5/2", "d5/4 g5/4 b5/4 d6/4",
    // Chorus
    "e6/6 d6/2 c6/4 a5/4", "c6/6 a5/2 f5/4 a5/4", "g5/6 e5/2 g5/4 c6/4", "b5/8 a5/4 g5/4", "e6/6 d6/2 c6/4 e6/4",
    "f6/6 e6/2 c6/4 a5/4", "d6/4 c6/2 a5/2 f5/4 a5/4", "g5/2 a5/2 b5/2 d6/2 g6/8",
    // Bridge
    "a5/2 a5/1 r/1 c6/2 a5/2 g5/2 f5/2 g5/2 a5/2", "b5/2 b5/1 r/1 d6/2 b5/2 a5/2 g5/2 a5/2 b5/2", "g5/4 e5/4 b5/4 g5/4",
    "c6/4 a5/4 e5/4 a5/4", "f5/2 a5/2 d6/2 a5/2 f6/4 e6/4", "d6/2 b5/2 g5/2 b5/2 d6/4 f6/4", "e6/6 d6/2 c6/4 g5/4",
    "b5/4 d6/2 c6/2 b5/2 a5/2 g5/4"};
static_assert(std::size(kMelody) == kBars);

int ParseNote(const std::string& name) {
  static constexpr int kOffsets[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  int letter = std::tolower(static_cast<unsigned char>(name.at(0))) - 'a';
  if (letter < 0 || letter > 6) throw std::invalid_argument("bad note " + name);
  size_t at = 1;
  int accidental = 0;
  if (name.at(at) == '#' || name.at(at) == 'b') {
    accidental = name.at(at) == '#' ? 1 : -1;
    ++at;
  }
  int octave = name.at(at) - '0';
  return 12 * (octave + 1) + kOffsets[letter] + accidental;
}

void AddMelody(std::vector<NoteEvent>& song) {
  for (int bar = 0; bar < kBars; ++bar) {
    std::istringstream tokens(kMelody[bar]);
    std::string token;
    int step = bar * kStepsPerBar;
    while (tokens >> token) {
      size_t slash = token.find('/');
      int length = std::stoi(token.substr(slash + 1));
      std::string name = token.substr(0, slash);
      if (name != "r") song.push_back({Instrument::Lead, step, length, ParseNote(name) + kTranspose, 1.0f});
      step += length;
    }
    if (step != (bar + 1) * kStepsPerBar)
      throw std::logic_error("melody bar " + std::to_string(bar + 1) + " is not 16 steps");
  }
}

// Driving eighths: root and octave bouncing, a fifth near the bar's end; the last bar of each
// section climbs back towards the next chord.
void AddBass(std::vector<NoteEvent>& song) {
  static constexpr int kBounce[8] = {0, 12, 0, 12, 0, 12, 7, 12};
  static constexpr int kClimb[8] = {0, 12, 0, 12, 0, 2, 4, 5};
  for (int bar = 0; bar < kBars; ++bar) {
    bool turnaround = bar % 8 == 7;
    for (int eighth = 0; eighth < 8; ++eighth) {
      int interval = turnaround ? kClimb[eighth] : kBounce[eighth];
      float accent = eighth % 2 == 0 ? 1.0f : 0.8f;
      song.push_back(
          {Instrument::Bass, bar * kStepsPerBar + eighth * 2, 2, kChords[bar].root + interval + kTranspose, accent});
    }
  }
}

std::array<int, 3> Triad(Chord chord) {
  // Voiced around middle C, close and smooth from chord to chord.
  int root = chord.root + 24;
  if (root > 64) root -= 12;
  return {root, root + (chord.minor ? 3 : 4), root + 7};
}

void AddPadAndArpeggio(std::vector<NoteEvent>& song) {
  for (int bar = 0; bar < kBars; ++bar) {
    std::array<int, 3> triad = Triad(kChords[bar]);
    for (int note : triad) song.push_back({Instrument::Pad, bar * kStepsPerBar, kStepsPerBar, note + kTranspose, 1.0f});
    // Sixteenth arpeggios sparkle over the chorus and the bridge.
    if (bar < 8) continue;
    const int pattern[4] = {triad[0] + 12, triad[1] + 12, triad[2] + 12, triad[1] + 12};
    for (int step = 0; step < kStepsPerBar; ++step) {
      float accent = step % 4 == 0 ? 1.0f : 0.7f;
      song.push_back({Instrument::Arp, bar * kStepsPerBar + step, 1, pattern[step % 4] + kTranspose, accent});
    }
  }
}

void AddDrums(std::vector<NoteEvent>& song) {
  auto hit = [&](Instrument instrument, int step, float velocity) {
    song.push_back({instrument, step, 1, 0, velocity});
  };
  for (int bar = 0; bar < kBars; ++bar) {
    int start = bar * kStepsPerBar;
    bool chorus = bar >= 8 && bar < 16;
    bool fill = bar % 8 == 7;
    if (bar % 8 == 0) hit(Instrument::Crash, start, 1.0f);
    // Four on the floor in the chorus; a rock beat elsewhere.
    static constexpr int kFourOnTheFloor[] = {0, 4, 8, 12}, kRockBeat[] = {0, 8, 10, -1};
    for (int step : chorus ? kFourOnTheFloor : kRockBeat)
      if (step >= 0) hit(Instrument::Kick, start + step, 1.0f);
    hit(Instrument::Snare, start + 4, 1.0f);
    if (fill) {
      // A roll of sixteenths growing louder into the next section.
      for (int step = 8; step < 16; ++step)
        hit(Instrument::Snare, start + step, 0.45f + 0.07f * static_cast<float>(step - 8));
    } else {
      hit(Instrument::Snare, start + 12, 1.0f);
    }
    for (int step = 0; step < kStepsPerBar; step += chorus ? 1 : 2) {
      if (fill && step >= 8) break;
      bool open = step == 14 && bar % 2 == 1;
      // Off-beats lean forward; a little random spread keeps the hats from sounding mechanical.
      float velocity =
          (step % 4 == 2 ? 1.0f : 0.65f) * (0.85f + 0.15f * HashUnit(static_cast<std::uint32_t>(start + step), 3, 9));
      hit(open ? Instrument::HatOpen : Instrument::HatClosed, start + step, velocity);
    }
  }
}

}  // namespace

std::vector<NoteEvent> ComposeSong() {
  std::vector<NoteEvent> song;
  AddMelody(song);
  AddBass(song);
  AddPadAndArpeggio(song);
  AddDrums(song);
  return song;
}
