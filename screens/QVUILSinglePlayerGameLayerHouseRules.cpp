// The game screen's side of the house rules: a draw owed to the human answered with a card, taken
// or challenged, and the seat messages of each house rule's moment.
#include "rules/QVCCardInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"

void QVUILSinglePlayerGameLayer::onDrawStackedOn(QVCString*, int owed) {
    offerDrawAnswer(owed, false);
    showStackedTotal();
}

void QVUILSinglePlayerGameLayer::takeOwedDraw() {
    withdrawDrawAnswer();
    stepTaken_ = true;
    controller->takeStackedDraw();
}
