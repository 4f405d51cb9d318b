// The probe of the reference-counting tests: an object that counts its own destruction, so that a
// test can say exactly when it died, and a fixture that makes probes and drains the pool after.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace testsupport {

class RefProbe : public engine::Ref {
public:
    // Adds one to *deaths when destroyed. With `next`, it also autoreleases next on the way out,
    // as an owner that lets go of what it held during a drain.
    explicit RefProbe(int* deaths, engine::Ref* next = nullptr) : deaths_(deaths), next_(next) {}
    ~RefProbe() override {
        ++*deaths_;
        if (next_) next_->autorelease();
    }

private:
    int* deaths_;        // not owned: the test's counter
    engine::Ref* next_;  // not retained
};

class RefProbeTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
    // A new autoreleased probe counting into `deaths`.
    RefProbe* probe() { return engine::makeAutoreleased<RefProbe>(&deaths); }

    int deaths = 0;
};

}  // namespace testsupport
