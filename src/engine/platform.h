#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Services of the machine the game runs on. The headless default records
/// what was asked, so a run can be inspected.
class Platform {
 public:
  virtual ~Platform() = default;
  /// Opens a web page in the user's browser (no shell involved).
  virtual void open_url(const std::string& url) { opened_urls.push_back(url); }
  std::vector<std::string> opened_urls;
  /// The player asked to leave the game: the app ends its loop (saving first).
  void request_quit() { quit_requested = true; }
  bool quit_requested = false;
};

/// Rewarded video: a completed video calls back the reward handler.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual bool is_ready() const = 0;
  /// Starts a video; `on_completed` runs only if it was watched to the end.
  /// Returns false when no video could be shown.
  virtual bool show(std::function<void()> on_completed) = 0;
};

/// The desktop has no videos to offer.
class NoRewardedVideo final : public RewardedVideo {
 public:
  bool is_ready() const override { return false; }
  bool show(std::function<void()>) override { return false; }
};

}  // namespace engine
