// The tip pages.
#include "screens/TipPages.h"

#include <array>

#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"

namespace {

// Holds the tip pages in one constant table and looks them up by number. Both text getters go
// through tipPageFor, so its range check covers them too, and then ask for the host's string of
// the key they find. A row's position is its TipType number, so the two orders must change
// together; a missing row would still compile and leave a last page with null keys. Rows that name
// no picture take TipPage's defaults.
constexpr std::array<TipPage, kTipPageCount> kPages = {{
    {"GameHelpDraw2", "TipDraw2Body", TipPicture::Card, kCardValueDraw2, kCardColorRed},
    {"GameHelpDraw4", "TipDraw4Body", TipPicture::Card, kCardValueDraw4, kCardColorBlack},
    {"GameHelpReverse", "TipReverseBody", TipPicture::Card, kCardValueReverse, kCardColorRed},
    {"GameHelpSkip", "TipSkipBody", TipPicture::Card, kCardValueSkip, kCardColorRed},
    {"GameHelpTwister", "TipTwisterBody", TipPicture::TwisterCard, kCardValueTwister, kCardColorBlack},
    {"GameHelpWild", "TipWildBody", TipPicture::Card, kCardValueWild, kCardColorBlack},
    {"TipPickingUpCardHeading", "TipPickingUpCardBody", TipPicture::DrawPile},
    {"TipPlayingACardHeading", "TipPlayingACardBody"},
    {"TipScoringHeading", "TipScoringBody"},
    {"TipDrawAndPlayHeading", "TipDrawAndPlayBody"},
    {"TipDrawAndSkipHeading", "TipDrawAndSkipBody"},
    {"TipScoreGameHeading", "TipScoreGameBody"},
    {"TipRoundGameHeading", "TipRoundGameBody"},
    {"TipStackingHeading", "TipStackingBody", TipPicture::Card, kCardValueDraw2, kCardColorGreen},
    {"TipJumpInHeading", "TipJumpInBody", TipPicture::Card, kCardValue5, kCardColorBlue},
    {"TipSevenZeroHeading", "TipSevenZeroBody", TipPicture::Card, kCardValue7, kCardColorYellow},
    {"TipDrawToPlayHeading", "TipDrawToPlayBody", TipPicture::DrawPile},
    {"TipChallengeHeading", "TipChallengeBody", TipPicture::Card, kCardValueDraw4, kCardColorBlack},
}};
// The settings store's tip cursor walks exactly these pages.
static_assert(kTipPageCount == QVCSettingManager::kNumberOfTips + QVCSettingManager::kNumberOfHouseRuleTips);

std::string hostText(const char* key) { return QVCLocalizabaleString::create()->getStringForKey(key); }

}  // namespace

const TipPage* tipPageFor(TipType type) {
    // A TipType can carry any 32-bit number, so both ends are checked, and before the cast, which
    // would turn a negative number into a huge index.
    if (type < 0 || type >= kTipPageCount) return nullptr;
    // The pointer leads into the constant table: it stays valid throughout and is not the caller's
    // to free.
    return &kPages[static_cast<std::size_t>(type)];
}

std::string getHeadingForTipType(TipType type) {
    const TipPage* page = tipPageFor(type);
    return page ? hostText(page->headingKey) : std::string();
}

std::string getTextForTipType(TipType type) {
    const TipPage* page = tipPageFor(type);
    return page ? hostText(page->bodyKey) : std::string();
}
