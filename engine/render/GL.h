#pragma once
// OpenGL through epoxy, which finds the functions of whichever context is current (GLX, EGL).
#include <epoxy/gl.h>
