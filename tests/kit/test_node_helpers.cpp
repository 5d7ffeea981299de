// KivImage, KivButtonImage and KivLayer: what the creators build and where
// they put it, and the setters' units and conversions.
#include <gtest/gtest.h>

#include "engine/menu.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "kit/KivActions.h"
#include "kit/KivButtonImage.h"
#include "kit/KivImage.h"
#include "kit/KivLayer.h"
#include "kit_test.h"
#include "null_render_device.h"

namespace {

using engine::Vec2;

// Builds picture, button and layer nodes with the kit's static creators, calls the kit's setters
// on them and compares what the engine node then reports. The fixture registers two pictures of
// different sizes, star.png at 40 x 20 and moon.png at 30 x 50, so a width or a height is enough
// to tell which picture a node shows. Most tests read state straight back; those about drawing or
// about actions running out step the director first, and drawing is judged by the null device's
// draw call count. The two parameterized suites derive from this fixture and so share its pictures
// and scene.
class NodeHelpers : public kit_test::KitTest {
protected:
    // The base set-up has to run first, because the picture store filled here belongs to the base
    // fixture.
    void SetUp() override {
        KitTest::SetUp();
        pictures_.add("star.png", 40, 20);
        pictures_.add("moon.png", 30, 50);
    }
    // Runs one frame, then reads the device's counter. The callers take the result as the count of
    // that frame alone: the nine cases of the drawing test run on one scene and each expects 0 or
    // 1, which a running total would not give.
    std::size_t drawCallsOfOneFrame() {
        step();
        return director().nullDevice().stats().drawCalls;
    }
};

// A scene-like target for button handlers.
class Target : public engine::Node {
public:
    // The handler form that receives its sender. It keeps the pointer so that a test can check
    // which object fired.
    void pressed(engine::Ref* sender) {
        ++calls;
        lastSender = sender;
    }
    // The handler form without arguments, for the creator's other signature. It leaves lastSender
    // alone, so only the call count says anything after it.
    void pressedPlain() { ++calls; }
    int calls = 0;
    // Not owned: the tests compare this address and do not look through it.
    engine::Ref* lastSender = nullptr;
};

TEST_F(NodeHelpers, ImageAddWithParentAndPointPlacesAndAddsIt) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png", 100, 60);
    // An assertion rather than an expectation, since the lines below look through the pointer.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), scene());
    EXPECT_EQ(image->position(), Vec2(100, 60));
    // Neither an order nor a tag was passed, so the engine's defaults must still stand.
    EXPECT_EQ(image->zOrder(), 0);
    EXPECT_EQ(image->tag(), engine::Node::kInvalidTag);
    EXPECT_FLOAT_EQ(image->fetchWidth(), 40);
    EXPECT_FLOAT_EQ(image->fetchHeight(), 20);
    EXPECT_EQ(image->anchorPoint(), Vec2(0.5f, 0.5f));
}

