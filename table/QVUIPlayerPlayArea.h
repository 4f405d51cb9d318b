// A seat's picture under its cards. Every second it starts one run of the turn highlight while
// it is that seat's turn: the human's highlight, or the computers'.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "ui/QVUIObject.h"

namespace engine {
class Animation;
class Sprite;
}  // namespace engine

class QVUIPlayerPlayArea : public QVUIObject {
public:
    static constexpr int kNotTheirTurn = 0;
    static constexpr int kHumansTurn = 1;
    static constexpr int kComputersTurn = 2;
    static constexpr float kTurnStepSeconds = 1.0f;

    // A new autoreleased space with its two highlights loaded and its picture.
    static QVUIPlayerPlayArea* create(std::string frameName);

    void flipSpriteX(bool flip);
    // Turns the picture inside the space; the space keeps its unturned content size.
    void rotateSprite(float degrees);

    engine::Sprite* picture() const { return picture_; }

    int turnState = kNotTheirTurn;  // written by the table as the turn moves

protected:
    QVUIPlayerPlayArea();
    ~QVUIPlayerPlayArea() override = default;
    // Stands in for the base initialisation: the picture, the device's scale, the turn step.
    bool initPlayerAreaWithImage(std::string frameName);

private:
    template <typename T, typename Init>
    friend T* engine::createInitialised(Init&& init);

    void turnStep();

    engine::Sprite* picture_ = nullptr;  // not owned: a child of the space
    // Null when the animation list lacks the entry: the seat then has no highlight.
    engine::RefPtr<engine::Animation> userAnimation_;
    engine::RefPtr<engine::Animation> otherAnimation_;
};
