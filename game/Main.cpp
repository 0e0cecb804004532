// The program's entry point: hands over to the game, which ends the process itself.
#include "game/Entry.h"

int main() { GameEntry(); }
