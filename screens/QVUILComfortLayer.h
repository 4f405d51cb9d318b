// The comfort settings (services/ComfortOptions.h) as a column of option rows under a heading,
// top to bottom in their order, with a back button to the options screen (which Escape presses
// too). A tap on a row stores the setting's next value at once; the screen stores nothing itself.
#pragma once

#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Scene;
}

class QVUILComfortLayer : public QVUILBaseLayer, public ButtonDelegate {
public:
    // The rows' tags follow the first one in the settings' order.
    static constexpr int kFirstRowTag = 10;
    static constexpr int kBackTag = 30;
    static constexpr int kChildZ = 100;

    static constexpr int rowTag(int setting) { return kFirstRowTag + setting; }

    static engine::Scene* scene();
    static QVUILComfortLayer* create();

    void onGameButtonClick(QVUIGameButton* button) override;

protected:
    ~QVUILComfortLayer() override = default;
    bool init() override;

private:
    // Nothing here reacts to touches once the screen is on its way out.
    void stopReacting();
};
