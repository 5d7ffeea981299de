// Sharing to social networks, mail and the photo album. This host offers none
// of them, so every operation does nothing; the screens do not call them.
// Game thread only.
#pragma once

namespace engine {
class Node;
}

class KivShare {
public:
    static void KivFacebook() {}
    static void KivTwitter() {}
    static void KivInstagram() {}
    static void KivEmail() {}
    static void KivSaveImageInAlbum() {}
    static void KivTakePhoto(engine::Node*) {}
    static void KivShareKitDelegate() {}
    static void KivLogout() {}
};
