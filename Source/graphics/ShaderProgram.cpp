/*
 * Builds a GL program from a vertex and a fragment source file; a current GL context with GLEW
 * initialised has to exist first. Each stage is read and compiled, then the stages are attached,
 * the program is linked and the shader objects are released. Errors are reported without stopping,
 * so the caller gets the program name even after a failed link and learns from `built` whether it
 * can be used.
 */
#include "graphics/ShaderProgram.h"

#include <GL/glew.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/GameFiles.h"
#include "engine/Trace.h"

namespace {

std::string ReadSource(const std::string& path) {
    std::string text;
    // The read status is not passed on; CompileShader goes by whether the text is empty.
    ReadGameFile(path, FileLimit::Shader, "shader source", "Graphics", "LoadShaderProgram", text);
    return text;
}

// Returns 0 early for an empty source. A shader that fails to compile is still returned by name,
// so the link status has to catch that failure.
GLuint CompileShader(GLenum kind, const std::string& path, const char* emptyWarning, const char* failure) {
    const std::string source = ReadSource(path);
    if (source.empty()) {
        std::cout << emptyWarning << std::endl;
        TraceError("Graphics", "LoadShaderProgram", emptyWarning);
        return 0;
    }
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // A null length array means the text ends at its zero byte. GL copies the text, so `source`
    // may go out of scope afterwards.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[256] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        std::cerr << failure << std::endl;
        std::cout << log << std::endl;
        TraceError("Graphics", "LoadShaderProgram", failure + std::string(log));
    }
    return shader;
}

}  // namespace

GLuint LoadShaderProgram(bool* built, const std::string& vertexPath, const std::string& fragmentPath) {
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexPath,
                                  "WARNING: Contents of vertex shader empty or missing! [Graphics]",
                                  "Failed to compile the vertex shader: ");
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentPath,
                                    "WARNING: Contents of fragment shader empty or missing! [Graphics]",
                                    "Failed to compile the fragment shader: ");
    GLuint program = glCreateProgram();
    if (vertex) glAttachShader(program, vertex);
    if (fragment) glAttachShader(program, fragment);
    // Bound before linking so that it takes effect.
    glBindFragDataLocation(program, 0, "outColor");
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing zero; the minimum of one byte makes data() a
        // valid empty string when there is no log.
        std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        std::cerr << "Failed to link shaders and program: " << std::endl;
        std::cout << log.data() << std::endl;
        TraceError("Graphics", "LoadShaderProgram", "Failed to link shaders and program: " + std::string(log.data()));
    }
    // Some drivers link a program with a stage missing; that draws nothing useful either.
    if (built) *built = vertex != 0 && fragment != 0 && linked == GL_TRUE;
    // An attached shader is only marked here; GL frees it once the program no longer holds it.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return program;
}
