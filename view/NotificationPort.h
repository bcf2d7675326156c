#pragma once

namespace quendric {

// The received-data notice of the tray icon, which the main window keeps.
class NotificationPort {
public:
    virtual ~NotificationPort() = default;
    // Data arrived from the opponent or the server: blinking tray icon, opponent-moved flag set.
    virtual void StartReceivedNotice() = 0;
    // A click on the board: the icon goes, the blinking stops, the flag is cleared.
    virtual void StopReceivedNotice() = 0;
    // A board reset clears the opponent-moved flag only.
    virtual void ClearOpponentMoved() = 0;
};

class NullNotificationPort : public NotificationPort {
public:
    void StartReceivedNotice() override {}
    void StopReceivedNotice() override {}
    void ClearOpponentMoved() override {}
};

}  // namespace quendric
