// Shader sources, compilation and linking of the device's program.
#include "gles2_program.h"

#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// Builds the textured-triangle program: compile() turns each source into a shader, link() binds
// the attribute slots and joins the two, and build() keeps the result with its uniform locations.
// Failures are logged with GL's own message from infoLog() and passed up as 0 or false, after the
// GL objects made on the way are deleted. Once built, the program must be current through use()
// before setProjection() writes to it.
const char* const kVertexSource = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_colour;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_colour;
void main() {
    gl_Position = u_projection * vec4(a_position, 1.0);
    v_texCoord = a_texCoord;
    v_colour = a_colour;
}
)";

// ES 2 gives fragment shaders no default float precision, so without the precision line v_texCoord
// would not compile.
const char* const kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_colour;
void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_texCoord);
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so 1 or less means there is no text.
    if (length <= 1) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    return text;
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GL: the %s shader does not compile: %s", kind == GL_VERTEX_SHADER ? "vertex" : "fragment",
                 infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Gles2Program::~Gles2Program() {
    if (program_) glDeleteProgram(program_);
}

GLuint Gles2Program::link(const char* vertexSource, const char* fragmentSource,
                          std::initializer_list<std::pair<GLuint, const char*>> attributes) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    // Both shaders are compiled before this check, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect only at the next link, so this must precede glLinkProgram.
    for (const auto& [slot, name] : attributes) glBindAttribLocation(program, slot, name);
    glLinkProgram(program);
    // The program keeps the compiled code; the shader objects can go.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        logError("GL: the shader program does not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool Gles2Program::build() {
    const GLuint program = link(kVertexSource, kFragmentSource,
                                {{kPosition, "a_position"}, {kTexCoord, "a_texCoord"}, {kColour, "a_colour"}});
    if (!program) return false;
    program_ = program;
    projection_ = glGetUniformLocation(program_, "u_projection");
    sampler_ = glGetUniformLocation(program_, "u_texture");
    // glUniform1i writes to the program in use. The sampler value 0 means texture unit 0 and stays
    // with the program, so it is set once.
    glUseProgram(program_);
    glUniform1i(sampler_, 0);
    return true;
}

void Gles2Program::abandon() {
    // With program_ at 0 the destructor deletes nothing; the old number might by then name an
    // object of the new context.
    program_ = 0;
    projection_ = sampler_ = -1;
}

void Gles2Program::use() const { glUseProgram(program_); }

void Gles2Program::setProjection(const Mat4& projection) const {
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.m);
}

}  // namespace engine
