// What the draw pile's owner implements to hear a touch on the enabled pile.
#pragma once

class CardsPileProtocol {
public:
    // One call per touch that the enabled pile claims; the owner may disable or remove the pile here.
    virtual void onCardsPileDoubleTapped() = 0;

    virtual ~CardsPileProtocol() = default;
};
