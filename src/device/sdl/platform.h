#pragma once
#include "engine/platform.h"

namespace device {

/// Desktop services: web pages open in the user's browser through SDL, never a shell.
class SdlPlatform final : public engine::Platform {
 public:
  void open_url(const std::string& url) override;
  /// Set when the last open_url failed: SDL's reason.
  std::string last_error;
};

}  // namespace device
