// lanarcade: the launcher, the games, and `lanarcade scan`.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "CommandLine.h"
#include "ScanCommand.h"
#include "log/Log.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsFile.h"

#ifndef LANARCADE_VERSION
// Used only when the build defines no version.
#define LANARCADE_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
    // Number texts follow the device's locale, as on the phones.
    std::setlocale(LC_ALL, "");
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = lanarcade::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "lanarcade: %s\n", error.c_str());
        return 2;
    }
    switch (cl->mode) {
        case lanarcade::CommandLine::Mode::Help:
            std::fputs(lanarcade::UsageText().c_str(), stdout);
            return 0;
        case lanarcade::CommandLine::Mode::Version:
            std::printf("lanarcade %s\n", LANARCADE_VERSION);
            return 0;
        case lanarcade::CommandLine::Mode::Scan:
        case lanarcade::CommandLine::Mode::Play:
            break;
    }
    const lanarcade::SettingsOverrides overrides = lanarcade::SettingsOverridesFor(*cl);
    if (const std::string problem = overrides.network.Problem(); !problem.empty()) {
        std::fprintf(stderr, "lanarcade: %s\n", problem.c_str());
        return 2;
    }
    // The settings file's one line, if any, carries the device's prefix too.
    if (!cl->logPrefix.empty()) engine::Log::SetPrefix(cl->logPrefix + " ");
    lanarcade::LiveSettings settings =
        lanarcade::LiveSettings::Load(lanarcade::SettingsFilePath(), overrides);
    settings.ApplyToProcess();
    if (cl->mode == lanarcade::CommandLine::Mode::Scan) return lanarcade::RunScan(cl->scanSeconds);
    return lanarcade::RunApp(*cl, settings);
}
