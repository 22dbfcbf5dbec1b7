#pragma once
#include "game/props/Hazards.h"
