// The one shader program of the GL device: textured, coloured triangles.
//
// The fragment colour is the vertex colour times the texel. Both are
// premultiplied, so their product is premultiplied too; untextured draws sample
// a 1x1 white texture. Needs a current OpenGL ES 2 context. Game thread only.
#pragma once

#include <GLES2/gl2.h>

#include <initializer_list>
#include <utility>

#include "engine/geometry.h"

namespace engine {

class Gles2Program {
public:
    // Attribute slots, bound before linking.
    static constexpr GLuint kPosition = 0;  // vec3, world space
    static constexpr GLuint kTexCoord = 1;  // vec2
    static constexpr GLuint kColour = 2;    // vec4 from normalised bytes

    Gles2Program() = default;
    Gles2Program(const Gles2Program&) = delete;
    Gles2Program& operator=(const Gles2Program&) = delete;
    ~Gles2Program();

    // Compiles and links; false with the GL info log logged.
    bool build();
    // Compiles and links any program from its two sources, binding the
    // attribute slots first; 0 with the GL info log logged. The caller owns it.
    static GLuint link(const char* vertexSource, const char* fragmentSource,
                       std::initializer_list<std::pair<GLuint, const char*>> attributes);
    // Forgets the GL names without deleting them (their context is gone).
    void abandon();
    void use() const;
    void setProjection(const Mat4& projection) const;
    bool valid() const { return program_ != 0; }

private:
    GLuint program_ = 0;
    GLint projection_ = -1;
    GLint sampler_ = -1;
};

}  // namespace engine
