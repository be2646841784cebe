#pragma once

// The notification posted when the application leaves the foreground; a running battle's
// head-up display listens for it and pauses.
inline constexpr const char* kEnterBackgroundNotification = "APP_ENTER_BACKGROUND_EVENT";
