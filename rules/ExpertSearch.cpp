// Sampled worlds and the search over them.
#include "rules/ExpertSearch.h"

#include <algorithm>
#include <chrono>

namespace expert {

namespace {

// Turns a game into a choice of card by random trials. viewOf reduces the game to what one seat
// can see, and choose lists the cards that seat may play, with one candidate per colour where a
// card names one. For each trial sampleWorld deals the unseen cards, every candidate still running
// is played in its own copy of that deal to the round's end, and worthOf turns the end into a
// number. The totals build up in the candidates over all the rounds of halving, and their means
// decide who stays. A fixed seed repeats the same trials unless the deadline cuts them short.
struct Candidate {
    int position;
    CardColor colour;
    double total = 0.0;
    int playouts = 0;
    double mean() const { return playouts > 0 ? total / playouts : 0.0; }
};

}  // namespace

// The seat's own cards are copied in hand order, so that a position chosen later points at the
// same card in the real hand. Other hands give only their sizes and remembered groups.
View viewOf(const QVCGameInfo& game, int seat, const Memory& memory, bool drew) {
    View view;
    World& w = view.known;
    const QVCCardManager& deck = *game.cardManager;
    const QVCCardData& data = *deck.getCardData();
    view.seat = seat;
    w.seats = std::min(game.getTotalPlayerCount(), World::kMostSeats);
    w.drawAndPlay = game.drawMode == kGameDrawModeDrawAndPlay;
    w.house = game.houseRules;
    w.direction = game.gameDirection;
    w.current = seat;
    w.stacked = game.stackedDraw;
    w.drew = drew;
    view.winCondition = game.winCondition;
    view.target = game.typeDetails;

    // Marked by card index and not by kind: two cards may share a kind, and seeing one must not
    // hide the other.
    std::vector<bool> seen(data.indexBound(), false);
    for (int s = 0; s < w.seats; ++s) {
        const QVCPlayerInfo* player = game.getPlayerInfoForSeqNo(static_cast<PlayerSequence>(s));
        if (!player) continue;
        view.scores[s] = player->score;
        if (player->twisterProtection == 1) w.shielded = s;
        const QVCHand* hand = deck.getHandOfPlayer(player->playerId);
        view.sizes[s] = hand ? static_cast<int>(hand->size()) : 0;
        if (s != seat) {
            view.groups[s] = memory.groupsOf(s, view.sizes[s]);
            continue;
        }
        for (const QVCCardInfo* card : hand ? hand->cards() : std::vector<QVCCardInfo*>()) {
            w.hands[s][w.handSize[s]++] = kindOf(card->value, card->color);
            seen[static_cast<std::size_t>(card->index)] = true;
        }
    }
    // The order is kept, because World::deal gives cards back to the pile from the front of this
    // list.
    for (const CardIndex index : deck.getIndexOfCardsDiscarded()) {
        const QVCCardData::Card* card = data.cardWithIndex(index);
        if (!card || w.discardCount >= World::kMostCards) continue;
        w.discards[w.discardCount++] = kindOf(card->value, card->color);
        seen[index] = true;
    }
    if (const QVCCardInfo* top = deck.getTopDiscardedCard()) {
        w.top = kindOf(top->value, top->color);
        w.colour = inForce(top->color);
    }
    // What is neither in the seat's hand nor discarded is in the other hands or the pile.
    for (const CardIndex index : data.pileFor(game.twisterMode)) {
        const QVCCardData::Card* card = data.cardWithIndex(index);
        if (seen[index] || !card) continue;
        view.unseen.push_back(kindOf(card->value, card->color));
    }
    return view;
}

// The first left entries of pool are the cards not yet dealt. Every card dealt shrinks that range
// by one, so no card is dealt twice, and what remains becomes the pile.
void sampleWorld(const View& view, Rng& rng, World& out) {
    out = view.known;
    Kind pool[World::kMostCards];
    int left = std::min(static_cast<int>(view.unseen.size()), World::kMostCards);
    std::copy(view.unseen.begin(), view.unseen.begin() + left, pool);

    struct Slot {
        int seat;
        const Memory::Group* group;
        int choices;
    };
    std::vector<Slot> all;
    for (int s = 0; s < out.seats; ++s) {
        if (s == view.seat) continue;
        for (const Memory::Group& group : view.groups[s]) {
            int choices = 0;
            // Counted against the whole pool, before any dealing. A group with 3 choices is thus
            // served before one with 40, which could otherwise use up those 3.
            for (int k = 0; k < left; ++k) choices += (group.allowed & bit(pool[k])) != 0 ? 1 : 0;
            all.push_back({s, &group, choices});
        }
    }
    // The narrowest groups first, while the pool still holds what they may take.
    std::stable_sort(all.begin(), all.end(), [](const Slot& a, const Slot& b) { return a.choices < b.choices; });

    for (const Slot& slot : all) {
        for (int c = 0; c < slot.group->count && left > 0; ++c) {
            int at = -1;
            // Random tries are cheap for a wide mask: when half the pool is allowed, all eight
            // miss once in 256 times. A narrow mask falls through to the full count below.
            for (int attempt = 0; attempt < 8 && at < 0; ++attempt) {
                const int k = rng.below(left);
                if ((slot.group->allowed & bit(pool[k])) != 0) at = k;
            }
            if (at < 0) {
                int allowed = 0;
                for (int k = 0; k < left; ++k) allowed += (slot.group->allowed & bit(pool[k])) != 0 ? 1 : 0;
                if (allowed == 0) {
                    // What was seen cannot all be true of this hand: any unseen card will do.
                    at = rng.below(left);
                } else {
                    int pick = rng.below(allowed);
                    for (int k = 0; k < left; ++k) {
                        // pick goes down only on allowed cards, since the mask is tested first. A
                        // pick of 2 passes over two of them and takes the third.
                        if ((slot.group->allowed & bit(pool[k])) != 0 && pick-- == 0) {
                            at = k;
                            break;
                        }
                    }
                }
            }
            out.hands[slot.seat][out.handSize[slot.seat]++] = pool[at];
            // The last card fills the gap. The pool's order does not matter, as cards are drawn
            // from it, and later from the pile, at random positions.
            pool[at] = pool[--left];
        }
    }
    std::copy(pool, pool + left, out.pile);
    out.pileSize = left;
}

double worthOf(const View& view, const World& end) {
    const int winner = end.winner;
    if (winner < 0) return 0.0;
    if (view.winCondition == kGameWinConditionRounds) return winner == view.seat ? 1.0 : 0.0;
    const int points = end.pointsFor(winner);
    // At least 1, so that a score already at the target does not divide by zero.
    const int needed = std::max(1, view.target - view.scores[winner]);
    const double toTarget = std::min(1.0, static_cast<double>(points) / needed);
    const double matchOver = points >= needed ? 1.0 : 0.0;
    if (winner == view.seat) return 1.0 + toTarget + matchOver;
    return -(0.5 * toTarget + matchOver);
}

Choice choose(const View& view, std::uint64_t seed, const Budget& budget) {
    const World& known = view.known;
    const int seat = view.seat;
    std::vector<Candidate> candidates;
    KindMask offered = 0;
    for (int k = 0; k < known.handSize[seat]; ++k) {
        const Kind kind = known.hands[seat][k];
        // A second card of the same kind would only split the playouts, so the first one in the
        // hand stands for both.
        if (!known.takes(kind) || (offered & bit(kind)) != 0) continue;
        offered |= bit(kind);
        if (namesAColour(valueOf(kind))) {
            for (CardColor colour : {kCardColorGreen, kCardColorRed, kCardColorYellow, kCardColorBlue})
                candidates.push_back({k, colour});
        } else {
            // Black is a filler here: World::play reads the named colour only for a card that
            // names one.
            candidates.push_back({k, kCardColorBlack});
        }
    }
    if (candidates.empty()) return {};
    // A single candidate needs no trials.
    if (candidates.size() == 1) return {candidates.front().position, candidates.front().colour};

    // Successive halving: every round spends an equal share of the playouts on the cards still in
    // the running, and the worse half of them drops out, down to two for the last round.
    int rounds = 1;
    // Seven candidates run as 7, 4 and 2, which is three rounds. Of 8000 playouts each round gets
    // 2666, so the numbers of worlds are 380, 666 and 1333.
    for (std::size_t alive = candidates.size(); alive > 2; alive = (alive + 1) / 2) ++rounds;
    const int perRound = std::max(1, budget.playouts / rounds);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(budget.seconds);
    Rng rng{seed};
    World dealt;
    World played;
    std::size_t alive = candidates.size();
    bool late = false;
    for (int round = 0; round < rounds && !late; ++round) {
        const int worlds = std::max(1, perRound / static_cast<int>(alive));
        for (int w = 0; w < worlds; ++w) {
            // The clock is read once in eight worlds, first after seven are done. Stopping between
            // worlds leaves the running candidates with equal numbers of playouts, so the sort
            // below still compares like with like.
            if (w % 8 == 7 && std::chrono::steady_clock::now() > deadline) {
                late = true;
                break;
            }
            sampleWorld(view, rng, dealt);
            // Every card meets the same deal and the same draws: the difference is the card.
            const std::uint64_t playoutSeed = rng.next() | (std::uint64_t{rng.next()} << 32);
            for (std::size_t c = 0; c < alive; ++c) {
                Candidate& candidate = candidates[c];
                // Playing changes the world, so each candidate starts from a fresh copy of the
                // deal.
                played = dealt;
                Rng playout{playoutSeed};
                played.play(seat, candidate.position, candidate.colour, playout);
                played.playOut(playout, budget.movesPerPlayout);
                candidate.total += worthOf(view, played);
                ++candidate.playouts;
            }
        }
        // Stable: of two cards as good, the one earlier in the hand stays ahead.
        std::stable_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(alive),
                         [](const Candidate& a, const Candidate& b) { return a.mean() > b.mean(); });
        // Candidates past this count keep their places behind the others and are not sorted again.
        // Two always remain, so the last round is a comparison.
        alive = std::max<std::size_t>(2, (alive + 1) / 2);
    }
    return {candidates.front().position, candidates.front().colour};
}

}  // namespace expert
