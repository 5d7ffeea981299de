// The object array: order, ownership and out-of-range handling.
#include <gtest/gtest.h>

#include "engine/array.h"
#include "engine_fixture.h"

namespace {

using engine::Array;
using engine::Ref;
using engine::RefPtr;

// Checks an object array by its order and by reference counts. Objects from loose() start with the
// pool's single reference, adding them to the array takes a second, and step() drops the pool's,
// which leaves the array as owner. After that point, removing an object destroys it at once, and
// the live object count shows it.
class ArrayTest : public testing_support::EngineTest {
protected:
    // An object only the pool holds.
    static Ref* loose() { return engine::makeAutoreleased<Ref>(); }
};

TEST_F(ArrayTest, KeepsOrderThroughInsertAndRemove) {
    RefPtr<Array> array(Array::create());
    Ref* a = loose();
    Ref* b = loose();
    Ref* c = loose();
    array->addObject(a);
    array->addObject(c);
    array->insertObject(b, 1);
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(0), a);
    EXPECT_EQ(array->objectAtIndex(1), b);
    EXPECT_EQ(array->objectAtIndex(2), c);
    EXPECT_EQ(array->lastObject(), c);
    EXPECT_EQ(array->indexOfObject(c), 2u);
    array->removeObject(a);
    EXPECT_EQ(array->objectAtIndex(0), b);
    EXPECT_FALSE(array->containsObject(a));
    EXPECT_EQ(array->indexOfObject(a), Array::kNotFound);
    // With a gone the order is b, c, so index 1 is c and b is what remains.
    array->removeObjectAtIndex(1);
    EXPECT_EQ(array->count(), 1u);
    std::vector<Ref*> walked(array->begin(), array->end());
    EXPECT_EQ(walked, std::vector<Ref*>{b});
}

TEST_F(ArrayTest, RetainsWhatItHoldsAndReleasesWhatLeaves) {
    RefPtr<Array> array(Array::create());
    Ref* a = loose();
    Ref* b = loose();
    array->addObject(a);
    array->addObject(b);
    EXPECT_EQ(a->referenceCount(), 2u);
    step();  // the pool lets go: the array is the only owner
    EXPECT_EQ(a->referenceCount(), 1u);
    // Taken after the step, when the pool's references are gone, so each removal below lowers the
    // count by exactly one object.
    const std::size_t alive = Ref::liveCount();
    array->removeObject(a);
    EXPECT_EQ(Ref::liveCount(), alive - 1);
    array->removeAllObjects();
    EXPECT_EQ(Ref::liveCount(), alive - 2);
    EXPECT_TRUE(array->empty());
}

TEST_F(ArrayTest, DyingArrayReleasesItsObjects) {
    const std::size_t before = Ref::liveCount();
    // No RefPtr here: the pool is the array's sole owner, so the step destroys the array, which
    // must in turn release both objects.
    Array* array = Array::create();
    array->addObject(loose());
    array->addObject(loose());
    step();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(ArrayTest, NullAndBadIndexesAreRefusedAndLogged) {
    RefPtr<Array> array(Array::create());
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_TRUE(logged("null object"));
    // Index 3 lies past the end of an empty array: the object is refused, not appended.
    array->insertObject(loose(), 3);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->objectAtIndex(0), nullptr);
    EXPECT_TRUE(logged("out of range"));
    array->removeObjectAtIndex(7);  // nothing to remove, nothing breaks
    EXPECT_EQ(array->lastObject(), nullptr);
}

}  // namespace
