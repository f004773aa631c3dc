#pragma once

#include <string>

#if defined(__APPLE__)
#include <OpenGLES/ES3/gl.h>  // iOS ships GL ES 3.0 as a framework
#else
#include <GLES3/gl3.h>
#endif

namespace engine {

// A linked GLSL ES 3.00 program; move-only, deleted with its owner.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's log in `error`.
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    GLuint Id() const { return program_; }
    // -1 when the uniform is absent or optimised away (setting it is then a no-op).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint program_ = 0;
};

}  // namespace engine