// A picture that could change no pixel is not drawn, and is drawn again as
// soon as it could; a faded one under a blend where nothing is still
// something (a multiply darkens to black) is drawn.
TEST_F(NodeHelpers, ImageThatShowsNothingIsNotDrawnUntilItShowsAgain) {
    // One state of the picture and whether a frame in that state should cost a draw call.
    struct Case {
        const char* what;
        float scaleX, scaleY;
        std::uint8_t opacity;
        engine::BlendFunc blend;
        bool drawn;
    };
    // This blend gives source times destination plus destination times zero. A faded source of 0
    // therefore turns a pixel of 200 into 0, whereas the premultiplied blend would leave it at
    // 200.
    const engine::BlendFunc multiply{engine::blend::kDstColor, engine::blend::kZero};
    const Case cases[] = {
        {"as loaded", 1, 1, 255, engine::BlendFunc::premultiplied(), true},
        {"no width", 0, 1, 255, engine::BlendFunc::premultiplied(), false},
        {"no height", 1, 0, 255, engine::BlendFunc::premultiplied(), false},
        {"flipped by a negative scale", -1, 1, 255, engine::BlendFunc::premultiplied(), true},
        {"faded out", 1, 1, 0, engine::BlendFunc::premultiplied(), false},
        {"faded out, straight alpha", 1, 1, 0, engine::BlendFunc::straightAlpha(), false},
        {"faded out, additive", 1, 1, 0, engine::BlendFunc::additive(), false},
        {"faded out, multiplied", 1, 1, 0, multiply, true},
        {"nearly faded out", 1, 1, 1, engine::BlendFunc::premultiplied(), true},
    };
    // One image serves all the cases. Each case sets both scales, the opacity and the blend, so
    // nothing is left over from the case before; a property added to the table has to be set in
    // the loop too.
    KivImage* image = KivImage::imageAdd(scene(), "star.png", 100, 60);
    for (const Case& c : cases) {
        image->applyScaleX(c.scaleX);
        image->applyScaleY(c.scaleY);
        image->setOpacity(c.opacity);
        image->setBlendFunc(c.blend);
        // The image is the only node the test puts in the scene, so the count can only be its own.
        EXPECT_EQ(drawCallsOfOneFrame(), c.drawn ? 1u : 0u) << c.what;
        // Skipping the draw must not touch the visible flag, or game code that asks whether the
        // picture is hidden would get a wrong answer.
        EXPECT_TRUE(image->isVisible()) << c.what;
    }
}

TEST_F(NodeHelpers, ImageAddWithParentOnlyStaysAtTheOrigin) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png");
    EXPECT_EQ(image->parent(), scene());
    EXPECT_EQ(image->position(), Vec2(0, 0));
}

TEST_F(NodeHelpers, ImageAddWithoutParentIsNotAdded) {
    KivImage* image = KivImage::imageAdd("moon.png");
    EXPECT_EQ(image->parent(), nullptr);
    // Without a parent argument the scene stays empty, and the caller has to add the image to a
    // node itself.
    EXPECT_EQ(scene()->childrenCount(), 0u);
    EXPECT_FLOAT_EQ(image->fetchHeight(), 50);
}

TEST_F(NodeHelpers, MissingPictureGivesAnEmptyImageAndNamesTheFile) {
    // A missing file still gives a usable node of zero size, unlike the sprite frame creators
    // below, which return null.
    KivImage* image = KivImage::imageAdd(scene(), "no-such-picture.png", 5, 5);
    ASSERT_NE(image, nullptr);  // the scene goes on
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FLOAT_EQ(image->fetchWidth(), 0);
    EXPECT_TRUE(loggedPart("no-such-picture.png"));
}

TEST_F(NodeHelpers, UnknownSpriteFrameNameIsLoggedAndGivesNull) {
    EXPECT_EQ(KivImage::imageAddWithSpriteFrameName("ghost.png"), nullptr);
    EXPECT_TRUE(logged("Invalid spriteFrameName: ghost.png"));
}

TEST_F(NodeHelpers, KnownSpriteFrameNameShowsThatFrame) {
    engine::Texture2D* texture = engine::TextureCache::shared().addImage("star.png");
    // The frame covers a quarter of the 40 x 20 picture, so a width of 20 shows that the frame's
    // rectangle was used and not the whole texture.
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(10, 5, 20, 10));
    engine::SpriteFrameCache::shared().addSpriteFrame(frame, "star-part");
    KivImage* image = KivImage::imageAddWithSpriteFrameName("star-part");
    ASSERT_NE(image, nullptr);
    // The image uses the cached texture itself, and only the rectangle picks out the part.
    EXPECT_EQ(image->texture(), texture);
    EXPECT_EQ(image->textureRect(), engine::Rect(10, 5, 20, 10));
    EXPECT_FLOAT_EQ(image->fetchWidth(), 20);
    EXPECT_FALSE(loggedPart("Invalid spriteFrameName"));
}

TEST_F(NodeHelpers, NullSpriteFrameGivesNull) {
    EXPECT_EQ(KivImage::imageAddWithSpriteFrame(nullptr), nullptr);
}

// A float given to applyAlpha and the byte that must end up in the node, both on the scale of 0 to
// 255 and not 0 to 1.
struct AlphaCase {
    float given;
    std::uint8_t stored;
};

