#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

/// Receives a controller's published fields, for the headless runner's dumps.
class Inspector {
 public:
  virtual ~Inspector() = default;
  virtual void field(std::string_view name, int64_t value) = 0;
  virtual void field(std::string_view name, double value) = 0;
  virtual void field(std::string_view name, bool value) = 0;
  virtual void field(std::string_view name, std::string_view value) = 0;
  /// A reference that points at nothing.
  virtual void field_null(std::string_view name) = 0;

  void field(std::string_view name, int value) { field(name, static_cast<int64_t>(value)); }
  void field(std::string_view name, float value) { field(name, static_cast<double>(value)); }
  void field(std::string_view name, const char* value) { field(name, std::string_view(value)); }
};

}  // namespace engine
