// The sprite sheets of each resolution family, base names in loading order. The device profile
// loads them and the asset generator draws them, so both read this one list; it includes
// nothing of ours, so the generator can take it without the game's libraries.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace sheet_names {

inline constexpr const char* k480x320[] = {"commonImages1_iphone", "commonImages2_iphone", "theme_base_iphone",
                                           "cardDeck_base_iphone"};
inline constexpr const char* k960x640[] = {"commonImages1_iphone-hd", "commonImages2_iphone-hd", "theme_base_iphone-hd",
                                           "cardDeck_base_iphone-hd"};
inline constexpr const char* k1024x768[] = {"common_images1_ipad", "common_images2_ipad", "common_images3_ipad",
                                            "theme_base_ipad", "cardDeck_base_ipad"};
inline constexpr const char* k2048x1536[] = {"common_images1_ipad-hd", "common_images2_ipad-hd",
                                             "common_images3_ipad-hd", "theme_base_ipad-hd", "cardDeck_base_ipad-hd"};

// Indexed by family: 0 is 480x320 up to 3, 2048x1536.
inline constexpr std::array<std::span<const char* const>, 4> kByFamily = {k480x320, k960x640, k1024x768, k2048x1536};

// The family's sheets; none for a number outside the families.
constexpr std::span<const char* const> ofFamily(int family) {
    if (family < 0 || static_cast<std::size_t>(family) >= kByFamily.size()) return {};
    return kByFamily[static_cast<std::size_t>(family)];
}

}  // namespace sheet_names
