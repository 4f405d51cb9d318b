// Test nodes and scenes that record what happens to them: enter, exit, cleanup, update and
// destruction, as "<name> <event>" lines in a journal.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace probes {

using Journal = std::vector<std::string>;

template <typename Base>
class Probe : public Base {
public:
    // A new autoreleased, initialised probe.
    static Probe* create(Journal* journal, std::string name) {
        auto* probe = new Probe(journal, std::move(name));
        probe->init();
        probe->autorelease();
        return probe;
    }

    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }
    void update(float dt) override {
        note("update");
        lastDt = dt;
    }

    float lastDt = 0.0f;

protected:
    Probe(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Probe() override { note("destroyed"); }

private:
    void note(const char* event) { journal_->push_back(name_ + " " + event); }
    Journal* journal_;  // not owned: the test's
    std::string name_;
};

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

inline bool contains(const Journal& journal, const std::string& line) {
    for (const auto& l : journal) {
        if (l == line) return true;
    }
    return false;
}

}  // namespace probes
