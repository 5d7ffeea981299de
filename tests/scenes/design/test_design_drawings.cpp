// The design scene keeps the child's picture in drawings/: once per way out
// when something changed, never for nothing, before Clear, the same file for
// the same picture; the shelf's names, order, limit and failures.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design_fixture.h"
#include "engine/image.h"
#include "scenes/design/DrawingShelf.h"
#include "screens/SelectView.h"
#include "shell/GameApp.h"

namespace {

namespace fs = std::filesystem;
using design_test::DesignTest;
using engine::Vec2;

// The ways out are public because the table of member pointers below is built outside the class.
// Each steps the director itself, so a test can look at the folder as soon as one returns.
class DrawingsTest : public DesignTest {
public:
    // The ways out of the scene, and the two moments it stays in and keeps.
    void home() { tap(680, 750), step(2); }
    void backKey() { back(), step(2); }
    void closeGame() { director().end(), step(); }
    void background() {
        GameApp app;
        app.onEnterBackground();
        step();
        app.onEnterForeground();
        step();
    }
    void clear() { mainButton(5); }

protected:
    // The shelf is shared by the whole process and logs a failing folder once, so its memory of
    // failures is reset or an earlier test could swallow the line a later one counts.
    void SetUp() override {
        DesignTest::SetUp();
        DrawingShelf::shared().resetFailureLog();
    }
    // Waits for pending writes before the base fixture is taken down, then puts writing back on
    // the game's thread, since that setting would otherwise reach the next test through the shared
    // shelf. The check is an EXPECT, so the rest of the teardown runs even when it fails.
    void TearDown() override {
        DrawingShelf& shelf = DrawingShelf::shared();
        EXPECT_EQ(shelf.settle(60), 0u);
        shelf.setWritingOffThread(false);
        DesignTest::TearDown();
    }
    static std::string folder() { return DrawingShelf::folder(); }
    // Settles first, so a drawing still being written is counted; reading the folder straight
    // after a way out could miss it.
    static std::vector<std::string> drawings() {
        DrawingShelf::shared().settle(60);
        return DrawingShelf::list(folder());
    }
    void paint() { stroke(Vec2(60, 300), Vec2(220, 340)); }
    // Counts the trace lines that begin with "log " and the prefix: rfind from position 0 can
    // match only at the start, and each match adds 1.
    std::size_t logged(const std::string& prefix) const {
        std::size_t n = 0;
        for (const auto& line : trace_) n += line.rfind("log " + prefix, 0) == 0;
        return n;
    }
};

struct WayOut {
    const char* what;
    void (DrawingsTest::*take)();
};

// Each way the picture is kept: those that leave the scene, the game going
// to the background (a phone's last word before it may end the game), and Clear.
const WayOut kWaysOut[] = {
    {"home", &DrawingsTest::home},
    {"back key", &DrawingsTest::backKey},
    {"the game closed", &DrawingsTest::closeGame},
    {"background", &DrawingsTest::background},
    {"clear", &DrawingsTest::clear},
};

// GoogleTest finds this by the argument's type and prints the way's name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.what; }

class DrawingWaysOut : public DrawingsTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(DrawingWaysOut, APaintedPictureIsKeptOnceAsAPngOfTheFrame) {
    paint();
    ASSERT_TRUE(drawings().empty()) << "kept while the child was still painting";
    (this->*GetParam().take)();
    const std::vector<std::string> kept = drawings();
    ASSERT_EQ(kept.size(), 1u);
    engine::Image picture;
    ASSERT_TRUE(picture.loadPng(folder() + kept.front()));
    EXPECT_EQ(picture.width(), 640);
    EXPECT_EQ(picture.height(), 960);
    EXPECT_EQ(logged("Design: the drawing is kept in drawings/"), 1u);
}

TEST_P(DrawingWaysOut, NothingPaintedKeepsNothing) {
    // Choosing a pencil and a strip is not painting; home's touch lays a dab
    // under the button that the child never sees, which is not either.
    choosePencil(5);
    mainButton(2);
    (this->*GetParam().take)();
    EXPECT_TRUE(drawings().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DrawingWaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& info) {
                             // A parameterised test's name may hold only letters, digits and
                             // underscores, so "back key" becomes "back_key". The cast is there
                             // because isalnum is undefined for negative chars.
                             std::string name = info.param.what;
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(DrawingsTest, ClearRightAfterAKeepWritesNothingAndTheNextPictureIsANewDrawing) {
    paint();
    clear();
    ASSERT_EQ(drawings().size(), 1u);
    // The canvas is already empty here, so neither this Clear nor the back key after it may add to
    // the one drawing.
    clear();
    back(), step(2);
    EXPECT_EQ(drawings().size(), 1u) << "an empty canvas was kept";

    // A fresh scene over the same folder: Clear keeps one picture and the back key another, which
    // with the first makes 3.
    open();
    paint();
    clear();
    paint();
    back(), step(2);
    EXPECT_EQ(drawings().size(), 3u);
}

TEST_F(DrawingsTest, TheSamePictureKeptAgainRewritesItsOwnFile) {
    paint();
    background();
    const std::vector<std::string> first = drawings();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(design_->drawingKeeper().name(), first.front());
    // Set back an hour so that a rewrite is plainly later even where file times are coarse. The
    // time is then read back, as the file system may have rounded it.
    fs::last_write_time(folder() + first.front(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto before = fs::last_write_time(folder() + first.front());

    stroke(Vec2(60, 200), Vec2(220, 220));
    back(), step(2);
    // The same list means the same single name: the later strokes went into the first file, not
    // into a second one.
    EXPECT_EQ(drawings(), first);
    EXPECT_GT(fs::last_write_time(folder() + first.front()), before) << "the later strokes were not kept";
}

TEST_F(DrawingsTest, AStickerAloneOrMovedIsAChange) {
    const int tag = placeSticker(1, 3);
    run(1);
    clear();
    EXPECT_EQ(drawings().size(), 1u);

    placeSticker(2, 1);
    run(1);
    background();
    ASSERT_EQ(drawings().size(), 2u);
    const std::string second = folder() + design_->drawingKeeper().name();
    const auto before = fs::last_write_time(second) - std::chrono::hours(1);
    fs::last_write_time(second, before);
    // Dragged, not painted: still a change of the picture.
    KivImage* s = design_->sticker(tag + 1);
    ASSERT_NE(s, nullptr);
    const Vec2 at = s->position();
    downAt(at);
    step();
    moveAt(at + Vec2(30, 20));
    step();
    upAt(at + Vec2(30, 20));
    step();
    back(), step(2);
    EXPECT_EQ(drawings().size(), 2u);
    EXPECT_GT(fs::last_write_time(second), before) << "the dragged sticker was not kept";
}

TEST_F(DrawingsTest, TheOldestGoWhenANewOneWouldPassTwoHundred) {
    fs::create_directories(folder());
    std::vector<std::string> old;
    for (int i = 0; i < 200; ++i) {
        // Minutes apart, and within one second the numbered ones after the plain one.
        const std::string name = i % 10 == 0 ? "drawing-20200101-0000" + std::to_string(10 + i / 10) + ".png"
                                             : "drawing-20200101-0000" + std::to_string(10 + i / 10) + "-" +
                                                   std::to_string(i % 10 + 1) + ".png";
        std::ofstream(folder() + name) << "old " << i;
        old.push_back(name);
    }
    // Not drawings of the game: never counted, never removed.
    std::ofstream(folder() + "notes.txt") << "mine";
    // The link has a valid drawing name older than all the others, so only its being a link can
    // keep it out of the list and save it from removal.
    fs::create_symlink(folder() + "notes.txt", folder() + "drawing-19990101-000000.png");
    ASSERT_EQ(DrawingShelf::list(folder()), old) << "oldest first";

    paint();
    back(), step(2);
    const std::vector<std::string> kept = drawings();
    // 200 old drawings and the new one make 201, so just old[0] has to go.
    ASSERT_EQ(kept.size(), DrawingShelf::kMaxDrawings);
    EXPECT_FALSE(fs::exists(folder() + old[0]));
    EXPECT_TRUE(fs::exists(folder() + old[1]));
    EXPECT_EQ(std::find(old.begin(), old.end(), kept.back()), old.end()) << "the new one is not the newest";
    EXPECT_TRUE(fs::exists(folder() + "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(folder() + "drawing-19990101-000000.png"));
}

TEST_F(DrawingsTest, AFolderThatCannotBeWrittenIsLoggedOnceAndTheGameGoesOn) {
    // A file where the folder should be: nothing can be made in it.
    std::ofstream(scratch_.path() / DrawingShelf::kFolderName) << "in the way";
    paint();
    clear();
    paint();
    clear();
    paint();
    back(), step(2);
    EXPECT_EQ(logged("drawings: cannot keep drawings in"), 1u);
    EXPECT_NE(screen<SelectView>(), nullptr) << "the back key did not go on to the character select";
}

TEST_F(DrawingsTest, WrittenBesideTheGameAndWaitedForAtTheEnd) {
    DrawingShelf::shared().setWritingOffThread(true);
    paint();
    clear();
    paint();
    back(), step(2);
    // Settled here rather than through drawings(), which drops the count of writes still pending.
    EXPECT_EQ(DrawingShelf::shared().settle(60), 0u);
    EXPECT_EQ(DrawingShelf::list(folder()).size(), 2u);
}

struct NameCase {
    const char* name;
    bool drawing;
};

// A number after the time is optional; 2 and 123 pass, while 0, an empty one and one of seven
// digits do not.
TEST(DrawingShelf, TellsItsOwnNamesFromOthers) {
    const NameCase cases[] = {
        {"drawing-20270104-093000.png", true},     {"drawing-20270104-093000-2.png", true},
        {"drawing-20270104-093000-123.png", true}, {"drawing-20270104-093000-0.png", false},
        {"drawing-20270104-093000-.png", false},   {"drawing-2027014-093000.png", false},
        {"drawing-20270104_093000.png", false},    {"drawing-20270104-093000.png.part", false},
        {"Drawing-20270104-093000.png", false},    {"drawing-20270104-0930x0.png", false},
        {"screenshot-20270104-093000.png", false}, {"drawing-20270104-093000-1234567.png", false},
    };
    for (const NameCase& c : cases) EXPECT_EQ(DrawingShelf::isDrawingName(c.name), c.drawing) << c.name;
}

TEST_F(DrawingsTest, ANameTakenInItsSecondGetsTheNextNumber) {
    std::tm moment{};
    moment.tm_year = 2027 - 1900, moment.tm_mon = 0, moment.tm_mday = 4;
    // The -1 lets mktime work out daylight saving. It reads the fields as local time, so the
    // expected names hold in any time zone.
    moment.tm_hour = 9, moment.tm_min = 30, moment.tm_sec = 5, moment.tm_isdst = -1;
    const std::time_t when = std::mktime(&moment);
    DrawingShelf& shelf = DrawingShelf::shared();
    EXPECT_EQ(shelf.newName(when), "drawing-20270104-093005.png");
    // newName only proposes a name and makes no file, so the test creates each one to have it
    // count as taken; numbering starts at 2.
    fs::create_directories(folder());
    std::ofstream(folder() + "drawing-20270104-093005.png") << "x";
    EXPECT_EQ(shelf.newName(when), "drawing-20270104-093005-2.png");
    std::ofstream(folder() + "drawing-20270104-093005-2.png") << "x";
    EXPECT_EQ(shelf.newName(when), "drawing-20270104-093005-3.png");
}

}  // namespace
