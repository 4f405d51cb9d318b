// The full-screen background picture that the screens put behind everything else, scaled so
// that it covers the whole window.
#pragma once

#include "ui/QVUIObject.h"

class QVUILBackgroundLayer : public QVUIObject {
public:
    static constexpr int kPictureTag = 11;

    // A new autoreleased node, not yet initialised: one of the three initialisers picks the picture.
    static QVUILBackgroundLayer* create();

    // The menus' background; true whatever the picture did.
    bool initBackground();
    // "menuscreen.png", the game table's background.
    bool initGameViewBackGround();
    // "helpscreen.png", the tips screen's.
    bool initHelpLayerBackGround();

protected:
    ~QVUILBackgroundLayer() override = default;

private:
    bool initWithPicture(const char* picture);
};
