// A whole single-player match as one versioned text, to continue it later exactly where it was:
// the options, the seats, the turn, the deck card by card, the controller's own turn state and the
// random source. Cards are named by their index in the card data; reading a text checks it
// strictly, and against the card data in use, before anything is built from it.
//
// The text, one line each, in this order (a list "X..." may be empty):
//   spectra-match VERSION
//   options PLAYERS COMPLEXITY DRAW-MODE TWISTER-MODE WIN-CONDITION TARGET
//   house DRAW-TO-PLAY STACKING STACKED JUMP-IN SEVEN-ZERO CHALLENGE CHALLENGEABLE BLUFFED
//         JUMP-OPEN JUMPING SWAP-ASKED             each house rule 0 (off) or 1 (on); STACKED the
//                                                  cards owed by the current player (0: none); then
//                                                  the moments of the rules, each 0 or 1 (see
//                                                  QVCGameInfo)
//   seat COMPUTER SCORE PROTECTION NAME            one per seat, in seat order; NAME %-escaped
//   round NUMBER CURRENT-SEAT DIRECTION STATE LAST-WINNER-SEAT   (-1: no winner yet)
//   pile INDEX...                                  in order
//   hand SEAT INDEX/COLOUR...                      one per hand, in dealing order
//   discarded INDEX...                             oldest first
//   shown SHOWN...                                 top first
//   turn COMPUTER-TURN-STATE PASS-APPLICABLE THINKING-SECONDS
//   table HUMAN-DREW COLOUR-CHOICE-INDEX           what only the table knows (-1: no colour asked)
//   tally SECONDS PLAYED/DRAWN/ROUNDS-WON...       the seconds at the table, then each seat's tallies
//   seen SEAT COUNT/KINDS...                       one per seat the expert's memory knows of: its
//                                                  hand's groups, oldest first, each a count and the
//                                                  mask of kinds it may hold (hexadecimal)
//   random ARC4-STATE ARC4-INCREMENT LRAND-STATE LRAND-INCREMENT   (hexadecimal)
//   end
// A SHOWN is INDEX/COLOUR/SEAT of who discarded it, or INDEX/COLOUR/start for the round's starting
// card. Numbers are decimal (the random source's upper-case hexadecimal) without a leading zero or
// a plus sign, fields one space apart. Version 1 had no house and no tally line: read, it plays
// no house rule and its tallies are 0. Version 2's house line ended after STACKED: read, it plays
// neither jump-in, seven-zero nor the challenge. Versions before 4 had no seen lines: the expert
// has seen nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "rules/ExpertMemory.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardData.h"

class QVCCardManager;
class QVCSinglePlayerGameController;
class QVCString;

struct QVCMatchSnapshot {
    static constexpr int kVersion = 4;
    static constexpr int kStartingCardSeat = -1;

    struct Seat {
        std::string name;  // the player's id, also the name shown
        bool computer = false;
        int score = 0;
        int twisterProtection = 0;
        int cardsPlayed = 0;
        int cardsDrawn = 0;
        int roundsWon = 0;
        bool operator==(const Seat&) const = default;
    };
    struct Card {
        CardIndex index = 0;
        CardColor color = kCardColorBlack;
        bool operator==(const Card&) const = default;
    };
    struct Hand {
        int seat = 0;
        std::vector<Card> cards;
        bool operator==(const Hand&) const = default;
    };
    struct Shown {
        Card card;
        int seat = kStartingCardSeat;  // who discarded it; kStartingCardSeat for the starting card
        bool operator==(const Shown&) const = default;
    };

    GameSinglePlayerMode players = kGameMode4Players;
    GameComplexity complexity = kGameComplexityEasy;
    GameDrawMode drawMode = kGameDrawModeDrawOnly;
    GameTwisterMode twisterMode = kGameTwisterEnabled;
    GameWinConditionType winCondition = kGameWinConditionScore;
    GameTypeDetails target = kGameScore250;
    HouseRules houseRules;
    int stackedDraw = 0;
    bool drawFourChallengeable = false;
    bool drawFourBluffed = false;
    bool jumpInOpen = false;
    bool jumpingIn = false;
    bool swapAsked = false;
    std::vector<Seat> seats;
    int roundNumber = 1;
    int currentSeat = 0;
    int direction = 0;
    GameState gameState = kGameStateInit;
    int lastRoundWinner = -1;
    std::vector<CardIndex> pile;
    std::vector<Hand> hands;
    std::vector<CardIndex> discarded;
    std::vector<Shown> shown;
    ComputerTurnState computerTurnState = kComputerIdle;
    bool passApplicable = false;
    float thinkingTime = 0.0f;
    // The table's part of the human's turn, which the controller never hears of: the human drew
    // from the pile this turn (draw and play: now play or pass), and the wild card of the human's
    // hand dropped on the pile whose colour is being asked (-1: none).
    bool humanDrew = false;
    int colourChoiceFor = -1;
    // Whole seconds the match has been at the table, kept by the table like the fields above.
    int secondsPlayed = 0;
    // What the expert computers have seen of the hidden hands in this round.
    expert::Memory seen;
    engine::random::State random;

    bool operator==(const QVCMatchSnapshot&) const = default;

    // The match the controller plays now (it must have one), with the random source as it stands.
    static QVCMatchSnapshot of(const QVCSinglePlayerGameController& controller);
    std::string write() const;
    // Reads a text strictly into out: "" when it is a sound snapshot of this version, else a
    // one-line reason (out is then unspecified).
    static std::string read(std::string_view text, QVCMatchSnapshot& out);
    // Why the snapshot cannot be a match of this card data (a card it does not have, a card in two
    // places or missing, cards on show that are not the last discarded), or "".
    std::string refusalFor(const QVCCardData& data) const;
    // The round into the deck, from card data it was checked against; ids holds each seat's id.
    void restoreRoundInto(QVCCardManager& deck, QVCCardData* data, const std::vector<QVCString*>& ids) const;
};
