// The credits: the turning wheel on the left edge, three texts on the right, and a back button
// to the single-player menu (which Escape presses too).
#pragma once

#include <string>

#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Scene;
}

class QVUILCreditLayer : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kBackgroundTag = 0;
    static constexpr int kBackButtonTag = 10;

    static engine::Scene* scene();
    static QVUILCreditLayer* create();

    void onGameButtonClick(QVUIGameButton* button) override;

protected:
    ~QVUILCreditLayer() override = default;
    bool init() override;
};
