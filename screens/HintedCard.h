// The card the hint points at: the one the hard computer would play from the human's hand now.
// The hint button, the keyboard's hint and the self-playing seat all ask this.
#pragma once

class QVCCardInfo;
class QVUILSinglePlayerGameLayer;

// The card, or null (no match, or it would draw). Its choice names a colour on the wild it picks;
// every card is given back the colour it had, for the human names it in the chooser.
QVCCardInfo* hardComputersCard(QVUILSinglePlayerGameLayer* table);
