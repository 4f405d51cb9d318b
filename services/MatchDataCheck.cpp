// The card data file checked against the stored options.
#include "services/MatchDataCheck.h"

#include "engine/core/FileUtils.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardManager.h"
#include "services/QVCSettingManager.h"

// Finds the card data file's full path, asks its data whether it refuses the stored twister mode,
// and hands the answer on unchanged.
std::string whyNoMatchCanStart() {
    const std::string file = QVCCardManager::kCardDataFile;
    QVCCardData* data = QVCCardData::forFile(file, engine::FileUtils::shared().fullPathForFilename(file));
    return data->refusalFor(QVCSettingManager::getInstance()->getTwisterMode());
}
