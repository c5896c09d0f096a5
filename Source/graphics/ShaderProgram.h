#pragma once

#include <string>

// Compiles and links the game's one shader program from two source files. Problems are
// printed and written to the trace log, and the resulting program (possibly unusable) is
// returned anyway; `built` says whether it linked with both stages.
unsigned LoadShaderProgram(bool* built = nullptr,
                           const std::string& vertexPath = "./Source/Shaders/vertexshader.glsl",
                         const std::string& fragmentPath = "./Source/Shaders/fragmentshader.glsl");
