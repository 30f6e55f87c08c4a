// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/LevelConfig.h"

// LevelConfig is a plain record; everything it does is in the header. Its stored form
// belongs to the player record.