// WithParamInterface is used because the fixture already brings in the gtest base class;
// TestWithParam would bring it in a second time.
class AlphaConversion : public NodeHelpers, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaConversion, ImageAndButtonTruncateAndClamp) {
    const AlphaCase c = GetParam();
    KivImage* image = KivImage::imageAdd("star.png");
    image->applyAlpha(c.given);
    EXPECT_EQ(image->opacity(), c.stored) << c.given;
    // The getter returns the stored byte and not the float that was given, so 127.9 comes back as
    // 127.
    EXPECT_FLOAT_EQ(image->fetchAlpha(), c.stored);

    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png");
    button->applyAlpha(c.given);
    EXPECT_EQ(button->opacity(), c.stored) << c.given;
    // Setting the button's own opacity is not enough, as its pictures are nodes with an opacity of
    // their own.
    EXPECT_EQ(button->normalImage()->opacity(), c.stored) << "the pictures take the opacity";
    EXPECT_FLOAT_EQ(button->fetchAlpha(), c.stored);
}

// The values 0.99 and 254.999 tell truncation from rounding, which would give 1 and 255. The
// values 300 and -4 test the clamp; merely keeping the low eight bits of 300 would give 44.
INSTANTIATE_TEST_SUITE_P(Values, AlphaConversion,
                         ::testing::Values(AlphaCase{127.9f, 127}, AlphaCase{255, 255}, AlphaCase{0, 0},
                                           AlphaCase{0.99f, 0}, AlphaCase{254.999f, 254}, AlphaCase{300, 255},
                                           AlphaCase{-4, 0}));

TEST_F(NodeHelpers, HiddenIsTheOppositeOfVisible) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png");
    // A new image starts out visible, so the first change below is a real one.
    EXPECT_FALSE(image->fetchHidden());
    image->applyHidden(true);
    EXPECT_TRUE(image->fetchHidden());
    EXPECT_FALSE(image->isVisible());
    image->applyHidden(false);
    EXPECT_TRUE(image->isVisible());
}

// The expected box follows from the anchor: half of 40 x 20 is (20, 10), so a node placed at (100,
// 100) has its corner at (80, 90) while the anchor counts, and at (100, 100) when it is ignored.
struct IgnoreAnchorCase {
    bool given;
    bool engineFlag;  // what the engine ends up with, and what fetch returns
    Vec2 boxOrigin;   // of a 40 x 20 picture at (100, 100), anchor (0.5, 0.5)
};

class IgnoreAnchor : public NodeHelpers, public ::testing::WithParamInterface<IgnoreAnchorCase> {};

// The setter stores the opposite of its argument, while the getter returns the engine's flag as it
// is. Passing a fetched value back to the setter therefore flips the state: true stores false, and
// applying that false stores true. The box origins show that the flag has its effect on placement,
// too.
TEST_P(IgnoreAnchor, FlagIsInvertedOnTheWayInButNotOut) {
    const IgnoreAnchorCase c = GetParam();
    KivImage* image = KivImage::imageAdd(scene(), "star.png", 100, 100);
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png");
    // This creator takes no point, so the button is moved by hand to where the image stands; the
    // two can then share one expected box.
    button->setPosition(100, 100);
    image->applyIgnoreAnchorePoint(c.given);
    button->applyIgnoreAnchorePoint(c.given);
    EXPECT_EQ(image->isIgnoreAnchorPointForPosition(), c.engineFlag);
    EXPECT_EQ(image->fetchIgnoreAnchorePoint(), c.engineFlag);
    EXPECT_EQ(button->fetchIgnoreAnchorePoint(), c.engineFlag);
    EXPECT_EQ(image->boundingBox().origin, c.boxOrigin);
    EXPECT_EQ(button->boundingBox().origin, c.boxOrigin);
}

INSTANTIATE_TEST_SUITE_P(Flags, IgnoreAnchor,
                         ::testing::Values(IgnoreAnchorCase{true, false, Vec2(80, 90)},
                                           IgnoreAnchorCase{false, true, Vec2(100, 100)}));

