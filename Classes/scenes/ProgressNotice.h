#pragma once

#include <string>

// A strip across the top of the running scene that tells the player, for a
// few seconds, that this run's progress will not last. The name of the strip
// is kProgressNoticeName; nothing happens when no scene runs.
constexpr const char* kProgressNoticeName = "progressNotice";
constexpr float kProgressNoticeSeconds = 5.0f;

void showProgressNotice(const std::string& text);
