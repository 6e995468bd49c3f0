/*
 * Claims the single screen instance on waking, then starts with dialog and loading image closed.
 */
#include "ping/PingCanvasManager.h"

#include "SingleInstance.h"

engine::Ref<PingCanvasManager> PingCanvasManager::instance;

void PingCanvasManager::Awake() {
    if (!engine::ClaimSingleInstance(instance, *this)) return;
    CloseAlertDialog();
    CloseLoadingImg();
}