TEST_F(NodeHelpers, ImageChangeShowsTheNewPictureAndKeepsTheRest) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png", 70, 80);
    image->applyScale(2);
    image->applyRotation(30);
    // An endless action, so the count at the end of the test can drop to 0 only if changing the
    // picture stopped it.
    image->applyAction(KivRepeatForever::applyRepeatForever(KivMoveBy::applyMove(1, 10, 0)));
    image->imageChange("moon.png");
    // Finding the texture under the file name shows that the new picture was loaded through the
    // shared cache.
    EXPECT_EQ(image->texture(), engine::TextureCache::shared().textureForName("moon.png"));
    // The width is that of the picture before scaling: 30, although the scale is 2.
    EXPECT_FLOAT_EQ(image->fetchWidth(), 30);
    EXPECT_FLOAT_EQ(image->fetchHeight(), 50);
    EXPECT_EQ(image->fetchPosition(), Vec2(70, 80));
    EXPECT_FLOAT_EQ(image->fetchScale(), 2);
    EXPECT_FLOAT_EQ(image->fetchRotation(), 30);
    EXPECT_EQ(image->fetchRunAction(), 1u);
}

// A failed change leaves the old picture in place, whereas creating an image from a missing file
// leaves it empty.
TEST_F(NodeHelpers, ImageChangeToAMissingFileKeepsThePicture) {
    KivImage* image = KivImage::imageAdd("star.png");
    engine::Texture2D* before = image->texture();
    image->imageChange("missing.png");
    EXPECT_EQ(image->texture(), before);
    EXPECT_FLOAT_EQ(image->fetchWidth(), 40);
    EXPECT_TRUE(loggedPart("missing.png"));
}

TEST_F(NodeHelpers, ImageSettersReachTheSprite) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png");
    KivImage* other = KivImage::imageAdd(scene(), "moon.png", 11, 22);
    KivImage* child = KivImage::imageAdd("moon.png");
    // Given a node, the setter takes over that node's position, here (11, 22). The two single-axis
    // setters then replace one coordinate each.
    image->applyPosition(other);
    EXPECT_EQ(image->fetchPosition(), Vec2(11, 22));
    image->applyPositionX(5);
    image->applyPositionY(6);
    EXPECT_FLOAT_EQ(image->fetchPositionX(), 5);
    EXPECT_FLOAT_EQ(image->fetchPositionY(), 6);
    image->applyScaleX(0.5f);
    image->applyScaleY(3);
    EXPECT_FLOAT_EQ(image->fetchScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(image->fetchScaleY(), 3);
    image->applyTag(1007);
    EXPECT_EQ(image->fetchTag(), 1007);
    image->applyFlipX(true);
    image->applyFlipY(true);
    EXPECT_TRUE(image->isFlipX());
    EXPECT_TRUE(image->isFlipY());
    image->applyAnchorPoint(1, 0);
    EXPECT_EQ(image->anchorPoint(), Vec2(1, 0));
    // The child was created without a parent, so it is free to be added here, and it must be a
    // child before it can be reordered below.
    image->addObject(child);
    EXPECT_EQ(child->parent(), image);
    image->applyReorder(child, 4);
    EXPECT_EQ(child->zOrder(), 4);
}

TEST_F(NodeHelpers, ColoursAreClampedToBytes) {
    KivImage* image = KivImage::imageAdd("star.png");
    // Each channel is clamped on its own: 300 becomes 255, -1 becomes 0, and 128 passes unchanged.
    image->applyColor(300, -1, 128);
    EXPECT_EQ(image->color(), (engine::Color3B{255, 0, 128}));
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png");
    // Channels may be fractions and are cut, not rounded: 12.9 gives 12, and 255.5 gives 255.
    button->applyColor(12.9f, 255.5f, -3.0f);
    EXPECT_EQ(button->color(), (engine::Color3B{12, 255, 0}));
    // The colour reaches the pictures as well, even the selected one, which is not showing at this
    // moment.
    EXPECT_EQ(button->selectedImage()->color(), (engine::Color3B{12, 255, 0}));
}

