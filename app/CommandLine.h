#pragma once
// The program's command line.
#include <optional>
#include <string>
#include <vector>

namespace lanarcade {

struct CommandLine {
    enum class Mode { Play, Scan, Help, Version } mode = Mode::Play;
    std::string game;              // --game: open this game directly
    std::string scene;             // --scene: open this test scene
    bool headless = false;         // --headless
    std::string scenario;          // --scenario FILE, or - for standard input
    std::string networkInterface;  // --interface NAME|ADDRESS
    std::string serverAddress;     // --server ADDRESS
    int width = 1280;              // --size WxH
    int height = 720;
    bool fullscreen = false;   // --fullscreen
    bool offscreen = false;    // --offscreen: a real GL context without a display
    int frames = 0;            // --frames N: stop after N frames
    std::string screenshot;    // --screenshot FILE: written after the last frame
    std::string logPrefix;     // --log-prefix TEXT
    double scanSeconds = 3.0;  // scan --seconds N
};

/// Parses argv; on a bad argument returns std::nullopt and sets `error` to what was wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error);
std::string UsageText();

}  // namespace lanarcade
