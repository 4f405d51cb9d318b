// A player's badge at their seat: the avatar on its background, the name under it, and a small
// badge with the number of cards the player holds (right of the picture for the bottom and top
// seats, above it for the side seats).
#pragma once

#include <string>

#include "ui/QVUIObject.h"

class QVCString;

class QVUIPlayerDetails : public QVUIObject {
public:
    static constexpr int kBackgroundTag = 1;
    static constexpr int kAvatarTag = 5;
    static constexpr int kNameTag = 7;
    static constexpr int kCountBadgeTag = 9;
    static constexpr int kCountTag = 11;

    // playerSpaceTag is the seat: 10 bottom, 11 right, 12 top, 13 left.
    static QVUIPlayerDetails* create(QVCString* name, int playerSpaceTag);

    // Each fills in the seat's picture name; a tag outside 10 to 13 leaves *name as it was.
    void getBkgImgName(std::string* name) const;
    void getAvatarImgName(std::string* name) const;
    void addAvatarImage();
    void addCardCountImage();
    void updaetCardCount(int count);

    int playerSpaceTag() const { return playerSpaceTag_; }

protected:
    ~QVUIPlayerDetails() override = default;
    bool initWithPlayerNamePlayerSpaceTag(QVCString* name, int playerSpaceTag);

private:
    int playerSpaceTag_ = 0;
};
