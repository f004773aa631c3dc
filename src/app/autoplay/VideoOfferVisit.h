#pragma once

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player's visit to a panel that offers a video: it looks at the panel before the
// first press, waits while a video is on its way, presses the video control once per opening
// (a failing video is not asked for again and again), then leaves by `leave`.
class VideoOfferVisit {
public:
    // The control to press now; nullptr when the panel is not up (`shown` false). `waiting` is
    // set while it is up with nothing to press. `ready`: the panel takes presses now.
    const engine::Button* Next(bool shown, bool ready, const engine::Button* video, const engine::Button* leave,
                               bool& waiting);
    // Whether the panel has been up since the last NewLobbyStay.
    bool visited = false;
    void NewLobbyStay() { visited = false; }

private:
    bool triedVideo = false;
    int shownFrames = 0;
    static constexpr int kLookFrames = 30;
};

}  // namespace qs::app
