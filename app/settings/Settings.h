#pragma once
// What the player sets once and keeps: name, sound, window, and which network to play on.
// The defaults are what a fresh device plays with.
#include <string>

namespace lanarcade {

struct Settings {
    static constexpr int kMaxVolume = 100;

    /// Shown to other players where a game asks for a name; empty until chosen.
    std::string playerName;
    /// 0..kMaxVolume, over every sound.
    int masterVolume = kMaxVolume;
    bool soundEffects = true;
    bool fullscreen = false;
    /// An interface name or one of its IPv4 addresses, as --interface takes; empty: automatic.
    std::string networkInterface;
    /// A server's IPv4 address to join, as --server takes; empty: find servers by broadcast.
    std::string serverAddress;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace lanarcade
