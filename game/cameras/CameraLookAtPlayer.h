#pragma once
#include "game/cameras/Cameras.h"
