// The game's data files (card data, computer names) are read at every round or match; this keeps
// each file's dictionary after the first read and reads it again only when the file changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Dictionary.h"

class QVCPropertyListCache {
public:
    // The dictionary of the property list at fullPath: new autoreleased and empty for "". Shared
    // between callers, who must not change it. A file that reads as empty (unreadable or
    // malformed) is not kept, so its error is logged at every read as before. repeatedKeys, when
    // given, receives the keys the file repeats (as the property-list reader reports them).
    static engine::Dictionary* dictionaryForFile(const std::string& fullPath,
                                                 std::vector<std::string>* repeatedKeys = nullptr);
    // While kept, a file once read is kept as read, its changes unseen: for a run that must play
    // on the data it started with, and need not ask the disk at every match.
    static void keepFilesAsRead(bool keep);
};
