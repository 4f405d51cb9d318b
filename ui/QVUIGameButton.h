// The one push button of the game: a background picture, an optional label and main picture, a
// glow while pressed (laid over the background, or in its place), the button sound on press and
// one click on every release of a touch it claimed, wherever the finger is lifted.
#pragma once

#include "engine/TouchHandler.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUIObject.h"

namespace engine {
class Sprite;
}

class QVUIGameButton : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kBackgroundTag = 10;
    static constexpr int kLabelTag = 11;
    static constexpr int kGlowTag = 12;
    static constexpr int kMainImageTag = 13;

    // The names are kept, not copied: they must outlive the button. A null label makes no
    // label, "" an empty one. Null, building nothing, when the base initialisation fails.
    static QVUIGameButton* create(const char* background, const char* glow, const char* labelText,
                                  bool fromSpriteSheet, ButtonDelegate* delegate);
    static QVUIGameButton* create(const char* background, const char* glow, const char* labelText,
                                  bool fromSpriteSheet, ButtonDelegate* delegate, float fontSize);
    static QVUIGameButton* create(const char* background, const char* glow, const char* labelText,
                                  bool fromSpriteSheet, ButtonDelegate* delegate, float fontSize, bool glowOverlay,
                                  const char* mainImage);

    void updateBackgroundImage(bool pressed);
    // Shows another background picture until the next release restores the stored one.
    void updateMainImage(const char* name);
    // The table's pass button blinks between its two pictures, endlessly.
    void playAnimationOfPassButton();

    // The back key's press: the sound and the click, as a tap would give, but only while the
    // button takes touches (a screen that is leaving has unregistered it). True when it clicked.
    bool clickFromKey();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    // The press is withdrawn: the normal look comes back and nothing is reported.
    void onTouchCancelled(engine::Touch* touch) override;

    const char* backgroundName() const { return background_; }
    bool isGlowOverlay() const { return glowOverlay_; }
    bool isPressed() const { return pressed_; }

protected:
    ~QVUIGameButton() override = default;
    bool initGameButton(const char* background, const char* glow, const char* labelText, bool fromSpriteSheet,
                        ButtonDelegate* delegate, float fontSize, bool glowOverlay, const char* mainImage);

private:
    void initAllWithFontSize(float fontSize);
    // A sprite of a frame name (sprite sheets) or of a picture file, or null with a log line.
    engine::Sprite* makeSprite(const char* name, bool adjustFileName) const;
    void setBackgroundPicture(const char* name);

    const char* background_ = nullptr;  // never null once initialised; not owned
    const char* glow_ = nullptr;        // not owned
    const char* labelText_ = nullptr;   // null: no label; not owned
    const char* mainImage_ = nullptr;   // null: no main picture; not owned
    bool fromSpriteSheet_ = false;
    bool glowOverlay_ = false;
    ButtonDelegate* delegate_ = nullptr;  // not owned
    bool pressed_ = false;                // between a claimed touch's beginning and its end
};
