// Loading the game's pictures and music, with the start values set between the loads.
#include "game/Loading.h"

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/MotionTrail.h"
#include "game/Traffic.h"
#include "runtime/display/Quads.h"
#include "runtime/display/Sprites.h"
#include "runtime/sound/OggDecoder.h"
#include "runtime/sound/Sound.h"

namespace {

void LoadPlayerPictures() {
  Game.playerPicture = LoadCatalogueEntry("Data\\Cars\\Player.png");
  Game.shownX = Game.targetX = 300.0f;
  Game.shownY = Game.targetY = 640.0f;
  const ObjectNumber player = SpriteOfEntry(Game.playerPicture);
  Game.playerWidth = SpriteWidthOf(player);
  Game.playerHalfWidth = Game.playerWidth / 2;
  Game.playerHeight = SpriteHeightOf(player);
  Game.playerHalfHeight = Game.playerHeight / 2;
  Game.braking = 0;

  Game.brakePicture = LoadCatalogueEntry("Data\\Cars\\Player_Stop.png");
  // The brake lights are weighed against the destination's alpha, not laid over it like the rest.
  SetEntryBlending(Game.brakePicture, kBlendSourceAlpha, kBlendDestAlpha);
  const ObjectNumber brake = SpriteOfEntry(Game.brakePicture);
  Game.brakeWidth = SpriteWidthOf(brake);
  Game.brakeHalfWidth = Game.brakeWidth / 2;
  Game.brakeHeight = SpriteHeightOf(brake);
  Game.brakeHalfHeight = Game.brakeHeight / 2;
}

void LoadScenery() {
  Game.roadPicture = LoadCatalogueEntry("Data\\Sprites\\Road.jpg");
  // The road is always drawn 824 × 768, whatever the picture's own size.
  ResizeQuad(Game.roadPicture, 824, 768);
  Game.panelPicture = LoadCatalogueEntry("Data\\GUI\\Panel.jpg");
  Game.carPicture = LoadCatalogueEntry("Data\\Cars\\1.png");
  const ObjectNumber car = SpriteOfEntry(Game.carPicture);
  Game.carHalfWidth = SpriteWidthOf(car) / 2;
  Game.carHalfHeight = SpriteHeightOf(car) / 2;
  Game.wreckPicture = LoadCatalogueEntry("Data\\Cars\\2.png");
}

// Without a sound device these calls do nothing, and the game runs without music.
void StartMusic() {
  InitSoundSystem();
  EnableOggSounds();
  LoadSoundFile(kMusicSound, "Data\\Music\\1.ogg");
  PlaySoundObject(kMusicSound, kSoundLoop);
}

void LoadBar() {
  Game.barPicture = LoadCatalogueEntry("Data\\GUI\\PB.png");
  // A texture sprite with alpha whatever the file's depth, copied into the bar's quad.
  Game.barSprite = static_cast<ObjectNumber>(LoadSpriteFile(AnyNumber, "Data\\GUI\\PB.png", ModeTexture | ModeAlpha));
  Game.barBackPicture = LoadCatalogueEntry("Data\\GUI\\PBf.png");
}

}  // namespace

void LoadGame() {
  SetTrailRegion(0, 0, 824, 768);
  SetTrailStrength(0, 20);
  Game.speed = 5.0f;
  Game.score = 0.0f;
  Game.barWidth = 160;
  LoadPlayerPictures();
  LoadScenery();
  ListInit(&Game.traffic, sizeof(TrafficCar), nullptr, kGameListKind);
  StartMusic();
  LoadBar();
}
