/*
 * Drives the widgets that game screens share and applies their back-key rule. Each frame Update
 * adds to the delay and calls OnBackKey once the pause is over. The display methods look their
 * targets up through Refs and do nothing when one is empty.
 */
#include "ui/GameScreens.h"

#include "Application.h"
#include "audio/AudioSource.h"
#include "log/Log.h"
#include "ui/BackKey.h"

namespace engine {

void GameScreens::Update() {
    if (BackKeyHeldAfterPause(delay)) OnBackKey();
}

void GameScreens::OnBackKey() {
    if (currentMenu >= 0 && currentMenu <= 3) Application::Quit();
    // Screens 1 and 2 start a new pause; on 0 and 3 the delay stays past it, so a held key asks to
    // quit again each frame.
    if (currentMenu == 1 || currentMenu == 2) delay = 0.0f;
}

void GameScreens::ShowAlertDialog(const std::string& text) {
    if (Text* message = alertDialogText.get()) message->text = text;
    SetShown(alertgameDialog, true);
}

void GameScreens::CloseAlertDialog() {
    SetShown(alertgameDialog, false);
}

void GameScreens::ShowLoadingImg() {
    SetShown(loadingImg, true);
}

void GameScreens::CloseLoadingImg() {
    SetShown(loadingImg, false);
}

void GameScreens::SetStatusText(const std::string& text) {
    if (Text* status = txtSearchServerStatus.get()) status->text = text;
}

void GameScreens::PlayAudio(const std::shared_ptr<const AudioClip>& clip) {
    // A missing clip is passed over silently, while a missing audio source is logged.
    if (!clip) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        Log::Error("[GameScreens] no AudioSource on " + gameObject().name + " to play " +
                   clip->name());
        return;
    }
    source->PlayOneShot(clip);
}

void GameScreens::SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace engine
