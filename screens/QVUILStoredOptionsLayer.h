// A screen of stored options (screens/StoredOptionScreens.h): a column of option rows under a
// heading, top to bottom in the options' order, with a back button to the options screen (which
// Escape presses too). A tap on a row stores the option's next value at once; the screen stores
// nothing itself.
#pragma once

#include "screens/StoredOptionScreens.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Scene;
}

class QVUILStoredOptionsLayer : public QVUILBaseLayer, public ButtonDelegate {
public:
    // The rows' tags follow the first one in the options' order.
    static constexpr int kFirstRowTag = 10;
    static constexpr int kBackTag = 30;
    static constexpr int kChildZ = 100;

    static constexpr int rowTag(int row) { return kFirstRowTag + row; }

    // A new scene holding a new layer of the screen; as a template, a factory the scene switcher takes.
    template <const StoredOptionsScreen& Screen>
    static engine::Scene* scene() {
        return sceneOf(Screen);
    }
    static engine::Scene* sceneOf(const StoredOptionsScreen& screen);
    // The screen must outlive the layer (the screens are constants).
    static QVUILStoredOptionsLayer* create(const StoredOptionsScreen& screen);

    const StoredOptionsScreen& screen() const { return *screen_; }

    void onGameButtonClick(QVUIGameButton* button) override;

protected:
    ~QVUILStoredOptionsLayer() override = default;
    bool initWithScreen(const StoredOptionsScreen& screen);

private:
    // Nothing here reacts to touches once the screen is on its way out.
    void stopReacting();

    const StoredOptionsScreen* screen_ = nullptr;
};
