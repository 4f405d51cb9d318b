// Whether the game's data can make a match now, asked before anything leads to a table: the card
// data file as it is on disk, with the stored options.
#pragma once

#include <string>

// Why no match can be made of the game's data with the stored options, naming the file; "" when
// one can.
std::string whyNoMatchCanStart();
