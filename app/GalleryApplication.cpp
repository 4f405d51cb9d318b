// The gallery's start and its pause in the background.
#include "app/GalleryApplication.h"

#include "app/GalleryLayer.h"
#include "engine/Director.h"
#include "services/QVCGameUtils.h"

namespace app {

// Starts the gallery at 60 frames a second, loading the sprite sheets before it builds the scene,
// because the layer reads the frame names while it is created; in the background the director is
// paused until the application returns.
bool GalleryApplication::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::shared();
    director.setAnimationInterval(1.0 / 60.0);
    director.setDepthTest(false);
    QVCGameUtils::getInstance()->loadImagesForCurrDeviceType();
    director.runWithScene(GalleryLayer::scene(firstPage_));
    return true;
}

void GalleryApplication::applicationDidEnterBackground() { engine::Director::shared().pause(); }

void GalleryApplication::applicationWillEnterForeground() { engine::Director::shared().resume(); }

}  // namespace app
