#pragma once
// A sound made in code: mono float samples at a fixed rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;
    AudioClip(std::string clipName, std::vector<float> monoSamples)
        : name_(std::move(clipName)), samples_(std::move(monoSamples)) {}

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }

  private:
    std::string name_;
    std::vector<float> samples_;
};

/// Synthesised clips for the games' usual sounds.
namespace ClipSynth {
/// A short percussive click (buttons).
std::shared_ptr<const AudioClip> Click(std::string name = "click");
/// A rising major arpeggio (victory).
std::shared_ptr<const AudioClip> Win(std::string name = "win");
/// A falling slide (defeat, a fall).
std::shared_ptr<const AudioClip> Lose(std::string name = "lose");
/// A thud with noise (hits, punches).
std::shared_ptr<const AudioClip> Hit(std::string name = "hit");
/// A sharp noise burst (shots).
std::shared_ptr<const AudioClip> Shot(std::string name = "shot");
/// A soft two-note chime (notifications).
std::shared_ptr<const AudioClip> Chime(std::string name = "chime");
/// A knock of two hard things: a tone of `hertz` that dies away within `seconds`, over a burst of
/// noise (`noise` 0 to 1 of its loudness) at its start, at `volume`. High and short it clicks,
/// low and long it thuds.
std::shared_ptr<const AudioClip> Knock(std::string name, float hertz, float seconds, float volume,
                                       float noise);
/// A plain tone with a short fade in and out.
std::shared_ptr<const AudioClip> Tone(std::string name, float hertz, float seconds, float volume);
}  // namespace ClipSynth

}  // namespace engine
