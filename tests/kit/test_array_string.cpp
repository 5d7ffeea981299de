// KivArray and KivString: null-terminated lists, ownership and formatting.
#include <gtest/gtest.h>

#include <cstdarg>

#include "kit/KivArray.h"
#include "kit/KivString.h"
#include "kit_test.h"

namespace {

using engine::Ref;
using engine::RefPtr;

// Adds nothing to KitTest and only gives the suite its name. The ownership tests lean on one rule:
// a step empties the autorelease pool, so the count of live objects before and after it shows who
// still owned what.
class ArrayString : public kit_test::KitTest {};

// The C-list form, as a C-style caller would reach it.
KivArray* arrayFromCList(Ref* first, ...) {
    va_list args;
    va_start(args, first);
    // The first object is passed apart from the rest because va_start begins behind it. If it is
    // null, no array is made and the null comes back to the caller.
    KivArray* array = KivArray::setObjectsWithVariableList(first, args);
    va_end(args);
    return array;
}

TEST_F(ArrayString, NullFirstObjectGivesNull) {
    EXPECT_EQ(KivArray::setObjects(nullptr), nullptr);
    EXPECT_EQ(KivArray::setObjects(NULL), nullptr);
    EXPECT_EQ(arrayFromCList(nullptr), nullptr);
}

TEST_F(ArrayString, ObjectsUpToTheTerminatorInOrder) {
    RefPtr<Ref> a(engine::makeAutoreleased<Ref>());
    RefPtr<Ref> b(engine::makeAutoreleased<Ref>());
    RefPtr<Ref> z(engine::makeAutoreleased<Ref>());

    struct Case {
        const char* what;
        KivArray* array;
        std::vector<Ref*> expected;
    };
    // The "no terminator" case works only for setObjects, which also stops at its last argument.
    // The C list cannot know its length and needs the typed null.
    const Case cases[] = {
        {"two and NULL", KivArray::setObjects(a.get(), b.get(), NULL), {a.get(), b.get()}},
        {"three and nullptr",
         KivArray::setObjects(a.get(), b.get(), z.get(), nullptr),
         {a.get(), b.get(), z.get()}},
        {"stops at the first null", KivArray::setObjects(a.get(), nullptr, z.get(), NULL), {a.get()}},
        {"no terminator", KivArray::setObjects(z.get(), a.get()), {z.get(), a.get()}},
        {"C list", arrayFromCList(b.get(), z.get(), static_cast<Ref*>(nullptr)), {b.get(), z.get()}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.array, nullptr) << c.what;
        ASSERT_EQ(c.array->fetchObjectCount(), c.expected.size()) << c.what;
        for (unsigned i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(c.array->fetchObject(i), c.expected[i]) << c.what;
    }
}

TEST_F(ArrayString, ArrayKeepsItsObjectsAliveUntilItGoes) {
    // Starts with one reference, owned by the test; the array adds the second.
    Ref* object = new Ref;
    KivArray* array = KivArray::setObjects(object, NULL);
    EXPECT_EQ(object->referenceCount(), 2u);
    object->release();  // the array is now the only owner
    // Counted after the release, which destroys nothing because the array still holds the object.
    const std::size_t alive = Ref::liveCount();
    step();  // the pool releases the autoreleased array, and with it the object
    // Two fewer: the array and its object. Both pointers are dangling from here on, so only the
    // count is read.
    EXPECT_EQ(Ref::liveCount(), alive - 2);
    (void)array;
}

TEST_F(ArrayString, SetObjectAppendsAndNullIsRefused) {
    KivArray* array = KivArray::create();
    RefPtr<KivString> text(KivString::stringWithFormat("x"));
    array->setObject(text.get());
    array->setObject(nullptr);
    EXPECT_EQ(array->fetchObjectCount(), 1u);
    EXPECT_EQ(array->fetchObject(0), text.get());
}

TEST_F(ArrayString, ReadingPastTheEndGivesNullAndIsLogged) {
    KivArray* array = KivArray::create();
    // Index 0 of an empty array is already out of range.
    EXPECT_EQ(array->fetchObject(0), nullptr);
    EXPECT_TRUE(loggedPart("out of range"));
}

TEST_F(ArrayString, FormattedStringIsAutoreleased) {
    const std::size_t before = Ref::liveCount();
    KivString* name = KivString::stringWithFormat("set_%d.png", 7);
    EXPECT_STREQ(name->fetchstring(), "set_7.png");
    EXPECT_EQ(name->referenceCount(), 1u);
    step();
    EXPECT_EQ(Ref::liveCount(), before) << "the pool released it";
}

// The count is 1 as for a formatted string, but here that reference is the caller's: the string
// outlives the steps, and leaving out the release would leak it.
TEST_F(ArrayString, PlainStringBelongsToTheCaller) {
    const std::size_t before = Ref::liveCount();
    KivString* text = KivString::string("Nail_cutter (1).png");
    EXPECT_EQ(text->referenceCount(), 1u);
    step(3);
    EXPECT_EQ(Ref::liveCount(), before + 1) << "not autoreleased";
    EXPECT_STREQ(text->fetchstring(), "Nail_cutter (1).png");
    text->applystring("other");
    EXPECT_STREQ(text->fetchstring(), "other");
    text->applystring(nullptr);
    EXPECT_STREQ(text->fetchstring(), "");
    text->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
