// Process-wide state shared by the screens. Plain globals: everything runs on
// the game thread and nothing is locked.
#pragma once

class KivScroll;

// Sound switch: 0 off, 1 on, 3 on and freshly launched (the main menu turns 3
// into 1). 1 and 3 are treated alike everywhere.
extern int all_sound;
// The kid being played, 1 to 4, stored by the character select.
extern int all_character;
// Vertical size in percent that the game view keeps next to an ad banner.
extern float ScalePixels;
// A new ad scale is pending for the scene-level scaling.
extern bool IsScaleWithAnimation;
// Window point of the last tap that fired a drag-strip item.
extern float getposX;
extern float getposY;
// Drag-under-way flag (0 or 1) shared by every drag strip.
extern int scroolTuch;

// The design scene's five tool panels (null outside that scene).
extern KivScroll* Brush_Button_Panel_Menu;
extern KivScroll* Paint1_Button_Panel_Menu;
extern KivScroll* Paint2_Button_Panel_Menu;
extern KivScroll* Buttons_Button_Panel_Menu;
extern KivScroll* Stickers_Button_Panel_Menu;
