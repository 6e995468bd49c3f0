#pragma once
// The relay benchmark's tables: a row per measured step as it ends, then a summary per player
// count, with every relay's CPU per relayed datagram beside the bare recvmmsg/sendmmsg relay's.
#include <optional>
#include <vector>

#include "Players.h"
#include "Relay.h"

namespace relaybench {

// A load is sustained while under 0.1 % of the relays are lost and their p99 latency stays
// under 50 ms: a relay that queues up loses nothing for a while, so the latency says when it
// falls behind.
inline constexpr double kLossLimit = 0.001;
inline constexpr double kLatencyLimitMicros = 50'000.0;

struct Step {
    RelayKind relay;
    int players = 0;
    int attempt = 1;  // a step over the limits is measured a second time
    LoadResult load;
    RelayUsage usage;
    double windowSeconds = 0.0;

    bool Sustained() const {
        return load.Loss() < kLossLimit && load.p99Micros <= kLatencyLimitMicros;
    }
    /// Relay CPU per relay that arrived, in nanoseconds; none when none arrived.
    std::optional<double> CpuNanosPerRelay() const;
};

/// The step that counts for each relay and player count.
class Results {
  public:
    void Keep(const Step& step);
    const Step* Find(RelayKind relay, int players) const;

  private:
    std::vector<Step> kept_;
};

void PrintStepHeader();
/// `bare`: the recvmmsg/sendmmsg relay's step at the same count, when it ran.
void PrintStep(const Step& step, const Step* bare);

void PrintSummary(const Results& results, const std::vector<int>& counts,
                  const std::vector<RelayKind>& relays);
/// Per relay, the largest count sustained, and the smaller counts that were not.
void PrintSustained(const Results& results, const std::vector<int>& counts,
                    const std::vector<RelayKind>& relays);

}  // namespace relaybench
