// Every asset name the game asks for: the sheets of each resolution family (the device profile's
// own list), the frames the screens name, the button/glow pairs, the frame animations, the file
// pictures and the sounds.
// The generator draws from this list and the asset tests check the build output against it, so
// a name added here is both made and verified.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "services/SpriteSheetNames.h"

namespace assetgen::names {

struct Family {
    int id;
    const char* tag;        // short name for logs and the contact sheet
    int designWidth;        // pixels, landscape
    int designHeight;
    bool phonePictures;    // loads the "_iphone" variants of the file pictures
};

inline constexpr std::array<Family, 4> kFamilies{{
    {0, "480x320", 480, 320, true},
    {1, "960x640", 960, 640, true},
    {2, "1024x768", 1024, 768, false},
    {3, "2048x1536", 2048, 1536, false},
}};

// The family's sheets, the very list the device profile loads.
inline std::span<const char* const> sheetsOf(const Family& family) { return sheet_names::ofFamily(family.id); }

// Frames the screens ask for by name (animation frames beyond the first come from kAnimations).
inline constexpr const char* kFrames[] = {
    // card faces: colour backgrounds, value overlays, the back, the draw pile
    "qv_colour_black.png", "qv_colour_green.png", "qv_colour_red.png", "qv_colour_yellow.png",
    "qv_colour_blue.png",
    "qv_number_0.png", "qv_number_1.png", "qv_number_2.png", "qv_number_3.png", "qv_number_4.png",
    "qv_number_5.png", "qv_number_6.png", "qv_number_7.png", "qv_number_8.png", "qv_number_9.png",
    "qv_special_skip.png", "qv_special_reverse.png", "qv_special_draw2.png", "qv_special_wild.png",
    "qv_special_draw4.png", "qv_special_twister.png",
    "qv_back_face.png", "qv_pile_cards_1.png",
    // round a playable card when playable cards are marked strongly
    "qv_card_outline.png",
    // seats and badges
    "game_player_user_1.png", "game_player_others_1.png", "player_detail_4.png", "avatar_1.png",
    "avatar_2.png", "avatar_3.png", "avatar_4.png", "card_number.png",
    // table widgets
    "game_direction.png", "twister_protection_1.png", "btn_background.png", "btn_red.png", "btn_blue.png",
    "btn_yellow.png", "btn_green.png", "colour_green.png", "colour_red.png", "colour_yellow.png",
    "colour_blue.png",
    // buttons and their glows
    "question.png", "question_glow.png", "btn_pause.png", "btn_pause_glow.png", "btn_pass.png",
    "btn_pass_glow.png", "main_btn.png", "main_btn_glow.png", "button_option.png", "button_option_glow.png",
    "customise_btn.png", "customise_btn_glow.png", "btn_game_back.png", "btn_game_back_glow.png", "back.png",
    "back_glow.png", "left.png", "left_glow.png", "right.png", "right_glow.png", "comfort_btn.png",
    "comfort_btn_glow.png",
    // pictures on buttons, the sound switch, option rows
    "help.png", "credits.png", "stats.png", "chart_bar.png", "menu_avatar_gameobjective.png", "menu_avatar_gamescore.png", "soundon.png",
    "soundoff.png", "customize.png", "customize_glow.png",
    // the keyboard focus's ring
    "focus_bar.png",
};

struct GlowPair {
    const char* button;
    const char* glow;
};

// A pressed picture either replaces its button's picture or lies over it: same size either way.
inline constexpr GlowPair kGlowPairs[] = {
    {"question.png", "question_glow.png"},
    {"btn_pause.png", "btn_pause_glow.png"},
    {"btn_pass.png", "btn_pass_glow.png"},
    {"main_btn.png", "main_btn_glow.png"},
    {"button_option.png", "button_option_glow.png"},
    {"customise_btn.png", "customise_btn_glow.png"},
    {"btn_game_back.png", "btn_game_back_glow.png"},
    {"back.png", "back_glow.png"},
    {"left.png", "left_glow.png"},
    {"right.png", "right_glow.png"},
    {"comfort_btn.png", "comfort_btn_glow.png"},
    {"customize.png", "customize_glow.png"},
};

struct Animation {
    const char* name;
    const char* prefix;   // frame name = prefix + piece + ".png"
    const char* frames;   // comma-separated pieces, in playing order
    const char* delay;    // seconds between frames
    const char* picture;  // the frame the animated sprite is made from
};

// The desktop entry's icon: not a game asset, so it sits in a folder of its own.
inline constexpr const char* kIconFile = "icon/spectra.png";
inline constexpr int kIconSize = 256;

// The pile and the seats end every run on their resting frame, because the sprite keeps the
// last frame shown when the runs stop. A seat run lasts 1.0 s: the seat starts one each second.
inline constexpr const char* kAnimationFile = "game_animation.plist";
inline constexpr Animation kAnimations[] = {
    {"card_pile_animation", "qv_pile_cards_", "2,3,4,5,6,5,4,3,2,1", "0.07", "qv_pile_cards_1.png"},
    {"twister_protection_animation", "twister_protection_", "1,2,3,4,5,6,7,8", "0.1",
     "twister_protection_1.png"},
    {"user_play_animation", "game_player_user_", "2,3,4,5,6,6,5,4,3,1", "0.1", "game_player_user_1.png"},
    {"other_play_animation", "game_player_others_", "2,3,4,5,6,6,5,4,3,1", "0.1", "game_player_others_1.png"},
};

// Pictures loaded from files; families with phonePictures load the "_iphone" variant.
inline constexpr const char* kPictures[] = {"menuscreen.png", "helpscreen.png", "scoreboard.png", "game_wheel.png"};
// Of those, the backgrounds drawn at the larger screen ratio: they must cover the design size.
inline constexpr const char* kBackgrounds[] = {"menuscreen.png", "helpscreen.png"};

inline constexpr const char* kSounds[] = {
    "beep.wav",
    "card_flip.mp3",
    "game_win.wav",
    "BasicThemeBackgroundSound.mp3",
    "ChristmasThemeBackgroundSound.mp3",
    "CityThemeBackgroundSound.mp3",
    "ZombieThemeBackgroundSound.mp3",
};

// "name.png" -> "name_iphone.png": the text goes before the four-character extension.
inline std::string phoneVariant(std::string_view name) {
    std::string out(name);
    if (out.size() >= 4) out.insert(out.size() - 4, "_iphone");
    return out;
}

inline std::string pictureFileFor(const Family& family, std::string_view picture) {
    return family.phonePictures ? phoneVariant(picture) : std::string(picture);
}

}  // namespace assetgen::names
