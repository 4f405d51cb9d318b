// Review pictures of the game's screens at a family's design size, put together from the
// generated frames and pictures by the screens' own layout rules, with sample texts in the
// game's font sizes: how the art looks where a player meets it.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/SheetWriter.h"

namespace assetgen {

enum class Screen { Table, ColourChoice, Menu, PauseMenu, Options, ScoreBoard, Tips };
inline constexpr Screen kScreens[] = {Screen::Table,   Screen::ColourChoice, Screen::Menu, Screen::PauseMenu,
                                      Screen::Options, Screen::ScoreBoard,   Screen::Tips};
const char* screenName(Screen screen);

// `frames` are the family's frames, `pictures` every file picture by its file name.
bool writePreview(const std::string& path, Screen screen, const std::vector<NamedImage>& frames,
                  const std::vector<NamedImage>& pictures, int family);

}  // namespace assetgen
