#pragma once
// Content read through SDL's file layer: files on the desktop, the app's packed assets on Android,
// where the content ships inside the package and a plain path opens nothing.

#include "engine/content/ContentReader.h"

class SdlContentReader : public ContentReader {
  public:
    Result Read(const std::filesystem::path& file, std::size_t limit) const override;
    using ContentReader::Read;
    bool Exists(const std::filesystem::path& file) const override;
};
