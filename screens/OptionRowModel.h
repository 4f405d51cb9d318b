// What an option row asks of its option: the key of its name, the value stored now, storing
// another, the value a tap moves on to from a given one, and the keys of a value's label and
// explanation. The match options and the comfort settings each make theirs from their own table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "rules/GameVocabulary.h"

struct OptionRowModel {
    std::string nameKey;
    std::function<std::int32_t()> get;
    std::function<void(std::int32_t)> set;
    std::function<std::int32_t(std::int32_t)> next;
    std::function<const OptionValue*(std::int32_t)> valueOf;  // null for a value without texts
};

// An option the settings store keeps under its own key, read and written through the settings
// manager. The option must outlive the model (the options' tables are constants).
OptionRowModel storedOptionRowModel(const StoredOption& option, std::string nameKey);

// The host's texts of the row's name and of its stored value's label and explanation; "" for a
// row without a name key and a value without texts.
std::string optionRowNameText(const OptionRowModel& model);
std::string optionRowValueText(const OptionRowModel& model);
std::string optionRowTipText(const OptionRowModel& model);
