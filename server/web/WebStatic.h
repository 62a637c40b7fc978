// The web view's style and script, built into the server from server/web/static/
// (EmbedStatic.cmake), served below /web/.
#pragma once

#include <span>
#include <string_view>

struct StaticFile {
  const char* name;
  const char* type;
  std::string_view content;
};

std::span<const StaticFile> staticFiles();
