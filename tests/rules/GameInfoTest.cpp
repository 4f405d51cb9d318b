// The match record: options from the settings or drawn for a tryout, players, the opening deal
// and the change of deck between rounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "RulesFixtures.h"

namespace {

using rules_test::MatchTest;

// Makes match records and checks the options they take, how players are found and stored, what the
// opening deal puts where and what a new round resets or keeps. The fixture's settings object
// lists the questions it is asked, so the tests pin the order of the queries as well as the
// values. Options have to be set before makeMatch, because the record reads them while it is being
// made. The last test points the file search at a folder of its own and puts the game's assets
// back at the end.
TEST_F(MatchTest, NormalMatchReadsTheStoredOptionsTargetFirst) {
    settings.complexity = kGameComplexityMedium;
    settings.target = kGameRounds10;
    settings.winCondition = kGameWinConditionRounds;
    settings.drawMode = kGameDrawModeDrawAndPlay;
    settings.twisterMode = kGameTwisterDisabled;
    makeMatch(2);
    EXPECT_EQ(settings.asked,
              (std::vector<std::string>{"complexity", "target", "drawMode", "twisterMode", "winCondition"}));
    EXPECT_EQ(game->complexity, kGameComplexityMedium);
    EXPECT_EQ(game->typeDetails, kGameRounds10);
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
    EXPECT_EQ(game->roundNumber, 1);
    // The full deck has 112 cards. With twisters disabled its four twisters stay out, which leaves
    // 108.
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 108u);
}

TEST_F(MatchTest, TryoutMatchDrawsItsOptionsAndTheTargetForTheDrawnCondition) {
    game = QVCGameInfo::create();
    game->initNewSinglePlayerGameWithTryoutGame(true, settings);
    // The win condition is drawn before the target, the reverse of the stored options above,
    // because the target is drawn for that condition.
    EXPECT_EQ(settings.asked, (std::vector<std::string>{"complexity", "randomWinCondition", "randomTarget",
                                                        "randomDrawMode", "randomTwisterMode"}));
    EXPECT_EQ(settings.askedTargetFor, kGameWinConditionRounds);
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->typeDetails, kGameRounds5);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 108u);
    // Starting a tryout seats nobody by itself.
    EXPECT_EQ(game->getTotalPlayerCount(), 0);
}

TEST_F(MatchTest, PlayersAreFoundBySeatAndByIdText) {
    makeMatch(4);
    EXPECT_EQ(game->getTotalPlayerCount(), 4);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceThird), game->players->objectAtIndex(2));
    EXPECT_EQ(game->getPlayerInfoForPlayerId(QVCString::create("P3")), seat(3));
    EXPECT_EQ(game->getPlayerInfoForPlayerId(QVCString::create("P9")), nullptr);
    EXPECT_EQ(game->getPlayerInfoForPlayerId(nullptr), nullptr);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(7)), nullptr);
}

TEST_F(MatchTest, PlayerRecordSharesOneStringAsIdAndAlias) {
    // Must exist before the player is created, since both expected lines are logged during
    // creation.
    engine::LogCapture log;
    QVCString* name = QVCString::create("Robin");
    engine::RefPtr<QVCPlayerInfo> player = QVCPlayerInfo::create(name, name);
    EXPECT_EQ(player->playerId.get(), player->playerAlias.get());
    EXPECT_EQ(name->retainCount(), 3u);  // the pool's reference and the player's two
    EXPECT_EQ(player->score, 0);
    EXPECT_EQ(player->twisterProtection, 0);
    EXPECT_TRUE(log.contains("Received player id: Robin\n"));
    EXPECT_TRUE(log.contains("Retained player id: Robin\n"));
}

