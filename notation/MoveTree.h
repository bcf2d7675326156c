#pragma once

// The move tree lives in core/ (the game owns it); its comment marks as text live here.
#include "core/MoveTree.h"
#include "notation/MoveMarksText.h"
