// What a single-player match reads from the player's stored choices besides the match options:
// how many play and the human's name. The settings manager above the rules answers it.
#pragma once

#include <string>

#include "rules/GameVocabulary.h"
#include "rules/QVCMatchSettings.h"

class QVCSinglePlayerSettings : public QVCMatchSettings {
public:
    virtual GameSinglePlayerMode getSinglePlayerMode() = 0;
    // The human's name, never empty once a default has been stored; also written into *out.
    virtual std::string getUserName(std::string* out = nullptr) = 0;
};