TEST_F(NodeHelpers, RunActionCountFollowsTheActions) {
    KivImage* image = KivImage::imageAdd(scene(), "star.png");
    EXPECT_EQ(image->fetchRunAction(), 0u);
    image->applyAction(KivMoveBy::applyMove(0.1f, 10, 0));
    image->applyAction(KivMoveBy::applyMove(0.5f, 0, 10));
    EXPECT_EQ(image->fetchRunAction(), 2u);
    // The steps must take the clock past 0.1 seconds but not as far as 0.5, so that just the
    // shorter move has ended. A change to the fixture's frame time or to either duration has to
    // keep this.
    step(7);
    EXPECT_EQ(image->fetchRunAction(), 1u);
}

TEST_F(NodeHelpers, ButtonTakesItsSizeFromTheNormalPicture) {
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png");
    EXPECT_FLOAT_EQ(button->fetchWidth(), 40);
    EXPECT_FLOAT_EQ(button->fetchHeight(), 20);
    // The button wraps plain file names in KivImage nodes, so the kit's own getters and setters
    // work on its pictures.
    EXPECT_NE(dynamic_cast<KivImage*>(button->normalImage()), nullptr);
    // The button's size follows the new normal picture, and its touch area would otherwise keep
    // the shape of the old one.
    button->changeNormalImage("moon.png");
    EXPECT_FLOAT_EQ(button->fetchWidth(), 30);
    EXPECT_FLOAT_EQ(button->fetchHeight(), 50);
}

TEST_F(NodeHelpers, ButtonHandlerGetsTheButton) {
    // The reference keeps the autoreleased target alive for the whole test, whenever the pool is
    // drained.
    engine::RefPtr<Target> target(engine::makeAutoreleased<Target>());
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png", target.get(), &Target::pressed);
    button->activate();
    EXPECT_EQ(target->calls, 1);
    // The sender is the button itself and not one of its pictures, so one handler can serve
    // several buttons and tell them apart.
    EXPECT_EQ(target->lastSender, button);
}

TEST_F(NodeHelpers, ButtonHandlerWithoutArgumentsAndThreePictures) {
    engine::RefPtr<Target> target(engine::makeAutoreleased<Target>());
    KivButtonImage* button =
        KivButtonImage::imageAdd("star.png", "moon.png", "moon.png", target.get(), &Target::pressedPlain);
    // The third file name becomes the disabled picture; it must exist before the lines below look
    // through it.
    ASSERT_NE(button->disabledImage(), nullptr);
    button->activate();
    EXPECT_EQ(target->calls, 1);
    // Disabling swaps which picture is visible and also blocks activate, so the count stays at the
    // 1 reached before.
    button->applyEnabled(false);
    EXPECT_FALSE(button->fetchEnable());
    EXPECT_TRUE(button->disabledImage()->isVisible());
    EXPECT_FALSE(button->normalImage()->isVisible());
    button->activate();
    EXPECT_EQ(target->calls, 1) << "a disabled button does not fire";
}

TEST_F(NodeHelpers, ButtonWithoutHandlerFiresNothing) {
    // Same three pictures as a button with a handler would have, but no target: the disabled
    // picture must not depend on there being one.
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "moon.png", "star.png");
    EXPECT_FALSE(button->hasCallback());
    button->activate();  // must not crash
    EXPECT_NE(button->disabledImage(), nullptr);
}

TEST_F(NodeHelpers, ChangedSelectedPictureShowsWhilePressed) {
    // Both pictures start as star.png, so a selected width of 30 can only come from the change.
    KivButtonImage* button = KivButtonImage::imageAdd("star.png", "star.png");
    button->changeSelectedImage("moon.png");
    auto* selected = dynamic_cast<KivImage*>(button->selectedImage());
    ASSERT_NE(selected, nullptr);
    EXPECT_FLOAT_EQ(selected->fetchWidth(), 30);
    // Puts the button in its pressed state without a touch; the selected picture then replaces the
    // normal one instead of lying over it.
    button->selected();
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(button->normalImage()->isVisible());
}

