// The merging rules of the device's batch, without GL.
#include <gtest/gtest.h>

#include <vector>

#include "gles2_batch.h"

namespace engine {
namespace {

// The DrawCall from call() points into this object's vectors, so the Mesh must stay alive and
// unresized while the call is in use. Passing quad(0).call() straight to append works because the
// temporary Mesh lives until the whole statement ends.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    DrawCall call(TextureHandle texture = 0) const {
        DrawCall c;
        c.texture = texture;
        c.vertices = vertices.data();
        c.vertexCount = vertices.size();
        // A null pointer marks a call without indices. It is set explicitly because data() of an
        // empty vector need not be null.
        c.indices = indices.empty() ? nullptr : indices.data();
        c.indexCount = indices.size();
        return c;
    }
};

Mesh quad(float x) {
    Mesh m;
    // Corners go bottom left, bottom right, top left, top right; the two triangles below share the
    // edge from 1 to 2.
    m.vertices = {{x, 0, 0, 0, 0, {}}, {x + 1, 0, 0, 1, 0, {}}, {x, 1, 0, 0, 1, {}}, {x + 1, 1, 0, 1, 1, {}}};
    m.indices = {0, 1, 2, 2, 1, 3};
    return m;
}

TEST(Gles2Batch, AppendedIndicesAreRebased) {
    Gles2Batch batch;
    const Mesh a = quad(0), b = quad(10);
    ASSERT_TRUE(batch.append(a.call()));
    ASSERT_TRUE(batch.accepts(b.call()));
    ASSERT_TRUE(batch.append(b.call()));
    EXPECT_EQ(batch.vertices().size(), 8u);
    // The second quad's indices are shifted by the 4 vertices already in the batch, so its 2, 1, 3
    // become 6, 5, 7.
    const std::vector<std::uint16_t> expected{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    EXPECT_EQ(batch.indices(), expected);
    EXPECT_EQ(batch.vertices()[4].x, 10);
}

TEST(Gles2Batch, CallsWithoutIndicesDrawTheirVerticesInOrder) {
    Gles2Batch batch;
    Mesh tri = quad(0);
    tri.indices.clear();
    // Three vertices without indices count as 0, 1, 2, which become 4, 5, 6 behind the first quad.
    tri.vertices.resize(3);
    ASSERT_TRUE(batch.append(quad(0).call()));
    ASSERT_TRUE(batch.append(tri.call()));
    const std::vector<std::uint16_t> tail(batch.indices().end() - 3, batch.indices().end());
    EXPECT_EQ(tail, (std::vector<std::uint16_t>{4, 5, 6}));
}

TEST(Gles2Batch, BadCallsAreRefusedAndLeaveTheBatchAlone) {
    struct Case {
        const char* what;
        Mesh mesh;
    };
    Mesh outOfRange = quad(0);
    // Four vertices allow indices 0 to 3, so 4 is the smallest bad value.
    outOfRange.indices[5] = 4;
    Mesh noVertices;
    Mesh partTriangle = quad(0);
    partTriangle.indices.resize(2);
    const Case cases[] = {{"index past the vertices", outOfRange},
                          {"no vertices", noVertices},
                          {"less than a triangle", partTriangle}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Gles2Batch batch;
        // A good quad goes in first, so a refused call that had copied even part of its data would
        // change the counts of 4 and 6.
        ASSERT_TRUE(batch.append(quad(0).call()));
        EXPECT_FALSE(batch.append(c.mesh.call()));
        EXPECT_EQ(batch.vertices().size(), 4u);
        EXPECT_EQ(batch.indices().size(), 6u);
    }
}

TEST(Gles2Batch, StrayIndicesAreCutToWholeTriangles) {
    Gles2Batch batch;
    Mesh m = quad(0);
    m.indices.push_back(3);  // seven indices: two triangles and a stray
    ASSERT_TRUE(batch.append(m.call()));
    ASSERT_TRUE(batch.append(quad(5).call()));
    EXPECT_EQ(batch.indices().size(), 12u);
    EXPECT_EQ(batch.indices()[6], 4);  // the second quad starts a triangle of its own
}

TEST(Gles2Batch, FullBatchAcceptsNoMore) {
    Gles2Batch batch;
    const Mesh q = quad(0);
    for (std::size_t i = 0; i < Gles2Batch::kMaxVertices / 4; ++i) ASSERT_TRUE(batch.append(q.call()));
    EXPECT_EQ(batch.vertices().size(), Gles2Batch::kMaxVertices);
    // The last index is the largest a 16-bit value can hold, so 65536 vertices fill the batch.
    EXPECT_EQ(batch.indices().back(), 65535);
    EXPECT_FALSE(batch.accepts(q.call()));
    batch.clear();
    EXPECT_TRUE(batch.empty());
    // Clearing also drops the state to match: texture 7 is accepted although the earlier quads
    // used 0.
    EXPECT_TRUE(batch.accepts(q.call(7)));
}

TEST(Gles2Batch, DifferentStateIsNotAccepted) {
    Gles2Batch batch;
    const Mesh q = quad(0);
    ASSERT_TRUE(batch.append(q.call(1)));
    DrawCall c = q.call(1);
    EXPECT_TRUE(batch.accepts(c));
    c.texture = 2;
    EXPECT_FALSE(batch.accepts(c));
    // Starting again from the matching call keeps each check down to a single differing field.
    c = q.call(1);
    c.blend = BlendFunc::additive();
    EXPECT_FALSE(batch.accepts(c));
    c = q.call(1);
    c.mask = ColorMask::alphaOnly();
    EXPECT_FALSE(batch.accepts(c));
    c = q.call(1);
    c.projection.m[5] = 2;
    EXPECT_FALSE(batch.accepts(c));
}

}  // namespace
}  // namespace engine
