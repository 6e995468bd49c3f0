#pragma once
// `lanarcade scan`: broadcasts the games' PING once a second for a few seconds and lists every
// server that answers PONG, with its address, its game and the round-trip time.
#include "NetworkSettings.h"

namespace lanarcade {

struct ScanOptions {
    double seconds = 3.0;
    int serverPort = 3310;
    int clientPort = 0;  // 0: drawn from 3001 to 3309, as the games' discovery does
    NetworkSettings network = NetworkSettings::ProcessDefault();
};

/// Prints to standard output; returns 0 after the scan (with or without answers) and 1 when
/// the device has no network or no client port opens.
int RunScanCommand(const ScanOptions& options);

/// RunScanCommand with the process's network settings and the default ports.
int RunScan(double seconds);

}  // namespace lanarcade
