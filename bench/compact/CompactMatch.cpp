// spectra-compact: the single-player matches of the simulator played as plainly as C++ allows, as a
// yardstick for what a turn of the rules costs. It plays the same game (the same 112 cards, the same
// deals, forced draws, twister, scoring to 250, and the same choices of the three strengths and of
// the random human seat) on small integers alone: no card records, no lists, no frames, no checks.
// Its random numbers are its own, so a seed gives other matches than the simulator's, but the same
// game: turns, rounds and wins per match agree with the simulator's over many matches.
//
//   spectra-compact [--matches N] [--seed S] [--players 2|4] [--complexity easy|medium|hard]
//                   [--human easy|medium|hard|random]
//
// Prints one JSON line: matches, rounds, turns (plays, chosen draws and passes, as the simulator
// counts them), cards drawn after the opening hands, match wins per seat, seconds and ns per turn.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

enum : std::uint8_t { kBlack = 0, kGreen = 1, kRed = 2, kYellow = 3, kBlue = 4 };
enum : std::uint8_t { kSkip = 10, kReverse = 11, kDraw2 = 12, kWild = 13, kDraw4 = 14, kTwister = 15 };
enum class Strength { Easy, Medium, Hard, Random };

constexpr int kDeckSize = 112;
constexpr int kOpeningHand = 7;
constexpr int kDiscardsKeptOnRefill = 5;  // the top card and those just under it stay on the table
constexpr int kTarget = 250;
constexpr int kTurnCap = 5000;  // as the simulator's: a longer round is broken

struct Card {
    std::uint8_t value;
    std::uint8_t colour;
};

// The card data's entries in their order: per colour one 0, two of 1 to 9 and of skip, reverse and
// draw two; then four wild, four draw four and four twister cards.
struct Deck {
    Card cards[kDeckSize];
    Deck() {
        int at = 0;
        for (std::uint8_t colour = kGreen; colour <= kBlue; ++colour) {
            cards[at++] = {0, colour};
            for (std::uint8_t value = 1; value <= kDraw2; ++value) {
                cards[at++] = {value, colour};
                cards[at++] = {value, colour};
            }
        }
        for (std::uint8_t value = kWild; value <= kTwister; ++value) {
            for (int copy = 0; copy < 4; ++copy) cards[at++] = {value, kBlack};
        }
    }
};
const Deck kDeck;

int points(std::uint8_t value) {
    if (value <= 9) return value;
    if (value <= kDraw2) return 20;
    return value == kTwister ? 50 : 30;
}

bool namesAColour(std::uint8_t value) { return value == kWild || value == kDraw4; }

