// The table of options, held to what a row must be whatever option it is: one row per option with
// a tag of its own, a default among its values, and a getter and setter that agree on every value
// of its cycle, stored under its key and shown with its keys. Without a host the texts are the keys.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameOptionValues.h"
#include "screens/QVUILGameOptionsLayer.h"

namespace {

namespace fs = std::filesystem;

TEST(GameOptionTable, EveryOptionHasOneRowWithATagOfItsOwn) {
    std::set<int> options, tags;
    for (const GameOptionRow& row : kGameOptionRows) {
        options.insert(row.option);
        tags.insert(row.tag);
        EXPECT_EQ(gameOptionRow(row.option), &row);
        EXPECT_NE(row.tag, QVUILGameOptionsLayer::kBackTag);
        EXPECT_NE(row.tag, QVUILGameOptionsLayer::kContinueTag);
        for (GameWinConditionType condition : {kGameWinConditionScore, kGameWinConditionRounds}) {
            const StoredOption& stored = row.stored(condition);
            EXPECT_TRUE(stored.holds(stored.fallback)) << row.nameKey << ": the default is not one of its values";
        }
    }
    EXPECT_EQ(options.size(), std::size(kGameOptionRows));
    EXPECT_EQ(tags.size(), std::size(kGameOptionRows));
    EXPECT_EQ(gameOptionRow(static_cast<GameOptions>(-1)), nullptr);
}

class GameOptionTableStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("spectra-option-table-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SettingsStore::shared().setPath((dir / "settings.sqlite").string());
    }
    void TearDown() override {
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        engine::SettingsStore::shared().flush();
        engine::AutoreleasePool::shared().drain();  // the texts' objects
        fs::remove_all(dir);
    }
    std::int32_t onDisk(const char* key) const {
        return engine::SettingsStore((dir / "settings.sqlite").string()).getIntegerForKey(key);
    }

    fs::path dir;
};

TEST_F(GameOptionTableStore, EveryValueOfEveryRowIsStoredShownAndReadBack) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    for (GameWinConditionType condition : {kGameWinConditionScore, kGameWinConditionRounds}) {
        for (const GameOptionRow& row : kGameOptionRows) {
            const StoredOption& stored = row.stored(condition);
            for (const OptionValue& value : stored.cycle) {
                settings->setWinCondition(condition);
                storeGameOptionValue(row.option, value.value);
                // The win target's setter leaves the flush to the next write.
                engine::SettingsStore::shared().flush();
                const std::string where = std::string(row.nameKey) + " = " + std::to_string(value.value);
                EXPECT_EQ(storedGameOptionValue(row.option), value.value) << where;
                EXPECT_EQ(onDisk(stored.key), value.value) << where;
                EXPECT_EQ(gameOptionValueText(row.option), value.labelKey) << where;
                EXPECT_EQ(gameOptionTipText(row.option), value.tipKey) << where;
                EXPECT_EQ(nextGameOptionValue(row.option, value.value, condition), stored.next(value.value)) << where;
            }
            EXPECT_EQ(gameOptionNameText(row.option), row.nameKey);
        }
    }
}

}  // namespace
