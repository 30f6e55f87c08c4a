// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Answer.h"

// Answer is a plain value; everything it does is in the header.
