// Review sheets: one PNG per picture folder showing every picture with its name.
#pragma once

#include "Manifest.h"

#include <string>
#include <vector>

namespace assetgen {

// Reads the generated pictures under assetRoot and writes <outDir>/<folder>.png per folder.
void writeContactSheets(const std::vector<PictureRow>& rows, const std::string& assetRoot, const std::string& outDir,
                        const std::string& fontPath);

} // namespace assetgen
