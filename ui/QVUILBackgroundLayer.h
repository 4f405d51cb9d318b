// The full-screen background picture that the screens put behind everything else, scaled so
// that it covers the whole window.
#pragma once

#include "ui/QVUIObject.h"

class QVUILBackgroundLayer : public QVUIObject {
public:
    static constexpr int kPictureTag = 11;

    enum class Picture {
        Menu,  // "menuscreen.png": the menus' and the game table's
        Help,  // "helpscreen.png": the tips'
    };

    // A missing picture leaves the background bare: the screen in front still works.
    static QVUILBackgroundLayer* create(Picture picture);

protected:
    ~QVUILBackgroundLayer() override = default;

    bool initWithPicture(Picture picture);
};
