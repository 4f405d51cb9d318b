// Player records.
#include "rules/QVCPlayerInfo.h"

#include "engine/core/Log.h"

// The caller must keep a reference, for example through addPlayerInfo, or the autoreleased player
// goes away.
QVCPlayerInfo* QVCPlayerInfo::create(QVCString* id, QVCString* alias) {
    QVCPlayerInfo* player = engine::makeAutoreleased<QVCPlayerInfo>();
    player->initWithPlayerIdAndPlayerAlias(id, alias);
    return player;
}

// Keeps references to the given text objects, not copies. Score and protection restart at zero,
// while seqNo and isComputer stay unchanged.
bool QVCPlayerInfo::initWithPlayerIdAndPlayerAlias(QVCString* newPlayerId, QVCString* newPlayerAlias) {
    ENGINE_LOG("Received player id: %s\n", newPlayerId ? newPlayerId->getCString() : "");
    playerId = newPlayerId;
    playerAlias = newPlayerAlias;
    score = 0;
    twisterProtection = 0;
    ENGINE_LOG("Retained player id: %s\n", playerId ? playerId->getCString() : "");
    return true;
}