// splitmix64, one stream for the deck and the computers and one for the human seat.
std::uint32_t draw(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

struct Totals {
    std::int64_t matches = 0;
    std::int64_t rounds = 0;
    std::int64_t turns = 0;
    std::int64_t cardsDrawn = 0;
    std::int64_t wins[4] = {0, 0, 0, 0};
};

class Match {
public:
    Match(int players, Strength computers, Strength human, std::uint64_t seed)
        : n_(players), computers_(computers), human_(human), random_(seed), humanRandom_(~seed) {}

    // False when a round ran past the turn cap.
    bool play(Totals& totals) {
        int opener = 0;  // the human opens the first round, the round's winner every later one
        for (;;) {
            ++totals.rounds;
            const int winner = playRound(opener, totals);
            if (winner < 0) return false;
            int collected = 0;
            for (int seat = 0; seat < n_; ++seat) {
                if (seat == winner) continue;
                for (int k = 0; k < handSize_[seat]; ++k) collected += points(kDeck.cards[hands_[seat][k]].value);
            }
            scores_[winner] += collected;
            if (scores_[winner] >= kTarget) {
                ++totals.wins[winner];
                ++totals.matches;
                return true;
            }
            opener = winner;
        }
    }

private:
    // The round's winner, or -1 past the turn cap.
    int playRound(int opener, Totals& totals) {
        pileSize_ = kDeckSize;
        for (int k = 0; k < kDeckSize; ++k) pile_[k] = static_cast<std::uint8_t>(k);
        discardedCount_ = 0;
        protected_ = -1;
        direction_ = 0;
        startingCard();
        for (int seat = 0; seat < n_; ++seat) {
            handSize_[seat] = 0;
            deal(seat, kOpeningHand);
        }
        current_ = opener;
        for (int turn = 0; turn < kTurnCap; ++turn) {
            ++totals.turns;
            const int seat = current_;
            std::uint8_t colour = kBlack;
            const int position = choose(seat, colour);
            if (position < 0) {
                totals.cardsDrawn += deal(seat, 1);
                current_ = nextSeat(seat, 1);
                continue;
            }
            if (playCard(seat, position, colour, totals)) return seat;
        }
        return -1;
    }

    // The entry number is the random number itself, as the game picks it; never a special card.
    void startingCard() {
        for (int attempt = 0; attempt < kDeckSize; ++attempt) {
            const Card& card = kDeck.cards[draw(random_) % kDeckSize];
            if (card.value <= 9) {
                setTop(card);
                return;
            }
        }
        setTop(kDeck.cards[0]);
    }

    // Cards dealt; the pile refills from the older discards when it runs short.
    int deal(int seat, int count) {
        if (pileSize_ < count && discardedCount_ > kDiscardsKeptOnRefill) {
            const int back = discardedCount_ - kDiscardsKeptOnRefill;
            for (int k = 0; k < back; ++k) pile_[pileSize_++] = discarded_[k];
            for (int k = 0; k < kDiscardsKeptOnRefill; ++k) discarded_[k] = discarded_[back + k];
            discardedCount_ = kDiscardsKeptOnRefill;
        }
        int dealt = 0;
        for (; dealt < count && pileSize_ > 0; ++dealt) {
            // Any card of the pile with the same chance, as the game deals; the last takes its place.
            const std::uint32_t at = draw(random_) % static_cast<std::uint32_t>(pileSize_);
            hands_[seat][handSize_[seat]++] = pile_[at];
            pile_[at] = pile_[--pileSize_];
        }
        return dealt;
    }

    // Steps are 0 to 2, never more than the players.
    int nextSeat(int from, int steps) const {
        if (direction_ == 0) return from + steps >= n_ ? from + steps - n_ : from + steps;
        return from - steps < 0 ? from - steps + n_ : from - steps;
    }

    void setTop(const Card& card) {
        top_ = card;
        // A special card that never got a colour plays as red.
        playColour_ = card.colour == kBlack ? std::uint8_t{kRed} : card.colour;
    }

    // True when the card emptied the hand.
    bool playCard(int seat, int position, std::uint8_t colour, Totals& totals) {
        std::uint8_t* hand = hands_[seat];
        const std::uint8_t index = hand[position];
        const int left = --handSize_[seat];
        for (int k = position; k < left; ++k) hand[k] = hand[k + 1];
        discarded_[discardedCount_++] = index;

        Card played = kDeck.cards[index];
        if (namesAColour(played.value)) played.colour = colour;
        if (played.value == kTwister) {
            // Protects its player and takes the colour of the card it covers: the colour in play stays.
            protected_ = seat;
            played.colour = top_.colour;
        }
        setTop(played);
        if (left == 0) return true;

        int steps = 1;
        if (played.value == kReverse) {
            direction_ ^= 1;
            if (n_ == 2) steps = 0;
        } else if (played.value == kSkip) {
            steps = 2;
        }
        current_ = nextSeat(seat, steps);
        if (played.value == kDraw2 || played.value == kDraw4) {
            // Draw only: the victim draws and loses the turn; protection passes a draw two on.
            const int victim = current_;
            const int drawer = played.value == kDraw2 && victim == protected_ ? nextSeat(victim, 1) : victim;
            totals.cardsDrawn += deal(drawer, played.value == kDraw2 ? 2 : 4);
            current_ = nextSeat(victim, 1);
        }
        return false;
    }

    bool takes(const Card& card) const {
        return card.colour == playColour_ || card.value == top_.value || card.value >= kWild;
    }

    std::uint8_t colourFor(int seat) const {
        int counts[5] = {0, 0, 0, 0, 0};
        for (int k = 0; k < handSize_[seat]; ++k) ++counts[kDeck.cards[hands_[seat][k]].colour];
        std::uint8_t chosen = kGreen;
        for (std::uint8_t colour = kRed; colour <= kBlue; ++colour) {
            if (counts[colour] > counts[chosen]) chosen = colour;
        }
        return chosen;
    }

    // For the top card's value and for wild, draw four and twister cards: any such card is valid.
    int firstOfValue(int seat, std::uint8_t value) const {
        for (int k = 0; k < handSize_[seat]; ++k) {
            if (kDeck.cards[hands_[seat][k]].value == value) return k;
        }
        return -1;
    }

    int firstValid(int seat, std::uint8_t value) const {
        for (int k = 0; k < handSize_[seat]; ++k) {
            const Card& card = kDeck.cards[hands_[seat][k]];
            if (card.value == value && takes(card)) return k;
        }
        return -1;
    }

    // The easy choice after any attack: the top card's colour as stored (a card of it is always
    // valid: a black top card matches only black cards here), its value, then a wild.
    int followTop(int seat) const {
        for (int k = 0; k < handSize_[seat]; ++k) {
            if (kDeck.cards[hands_[seat][k]].colour == top_.colour) return k;
        }
        if (!namesAColour(top_.value)) {
            if (int k = firstOfValue(seat, top_.value); k >= 0) return k;
        }
        return firstOfValue(seat, kWild);
    }

    // The hand position to play (colour set for a wild or draw four), or -1 to draw.
    int choose(int seat, std::uint8_t& colour) {
        const Strength strength = seat == 0 ? human_ : computers_;
        int position = -1;
        switch (strength) {
            case Strength::Easy:
                position = followTop(seat);
                if (position < 0) position = firstOfValue(seat, kTwister);
                if (position < 0) position = firstOfValue(seat, kDraw4);
                break;
            case Strength::Hard: position = hardChoice(seat); break;
            case Strength::Medium:
            case Strength::Random: {
                int valid[kDeckSize];
                int count = 0;
                for (int k = 0; k < handSize_[seat]; ++k) {
                    if (takes(kDeck.cards[hands_[seat][k]])) valid[count++] = k;
                }
                if (count == 0) return -1;
                if (strength == Strength::Medium) {
                    position = valid[draw(random_) % static_cast<std::uint32_t>(count)];
                    break;
                }
                // The table's colour chooser picks any of the four.
                position = valid[draw(humanRandom_) % static_cast<std::uint32_t>(count)];
                if (namesAColour(kDeck.cards[hands_[seat][position]].value)) {
                    colour = static_cast<std::uint8_t>(kGreen + draw(humanRandom_) % 4);
                }
                return position;
            }
        }
        if (position >= 0 && namesAColour(kDeck.cards[hands_[seat][position]].value)) colour = colourFor(seat);
        return position;
    }

    int hardChoice(int seat) const {
        if (handSize_[nextSeat(seat, 1)] < 3) {
            for (std::uint8_t value : {kDraw2, kSkip, kReverse, kWild, kDraw4}) {
                if (int k = firstValid(seat, value); k >= 0) return k;
            }
        }
        if (protected_ != seat) {
            if (int k = firstOfValue(seat, kTwister); k >= 0) return k;
        }
        if (int k = followTop(seat); k >= 0) return k;
        if (int k = firstOfValue(seat, kDraw4); k >= 0) return k;
        for (int k = 0; k < handSize_[seat]; ++k) {
            if (takes(kDeck.cards[hands_[seat][k]])) return k;
        }
        return -1;
    }

    int n_;
    Strength computers_;
    Strength human_;
    std::uint64_t random_;
    std::uint64_t humanRandom_;
    int scores_[4] = {0, 0, 0, 0};
    int current_ = 0;
    int direction_ = 0;  // 0: to the next higher seat
    int protected_ = -1;
    Card top_{};
    std::uint8_t playColour_ = kRed;  // the colour the top card asks for
    std::uint8_t pile_[kDeckSize];
    int pileSize_ = 0;
    std::uint8_t discarded_[kDeckSize];  // this round's discards, oldest first
    int discardedCount_ = 0;
    std::uint8_t hands_[4][kDeckSize];  // in dealing order
    int handSize_[4] = {0, 0, 0, 0};
};

[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "spectra-compact: %s\nusage: spectra-compact [--matches N] [--seed S] [--players 2|4] "
                 "[--complexity easy|medium|hard] [--human easy|medium|hard|random]\n",
                 why);
    std::exit(2);
}

