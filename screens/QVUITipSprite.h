// The tips, one page at a time: a heading, a picture where the tip is about a card or the draw
// pile, the text, and back, previous and next buttons. A screen of its own from the menu's help
// button, or an overlay on the game table that tells the table when it closes. Each opening and
// each page turn moves the stored tip cursor, so the tour goes on where it stopped.
#pragma once

#include "screens/TipPages.h"
#include "ui/ButtonDelegate.h"
#include "ui/QVUILBaseLayer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// What sits under the tips overlay: told once, when the overlay has closed.
class TipSpriteLayerDelegate {
public:
    virtual void onTipSpriteDismissed() = 0;

protected:
    virtual ~TipSpriteLayerDelegate() = default;
};

class QVUITipSprite : public QVUILBaseLayer, public ButtonDelegate {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kBodyTag = 2;
    static constexpr int kPictureTag = 3;
    static constexpr int kProtectionTag = 4;
    static constexpr int kBackTag = 5;
    static constexpr int kNextTag = 6;
    static constexpr int kPreviousTag = 7;
    static constexpr int kHeadingTag = 10;
    static constexpr int kCardValueTag = 20;  // the value picture on the card picture

    static constexpr int kBackgroundZ = 50;
    static constexpr int kBodyZ = 55;
    static constexpr int kPictureZ = 60;
    static constexpr int kButtonZ = 65;

    // The help screen: a new scene holding a new page, not over a match.
    static engine::Scene* scene();
    // Reports the help event to the host and shows the page after the stored one.
    static QVUITipSprite* create();

    void onGameButtonClick(QVUIGameButton* button) override;

    void initAndDisplayNextTip();
    void displayTipForTipType(TipType type);
    // The buttons leave touch dispatch and the page's heading, text and pictures go.
    void removeAllButtonListners();

    // Set by the game screen when it lays the tips over the table.
    bool isInGame = false;
    TipSpriteLayerDelegate* tipDelegate = nullptr;  // not owned

    TipType shownTip() const { return shown_; }

protected:
    ~QVUITipSprite() override = default;
    bool init() override;

private:
    void displayButtonOnBkgScreen();
    QVUIGameButton* addButton(int tag, const char* picture, const char* glow, engine::Vec2 position);
    void displayHeading(TipType type);
    // The picture of the page at the left-picture place; null for a text page.
    engine::Node* displayPicture(const TipPage& page);
    void displayTextWithStartingPosWithContentsSizeWithBkgImg(const std::string& text, engine::Vec2 start,
                                                              engine::Size box);
    engine::Sprite* getSpecialCardOfValueWithColor(CardValue value, CardColor colour) const;
    // Where the left edge of the picture's right-hand text goes: past 0.6 of the picture's width.
    float rightEdgeOf(const engine::Node* picture) const;
    void turnPage(int tip);

    TipType shown_ = kTipTypeDraw2;
};
