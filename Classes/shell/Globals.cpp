/*
 * Defines the shared variables and their start values: sound off, no kid chosen, ad scale at 100
 * percent, panels null.
 */
#include "shell/Globals.h"

int all_sound = 0;
int all_character = 0;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
float getposX = 0.0f;
float getposY = 0.0f;
int scroolTuch = 0;

KivScroll* Brush_Button_Panel_Menu = nullptr;
KivScroll* Paint1_Button_Panel_Menu = nullptr;
KivScroll* Paint2_Button_Panel_Menu = nullptr;
KivScroll* Buttons_Button_Panel_Menu = nullptr;
KivScroll* Stickers_Button_Panel_Menu = nullptr;
