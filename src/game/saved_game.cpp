#include "game/saved_game.h"

// The reader and writer of the saved-game format are being written; this
// file holds their place so the library links.
