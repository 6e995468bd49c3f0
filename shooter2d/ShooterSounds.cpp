#include "shooter2d/ShooterSounds.h"

#include <string>
#include <vector>

namespace Shooter2D {
namespace {

// Two short tones, the second a fifth higher: a hop that rises.
ShooterSounds::Clip JumpBlip() {
    const auto low = engine::ClipSynth::Tone("low", 520.0f, 0.05f, 0.32f);
    const auto high = engine::ClipSynth::Tone("high", 780.0f, 0.08f, 0.28f);
    std::vector<float> samples = low->samples();
    samples.insert(samples.end(), high->samples().begin(), high->samples().end());
    return std::make_shared<engine::AudioClip>("shooter.jump", std::move(samples));
}

}  // namespace

const ShooterSounds& ShooterSounds::Get() {
    static const ShooterSounds sounds;
    return sounds;
}

ShooterSounds::ShooterSounds()
    : shot_(engine::ClipSynth::Shot("shooter.shot")),
      // A bright tick the shooter hears over the din: its bullet found the other gunner.
      hit_(engine::ClipSynth::Knock("shooter.hit", 1500.0f, 0.08f, 0.6f, 0.3f)),
      // A dull thud in the body: this device's gunner was hit.
      hurt_(engine::ClipSynth::Hit("shooter.hurt")),
      // Low and long, with a crack at its start.
      explosion_(engine::ClipSynth::Knock("shooter.explosion", 70.0f, 0.6f, 0.85f, 0.7f)),
      jump_(JumpBlip()),
      win_(engine::ClipSynth::Win("shooter.win")),
      lose_(engine::ClipSynth::Lose("shooter.lose")),
      click_(engine::ClipSynth::Click("shooter.click")) {}

}  // namespace Shooter2D