long long number(const char* text, long long low, long long high) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || value < low || value > high) usage("not a number in range");
    return value;
}

Strength strength(const char* text, bool humanToo) {
    if (std::strcmp(text, "easy") == 0) return Strength::Easy;
    if (std::strcmp(text, "medium") == 0) return Strength::Medium;
    if (std::strcmp(text, "hard") == 0) return Strength::Hard;
    if (humanToo && std::strcmp(text, "random") == 0) return Strength::Random;
    usage("unknown strength");
}

}  // namespace

int main(int argc, char** argv) {
    long long matches = 100;
    std::uint64_t seed = 1;
    int players = 4;
    Strength computers = Strength::Easy;
    Strength human = Strength::Random;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 >= argc) usage("an option without its value");
        const char* flag = argv[i];
        const char* value = argv[++i];
        if (std::strcmp(flag, "--matches") == 0) {
            matches = number(value, 0, std::numeric_limits<std::int32_t>::max());
        } else if (std::strcmp(flag, "--seed") == 0) {
            seed = static_cast<std::uint64_t>(number(value, 0, std::numeric_limits<long long>::max()));
        } else if (std::strcmp(flag, "--players") == 0) {
            players = static_cast<int>(number(value, 2, 4));
            if (players == 3) usage("2 or 4 players");
        } else if (std::strcmp(flag, "--complexity") == 0) {
            computers = strength(value, false);
        } else if (std::strcmp(flag, "--human") == 0) {
            human = strength(value, true);
        } else {
            usage("unknown option");
        }
    }

    Totals totals;
    const auto started = std::chrono::steady_clock::now();
    std::uint64_t seeds = seed;
    for (long long match = 0; match < matches; ++match) {
        Match game(players, computers, human, draw(seeds) | (std::uint64_t{draw(seeds)} << 32));
        if (!game.play(totals)) {
            std::fprintf(stderr, "spectra-compact: match %lld ran past %d turns in a round\n", match, kTurnCap);
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "{\"matches\": %lld, \"rounds\": %lld, \"turns\": %lld, \"cards_drawn\": %lld, "
        "\"wins\": [%lld, %lld, %lld, %lld], \"seconds\": %.6f, \"ns_per_turn\": %.2f}\n",
        static_cast<long long>(totals.matches), static_cast<long long>(totals.rounds),
        static_cast<long long>(totals.turns), static_cast<long long>(totals.cardsDrawn),
        static_cast<long long>(totals.wins[0]), static_cast<long long>(totals.wins[1]),
        static_cast<long long>(totals.wins[2]), static_cast<long long>(totals.wins[3]), seconds,
        totals.turns > 0 ? seconds * 1e9 / static_cast<double>(totals.turns) : 0.0);
    return 0;
}
