#pragma once

namespace platform {

// The game's behaviour tells Android, iOS and every other platform apart. The desktop
// build is an "other platform"; --simulate-mobile runs the Android paths against
// in-process stand-ins.
enum class PlatformKind { Android, IOS, Other };

PlatformKind CurrentPlatform();
void SetCurrentPlatform(PlatformKind kind);

inline bool IsAndroid() { return CurrentPlatform() == PlatformKind::Android; }
inline bool IsIOS() { return CurrentPlatform() == PlatformKind::IOS; }

}  // namespace platform
