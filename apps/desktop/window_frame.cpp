// The game's frame as a framebuffer object, drawn fitted into the window.
#include "window_frame.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/log.h"
#include "gles2_program.h"

namespace {

// A quad over the whole viewport; the texture's bottom row (GL y = 0) is the
// frame's bottom row, so the coordinates are the positions moved into 0..1.
const char* const kVertexSource = R"(
attribute vec2 a_position;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_position * 0.5 + 0.5;
}
)";

const char* const kFragmentSource = R"(
precision mediump float;
uniform sampler2D u_frame;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_frame, v_texCoord);
}
)";

constexpr GLuint kPosition = 0;

}  // namespace

std::unique_ptr<WindowFrame> WindowFrame::create(int width, int height) {
    std::unique_ptr<WindowFrame> frame(new WindowFrame());
    if (!frame->build(width, height)) return nullptr;
    return frame;
}

bool WindowFrame::build(int width, int height) {
    width_ = width;
    height_ = height;
    // The render device keeps its own bindings in mind (its streaming buffer
    // above all): every binding made here is put back before returning.
    GLint previousFramebuffer = 0, previousTexture = 0, previousBuffer = 0, previousRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previousRenderbuffer);
    const bool built = buildObjects(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previousRenderbuffer));
    return built;
}

bool WindowFrame::buildObjects(int width, int height) {

    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: a frame shown larger or smaller than itself stays smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::logError("player: the %dx%d frame cannot be made (framebuffer status 0x%x)", width, height, status);
        return false;
    }

    program_ = engine::Gles2Program::link(kVertexSource, kFragmentSource, {{kPosition, "a_position"}});
    if (!program_) return false;
    const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &quad_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    return true;
}

WindowFrame::~WindowFrame() {
    if (quad_) glDeleteBuffers(1, &quad_);
    if (program_) glDeleteProgram(program_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteTextures(1, &colour_);
}

void WindowFrame::present(std::uint32_t target, const WindowFit& fit) {
    const engine::Size drawable = fit.drawable();
    const WindowFit::Rect& view = fit.view();
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, static_cast<GLsizei>(drawable.width), static_cast<GLsizei>(drawable.height));
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (view.width <= 0 || view.height <= 0) return;

    // GL's window y grows upwards: the rectangle's top edge is view.y from the top.
    glViewport(view.x, static_cast<GLint>(drawable.height) - view.y - view.height, view.width, view.height);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glUniform1i(glGetUniformLocation(program_, "u_frame"), 0);
    // Only the position comes from an array; the device's other arrays are off meanwhile.
    GLint attributes = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
    for (GLint i = 0; i < attributes; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
    glBindBuffer(GL_ARRAY_BUFFER, quad_);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
