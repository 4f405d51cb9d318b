// A match record for the table's tests: two or four players named "P0".."P3" (the human at seat
// 0) on the game's card data, with the hands and the discard pile the test asks for.
#pragma once

#include <string>

#include "engine/core/RefPtr.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "tests/support/FixedSettings.h"

namespace tabletest {

inline QVCGameInfo* makeMatch(int playerCount, rules_test::FixedSettings& settings) {
    QVCGameInfo* match = QVCGameInfo::create();
    match->initNewSinglePlayerGameWithTryoutGame(false, settings);
    for (int seat = 0; seat < playerCount; ++seat) {
        QVCString* id = QVCString::create(std::string(1, 'P') + static_cast<char>('0' + seat));
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, id);
        player->seqNo = static_cast<PlayerSequence>(seat);
        player->isComputer = seat == 0 ? 0 : 1;
        match->addPlayerInfo(player);
    }
    return match;
}

}  // namespace tabletest
