// The kit's ready-made effects, run with KivActionEffects::KivEntryAction.
#pragma once

// Values are stable: 0 to 10. Any other value does nothing.
enum ActionEffects : int {
    EntryFromTop = 0,     // slides in from one window height above
    EntryFromBottom = 1,  // slides in from one window height below
    EntryFromLeft = 2,    // slides in from one window width to the left
    EntryFromRight = 3,   // slides in from one window width to the right, bouncing at the end
    ExitToTop = 4,        // moves out one window height up
    ExitToBottom = 5,     // moves out one window height down
    ExitToLeft = 6,       // moves out one window width to the left
    ExitToRight = 7,      // moves out one window width to the right
    Pulse = 8,            // shrinks to 0.8 of the reference scale and back
    Shake = 9,            // jitters around its position for 0.48 seconds
    Jelly = 10,           // stretches wide and tall in turn, then settles at the reference scale
};
