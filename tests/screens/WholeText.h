// Whether a label's text is whole in its box: every line inside it, none cut off below, none
// wider, and no word split between lines.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"

namespace screentest {

inline void expectWhole(const engine::Label* label) {
    const engine::Size box = label->getContentSize();
    std::string rejoined;
    for (const engine::Label::Line& line : label->getLines()) {
        EXPECT_GE(line.origin.y, -0.5f) << label->getString() << " runs out of its box";
        EXPECT_LE(line.width, box.width + 0.5f) << label->getString();
        rejoined += (rejoined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(rejoined, label->getString()) << "a word split between lines";
}

}  // namespace screentest
