// The tables the body wash's sources share: the button sound, the obstacles'
// looks, voices and sounds, the tool icons' slide-in, the z-orders, and the
// places (reference canvas) of the settings menu, the hammer and the basket;
// and the one random draw in a range the tools use. A table only one source
// uses stays in that source. Private to the scene's own files.
#pragma once

#include "engine/random.h"
#include "scenes/bodywash/HelloWorld.h"

namespace bodywash {

constexpr const char* kButtonSound = "button.m4a";

struct Point {
    float x, y;
};
struct ObstacleLook {
    const char* front;
    Point frontAt;
    const char* piecePattern;
    int pieces;
    Point pieceAt[HelloWorld::kMaxPieces];
    const char* openingVoice;
    const char* blowSound;
    const char* breakSound;
    int hint;  // obstacle hint number, 1 to 3
    Point arrowAt;
};
constexpr const char* kStuck = "I am Stuck Here Please Get me Out.m4a";
constexpr const char* kFreezing = "AAh its Freezing Please Break it fast.m4a";
constexpr ObstacleLook kObstacles[4] = {
    {"bar_full.png", {448, 360}, "bar_%d.png", 7,
     {{380, 207}, {342, 322}, {322, 497}, {444, 470}, {586, 492}, {546, 340}, {533, 207}}, kStuck, "Hamering.m4a",
     "Barrel breaking.m4a", 1, {630, 450}},
    {"brick_Full.png", {448, 360}, "brick_%d.png", 6,
     {{340, 205}, {329, 367}, {332, 497}, {566, 512}, {543, 398}, {546, 217}}, kStuck, "Hammering on brick.m4a",
     "Brick break.m4a", 2, {630, 450}},
    {"iceb_full.png", {448, 360}, "iceb_%d.png", 6,
     {{321, 221}, {338, 361}, {356, 495}, {530, 498}, {445, 298}, {465, 240}}, kFreezing, "Hammering on snow.m4a",
     "Snow break.m4a", 3, {630, 450}},
    {"icef_Face.png", {448, 720}, "icef_%d.png", 7,
     {{350, 660}, {389, 629}, {376, 771}, {401, 848}, {537, 821}, {547, 687}, {529, 632}}, kFreezing,
     "Hammering on snow.m4a", "Snow break.m4a", 3, {630, 730}},
};

struct IconLook {
    const char* file;
    float startY;
    float endY;
    float slideSeconds;
    float jellySeconds;
    float pulseDelay;
};
constexpr IconLook kIcons[HelloWorld::kToolIcons] = {
    {"Shorts_Demo.png", 890, 870, 0.5f, 0.1f, 0.3f}, {"Towl_Demo.png", 760, 720, 0.7f, 0.3f, 0.4f},
    {"comb_Demo.png", 630, 570, 0.9f, 0.5f, 0.5f},   {"Soap_Demo.png", 500, 420, 1.1f, 0.7f, 0.6f},
    {"Brush_Demo.png", 370, 270, 1.3f, 0.9f, 0.7f},  {"Shampoo_Demo.png", 240, 120, 1.5f, 1.1f, 0.8f},
};
constexpr float kIconStartX = -80, kIconX = 80;
constexpr int kHalfSeen = 100;

// Z-orders.
constexpr int kClothesZ = 1;
constexpr int kSpitZ = 2;
constexpr int kDraggedZ = 2;
constexpr int kObstacleZ = 5;
constexpr int kHammerZ = 6;
constexpr int kSplashZ = 11;
constexpr int kMenuItemZ = 11;
constexpr int kMenuButtonZ = 12;
constexpr int kSparkleZ = 10;

// Settings menu places (reference canvas).
constexpr Point kMenuAt = {710, 65};
constexpr Point kHomeOpen = {610, 65};
constexpr Point kKidsOpen = {710, 175};
constexpr Point kLegCareStart = {710, 165};
constexpr Point kLegCareClosed = {710, 175};
constexpr Point kLegCareOpen = {710, 275};
constexpr Point kSoundOpen = {510, 65};
constexpr float kMenuSeconds = 1.0f;
constexpr float kLeaveSeconds = 0.5f;

// Hammer.
constexpr Point kPlateAt = {630, 310};
constexpr Point kHammerButtonAt = {605, 333};
constexpr float kProbeLeft = 250, kProbeUp = 50;
constexpr float kBreakStep1 = 2.0f, kBreakStep2 = 1.5f, kBreakStep3 = 1.5f;

// Basket.
constexpr Point kBasketAway = {1010, 100};
constexpr Point kBasketAt = {630, 100};
constexpr Point kInBasket = {602, 170};
constexpr Point kShirtAt = {448, 440};
constexpr Point kTrousersAt = {448, 230};

inline double randomIn(double lo, double hi) { return engine::Random::shared().range(lo, hi); }

}  // namespace bodywash
