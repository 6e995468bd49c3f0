#include "pool/Slot.h"

#include <string>

#include "log/Log.h"

namespace Pool {

void Slot::Awake() {
    if (engine::Image* image = ballImage.get()) image->gameObject().SetActive(false);
}

void Slot::SetBall(int k) {
    if (k < 0 || static_cast<size_t>(k) >= ballsSprite.size()) {
        engine::Log::Error("[Slot] no picture for ball index " + std::to_string(k));
        return;
    }
    isFree = false;
    ball_id = k + 1;
    if (engine::Image* image = ballImage.get()) {
        image->picture = ballsSprite[static_cast<size_t>(k)];
        image->gameObject().SetActive(true);
    }
    if (engine::Text* number = ballNumber.get()) number->text = std::to_string(ball_id);
}

void Slot::ClearSlot() {
    ball_id = -1;
    isFree = true;
    if (engine::Image* image = ballImage.get()) image->gameObject().SetActive(false);
}

}  // namespace Pool
