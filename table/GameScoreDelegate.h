// What the score board's owner implements to hear the touch that dismisses the board.
#pragma once

class GameScoreDelegate {
public:
    // Called for each touch the board claims; the owner unregisters and removes the board here.
    virtual void onScoreSpriteDismiss() = 0;

    virtual ~GameScoreDelegate() = default;
};
