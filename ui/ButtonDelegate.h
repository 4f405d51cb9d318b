// What a screen implements to hear its buttons; it tells them apart by their tags.
#pragma once

class QVUIGameButton;

class ButtonDelegate {
public:
    // Called once per release of a touch the button claimed, after its normal look is back; the
    // delegate may remove or release the button here.
    virtual void onGameButtonClick(QVUIGameButton* button) = 0;

    virtual ~ButtonDelegate() = default;
};