TEST_F(NodeHelpers, PlainLayerIsWindowSizedAndDrawsNothingEvenWhenFaded) {
    KivLayer* layer = KivLayer::layerAdd(scene());
    EXPECT_EQ(layer->parent(), scene());
    EXPECT_TRUE(layer->isPlain());
    EXPECT_EQ(layer->contentSize(), engine::Size(320, 480));
    // Full opacity and a black colour would show on any layer that fills itself, so a count of 0
    // proves that a plain layer ignores both.
    layer->setOpacity(255);
    layer->setColor(engine::Color3B{0, 0, 0});
    EXPECT_EQ(drawCallsOfOneFrame(), 0u);
}

TEST_F(NodeHelpers, ColourLayerKeepsItsColourAndDrawsIt) {
    // The numbers are red, green, blue and alpha, each clamped to a byte: 300 becomes 255 and -7
    // becomes 0.
    KivLayer* layer = KivLayer::layerAdd(scene(), 10, 20, 300, -7);
    EXPECT_FALSE(layer->isPlain());
    EXPECT_EQ(layer->color(), (engine::Color3B{10, 20, 255}));
    EXPECT_EQ(layer->opacity(), 0);
    EXPECT_EQ(layer->contentSize(), engine::Size(320, 480));
    // The alpha was clamped to 0, so it is raised first to give the frame something to draw.
    layer->setOpacity(128);
    EXPECT_EQ(drawCallsOfOneFrame(), 1u);
}

TEST_F(NodeHelpers, SizedColourLayerGetsItsSizeBeforeItIsAdded) {
    // A wardrobe: 384 x 512 reference units, transparent black.
    KivLayer* layer = KivLayer::layerAdd(scene(), 0, 0, 0, 0, 160, 240);
    EXPECT_EQ(layer->parent(), scene());
    EXPECT_EQ(layer->contentSize(), engine::Size(160, 240));
    // The size given to the creator is only a starting value and can be replaced later.
    layer->applyContentSize(50, 60);
    EXPECT_EQ(layer->contentSize(), engine::Size(50, 60));
}

TEST_F(NodeHelpers, LayerConvertsPointsIntoItsOwnSpace) {
    KivLayer* layer = KivLayer::layerAdd(scene());
    layer->applyPosition(50, 60);
    // The layer's position is subtracted, as it has no scale or rotation: (60 - 50, 70 - 60) is
    // (10, 10).
    EXPECT_EQ(layer->KivconvertToNodeSpace(Vec2(60, 70)), Vec2(10, 10));
    // Touches are off until asked for, so a new layer does not take part in touch handling by
    // itself.
    EXPECT_FALSE(layer->checkTouchEnabled());
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->checkTouchEnabled());
}

TEST_F(NodeHelpers, LayerSettersReachTheNode) {
    KivLayer* layer = KivLayer::layerAdd(scene(), 0, 0, 0, 0);
    layer->applyPositionX(3);
    layer->applyPositionY(4);
    EXPECT_EQ(layer->fetchPosition(), Vec2(3, 4));
    layer->applyRotation(-45);
    EXPECT_FLOAT_EQ(layer->fetchRotation(), -45);
    // A scale of 0 must be stored on both axes as it is.
    layer->applyScale(0);
    EXPECT_FLOAT_EQ(layer->fetchScaleX(), 0);
    EXPECT_FLOAT_EQ(layer->fetchScaleY(), 0);
    layer->applyAnchorPoint(1, 1);
    EXPECT_EQ(layer->anchorPoint(), Vec2(1, 1));
    layer->applyHidden(true);
    EXPECT_FALSE(layer->isVisible());
    layer->applyTag(5);
    EXPECT_EQ(layer->fetchTag(), 5);
    KivImage* child = KivImage::imageAdd(layer, "star.png");
    // A negative order is kept; in the engine's ordering it puts the child behind its parent.
    layer->applyReorder(child, -2);
    EXPECT_EQ(child->zOrder(), -2);
    layer->applyAction(KivMoveBy::applyMove(1, 1, 1));
    EXPECT_EQ(layer->fetchRunAction(), 1u);
}

}  // namespace
