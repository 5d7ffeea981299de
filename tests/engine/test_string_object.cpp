// The reference-counted string: formatting and text changes.
#include <gtest/gtest.h>

#include "engine/string_object.h"
#include "engine_fixture.h"

namespace {

using engine::StringObject;

// The engine fixture is enough here. The tests keep plain pointers and release nothing themselves.
class StringObjectTest : public testing_support::EngineTest {};

TEST_F(StringObjectTest, FormatsLikePrintf) {
    struct Case {
        StringObject* made;
        const char* expected;
    };
    const Case cases[] = {
        {StringObject::createWithFormat("set_%d.png", 7), "set_7.png"},
        {StringObject::createWithFormat("%s (%d).png", "Nail_cutter", 2), "Nail_cutter (2).png"},
        {StringObject::createWithFormat("%.2f", 0.4427083), "0.44"},
        {StringObject::createWithFormat("%s", ""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made->text(), c.expected);
}

TEST_F(StringObjectTest, LongFormattedTextIsComplete) {
    const std::string word(500, 'a');
    StringObject* s = StringObject::createWithFormat("%s-%s", word.c_str(), word.c_str());
    // 500 letters, the dash and 500 letters make 1001, so a result cut to a short buffer would
    // show up here.
    EXPECT_EQ(s->length(), 1001u);
    // The last letter shows that the tail was written, not merely counted.
    EXPECT_EQ(s->text().back(), 'a');
}

TEST_F(StringObjectTest, TextCanBeReplaced) {
    StringObject* s = StringObject::create("first");
    s->setText("second");
    EXPECT_STREQ(s->cString(), "second");
    // The text changes inside the same object, so its reference count stays as it was.
    EXPECT_EQ(s->referenceCount(), 1u);
}

}  // namespace
