#pragma once

#include <string>

// Compiles and links the game's one shader program from two source files. Problems are
// printed and the resulting program (possibly unusable) is returned anyway.
unsigned LoadShaderProgram(const std::string& vertexPath = "./Source/Shaders/vertexshader.glsl",
                         const std::string& fragmentPath = "./Source/Shaders/fragmentshader.glsl");
