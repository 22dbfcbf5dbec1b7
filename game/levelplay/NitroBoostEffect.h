#pragma once
#include "game/levelplay/CountdownHandler.h"
