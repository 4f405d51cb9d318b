// Breaking a match off at a snapshot and playing it on from there.
#include "tools/sim/ResumeCheck.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCMatchSnapshot.h"

namespace sim {

namespace {

// Plays one match again from its seed up to a quiet step, writes its state out there, and lets a
// fresh table and controller carry on from that text. The record at the end has to equal the
// uninterrupted one, and an empty string reports that it does. Each stage that can fail returns at
// once with its own message, so the text tells how far the check came. describe() supplies the
// figures when both halves ran but the records differ.
std::string describe(const SimulatedMatch& record) {
    std::string text = std::to_string(record.rounds) + " rounds, " + std::to_string(record.turns) + " turns, " +
                       std::to_string(record.cardsDrawn) + " cards drawn, " + std::to_string(record.frames) +
                       " frames, winner seat " + std::to_string(record.winnerSeat) + ", scores";
    for (int k = 0; k < 4; ++k) text += ' ' + std::to_string(record.scores[k]);
    text += ", round wins";
    for (int k = 0; k < 4; ++k) text += ' ' + std::to_string(record.roundWins[k]);
    return text;
}

}  // namespace

std::string playResumed(HeadlessTable::Setup setup, QVCSinglePlayerSettings& settings, std::uint64_t matchSeed,
                        std::uint64_t draw, const SimulatedMatch& uninterrupted) {
    setup.trace = nullptr;  // the match was traced once already
    engine::random::seed(matchSeed);
    HeadlessTable before(setup);
    engine::RefPtr<QVCSinglePlayerGameController> controller = QVCSinglePlayerGameController::create(settings, nullptr);
    if (!before.begin(controller)) return "played again, the match did not start: " + before.failure();
    // The remainder keeps the break inside the match: draw 1234 over 500 frames gives frame 234. A
    // record without frames gets 0, as a remainder by zero is undefined.
    const std::int64_t breakAt =
        uninterrupted.frames > 0 ? static_cast<std::int64_t>(draw % static_cast<std::uint64_t>(uninterrupted.frames)) : 0;
    before.playToAQuietStepFrom(breakAt);
    if (!before.failure().empty()) return "played again, the match broke before its snapshot: " + before.failure();
    const std::string at = " at frame " + std::to_string(before.record().frames);
    // The match may end before a quiet step turns up. No snapshot is written then, and the check
    // left is that the replay repeats the record.
    if (before.isOver()) {
        return before.record() == uninterrupted ? std::string() : "played again, the match did not repeat itself";
    }

    const std::string snapshot = QVCMatchSnapshot::of(*controller).write();
    controller = nullptr;
    engine::AutoreleasePool::shared().drain();
    // The deck's random source must come back from the snapshot, not from what is left of it.
    engine::random::seedFromSystem();

    HeadlessTable after(setup);
    controller = QVCSinglePlayerGameController::create(settings, nullptr);
    // The first table has to live until here, because resume() takes it beside the snapshot.
    if (!after.resume(controller, snapshot, before)) return "the snapshot" + at + " was refused: " + after.failure();
    after.playOn();
    engine::AutoreleasePool::shared().drain();
    if (!after.failure().empty()) return "resumed from the snapshot" + at + ", the match broke: " + after.failure();
    if (!(after.record() == uninterrupted)) {
        return "resumed from the snapshot" + at + ", the match ended with " + describe(after.record()) +
               " where played through it ended with " + describe(uninterrupted);
    }
    return {};
}

}  // namespace sim