TEST_F(MatchTest, OpeningDealPutsTheStartingCardDownThenSevenEach) {
    engine::random::seed(99);
    makeMatch(4);
    game->dealCardsToAllPlayers();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(idOf(s)), 7);
    // Only the four hands of seven leave the pile's count: 112 - 28 = 84. The starting card lies
    // on the discard pile but is not subtracted here.
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 112u - 28u);
    engine::Array* top = game->cardManager->getLastFourDiscardedCards();
    ASSERT_EQ(top->count(), 1u);
    // The starting card carries this marker in place of a player's id, as no seat played it.
    EXPECT_EQ(top->objectAtIndexAs<QVCCardInfo>(0)->playerId->getString(), "specialFirstCardDraw");
}

TEST_F(MatchTest, NewRoundBringsAFullDeckAndKeepsPlayersAndScores) {
    makeMatch(2);
    game->dealCardsToAllPlayers();
    seat(1)->score = 42;
    QVCCardManager* oldDeck = game->cardManager;
    // The reference keeps the array alive across the new round, so the old hand can still be read
    // after the deck has started over.
    engine::RefPtr<engine::Array> oldHand = oldDeck->getAllCardInfoForPlayer(idOf(0));

    EXPECT_TRUE(game->startNewGameRound());
    EXPECT_EQ(game->roundNumber, 2);
    EXPECT_EQ(game->cardManager.get(), oldDeck) << "the deck starts over, it is not made again";
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 112u);
    EXPECT_EQ(game->cardManager->getLastFourDiscardedCards()->count(), 0u);
    for (int s = 0; s < 2; ++s) EXPECT_EQ(game->cardManager->getTotalNumberOfCardsForPlayer(idOf(s)), 0);
    EXPECT_EQ(seat(1)->score, 42);
    EXPECT_EQ(game->getTotalPlayerCount(), 2);
    // A card the table still holds keeps its face until it is dealt again.
    EXPECT_EQ(oldHand->count(), 7u);
    EXPECT_EQ(oldHand->objectAtIndexAs<QVCCardInfo>(0)->playerId->getString(), "P0");
    game->dealCardsToAllPlayers();
    // Two hands of seven. The starting card does not count as under play.
    EXPECT_EQ(game->cardManager->getNumberOfCardsUnderPlay(), 14u);
}

// The rounds of a match deal from the card data the match started with; a file changed on disk
// counts from the next match.
TEST_F(MatchTest, ACardDataFileChangedDuringAMatchCountsFromTheNextMatch) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("spectra-card-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / QVCCardManager::kCardDataFile;
    std::filesystem::copy_file(std::filesystem::path(SPECTRA_ASSETS_DIR) / QVCCardManager::kCardDataFile, file,
                               std::filesystem::copy_options::overwrite_existing);
    // Has to come before makeMatch, so that the match reads its card data from the copy that is
    // changed below.
    engine::FileUtils::shared().setSearchPaths({folder.string()});
    settings.twisterMode = kGameTwisterDisabled;
    makeMatch(2);
    ASSERT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 108u);

    // Item0, a green 0, becomes a twister: a deck without twisters has one card fewer.
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string data = text.str();
    const std::string green0 = "<integer>0</integer>\n\t\t<key>cardvalue</key>\n\t\t<integer>0</integer>";
    const std::size_t at = data.find(green0);
    ASSERT_NE(at, std::string::npos);
    // The search text ends in "0</integer>", 11 characters, so its size less 11 is the offset of
    // the card value's digit. That one character gives way to "15", and the rest of the file moves
    // along by one.
    data.replace(at + green0.size() - std::string("0</integer>").size(), 1, "15");
    // The temporary stream is closed at the end of this statement, so the whole changed file is on
    // disk before the next round starts.
    std::ofstream(file) << data;

    game->startNewGameRound();
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 108u);
    makeMatch(2);
    // Item0 is now a fifth twister and stays out with the other four: 112 - 5 = 107.
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 107u);
    game->startNewGameRound();
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 107u);

    // The match is let go and the search paths are set back before the folder is deleted, so
    // neither depends on files that are gone.
    game = nullptr;
    rules_test::useGameAssets();
    std::filesystem::remove_all(folder);
}

}  // namespace
