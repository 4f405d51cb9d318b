// The heading above a column of option rows (the options screen, the comfort screen).
#pragma once

#include <string>

#include "engine/Label.h"
#include "screens/OptionsColumnLayout.h"

// A new autoreleased label of the host's text for the key, in the heading's size and the theme's
// colour, fitted into most of the screen's width and the room above the first row, and placed
// at the column's heading.
engine::Label* makeOptionsHeading(const std::string& key, float screenWidth, const OptionsColumnLayout& column);
