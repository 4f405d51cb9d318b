// Option rows over the settings store, and their texts.
#include "screens/OptionRowModel.h"

#include <utility>

#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"

namespace {

// Wraps a stored option in the callbacks an option row needs, and turns the value stored now into
// the row's texts. A text call goes from get to valueOf to the entry's label or tip key, and from
// there to the host's text; a null key ends as "". Nothing is kept between calls, so a row that
// asks again after a change gets the new value's text.
std::string hostText(const char* key) { return key ? QVCLocalizabaleString::create()->getStringForKey(key) : ""; }

const OptionValue* storedValue(const OptionRowModel& model) { return model.valueOf(model.get()); }

}  // namespace

OptionRowModel storedOptionRowModel(const StoredOption& option, std::string nameKey) {
    // The callbacks hold this pointer by value, so copies of the model all work on the caller's
    // one option.
    const StoredOption* kept = &option;
    return {std::move(nameKey), [kept] { return QVCSettingManager::readOption(*kept); },
            [kept](std::int32_t value) { QVCSettingManager::writeOption(*kept, value); },
            [kept](std::int32_t current) { return kept->next(current); },
            [kept](std::int32_t value) { return kept->find(value); }};
}

std::string optionRowNameText(const OptionRowModel& model) {
    return model.nameKey.empty() ? "" : hostText(model.nameKey.c_str());
}

std::string optionRowValueText(const OptionRowModel& model) {
    const OptionValue* value = storedValue(model);
    return hostText(value ? value->labelKey : nullptr);
}

std::string optionRowTipText(const OptionRowModel& model) {
    const OptionValue* value = storedValue(model);
    return hostText(value ? value->tipKey : nullptr);
}
