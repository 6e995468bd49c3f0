// The interface and server settings from the environment and the command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "NetworkSettings.h"

namespace {

// Covers two sources of settings: options taken from an argument vector, and environment variables
// read into a new object. It also replaces the process-wide default. The environment and that
// default both outlive a test, so the second test unsets its variables and puts back the default
// it found.
TEST(NetworkSettings, CommandLineOptionsAreTakenOutOfTheArguments) {
    NetworkSettings settings;
    std::vector<std::string> args = {
        "scan", "--interface", "wlan0", "--server=10.0.0.5", "--seconds", "3"};
    EXPECT_EQ(settings.TakeCommandLineOptions(args), "");
    EXPECT_EQ(settings.interfaceSelector, "wlan0");
    EXPECT_EQ(settings.serverAddress, "10.0.0.5");
    EXPECT_EQ(args, (std::vector<std::string>{"scan", "--seconds", "3"}));

    // The option is the last argument, so no value follows it. Errors come back as the returned
    // text, and an empty string means success.
    std::vector<std::string> missing = {"--server"};
    EXPECT_EQ(settings.TakeCommandLineOptions(missing), "--server needs a value");

    std::vector<std::string> badServer = {"--server", "my-host"};
    EXPECT_NE(settings.TakeCommandLineOptions(badServer).find("\"my-host\""), std::string::npos);
}

TEST(NetworkSettings, EnvironmentGivesTheProcessDefault) {
    ASSERT_EQ(setenv(NetworkSettings::kInterfaceVariable, "eth1", 1), 0);
    ASSERT_EQ(setenv(NetworkSettings::kServerVariable, "192.168.1.20", 1), 0);
    const NetworkSettings fromEnvironment = NetworkSettings::FromEnvironment();
    // The values have already been read into the object, so the variables can go before the
    // checks. Left set, they would reach later tests in the same process.
    unsetenv(NetworkSettings::kInterfaceVariable);
    unsetenv(NetworkSettings::kServerVariable);
    EXPECT_EQ(fromEnvironment.interfaceSelector, "eth1");
    EXPECT_EQ(fromEnvironment.serverAddress, "192.168.1.20");
    EXPECT_EQ(fromEnvironment.Problem(), "");

    // Kept so that the last line can restore it, since the default is shared by the whole process.
    const NetworkSettings before = NetworkSettings::ProcessDefault();
    NetworkSettings chosen;
    chosen.interfaceSelector = "lo";
    NetworkSettings::SetProcessDefault(chosen);
    EXPECT_EQ(NetworkSettings::ProcessDefault().interfaceSelector, "lo");
    NetworkSettings::SetProcessDefault(before);
}

}  // namespace
