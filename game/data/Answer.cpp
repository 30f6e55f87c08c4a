#include "game/data/Answer.h"

// Answer is a plain value; everything it does is in the header.
