// A review picture of one family: every frame at its real size on the table's colour, with its
// name under it, and then every card face composed as the table composes it.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/SheetWriter.h"

namespace assetgen {

bool writeContactSheet(const std::string& path, const std::vector<NamedImage>& frames, int family);

}  // namespace assetgen
