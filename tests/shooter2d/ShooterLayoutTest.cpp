// Every shooter screen at desktop and phone sizes: on screen, no controls on top of each other,
// no text too small to read or too long for its box; the on-screen buttons take a finger each
// and the lobby's gunner stands inside its frame.
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "Application.h"
#include "LayoutCheck.h"
#include "ShooterScreensFixture.h"
#include "Transform.h"
#include "figure/Figure2D.h"
#include "render/Camera.h"
#include "shooter2d/ButtonChooseManager.h"
#include "shooter2d/GunnerPreview.h"
#include "ui/UiSystem.h"

namespace {

using shootertest::ShooterScreensTest;

class ShooterLayoutTest : public layoutcheck::AtEachSize<ShooterScreensTest> {
  public:
    void CloseOverlays() {
        screens.CloseAlertDialog();
        screens.CloseLoadingImg();
    }
    // The fullest lobby: the longest status line, a failure on the log line, a long name.
    void OpenLobby() {
        screens.OpenScreen(0);
        screens.SetStatusText("------- server is running -------");
        screens.ShowLog("Object reference not set: no network manager to join with");
        screens.inputLogin->text = "Bartholomew Long";
    }
    void OpenLastGunner() {
        OpenLobby();
        while (Shooter2D::ButtonChooseManager::instance->currentAvatar < 4)
            Shooter2D::ButtonChooseManager::instance->NextAvatar();
    }
    // A fight with the longest names, a message and both overlays of a hit.
    void OpenFight() {
        OpenGame();
        screens.txtLocalPlayerName->text = "Bartholomew Long";
        screens.txtNetworkPlayerName->text = "Maximilian Ortiz";
        screens.txtLocalPlayerHealth->text = "100";
        screens.txtNetworkPlayerHealth->text = "40";
        screens.ShowMessage("connected! Waiting for another player");
        screens.ShowHitMarker();
        screens.ShowDamageFlash();
    }
    void OpenRoundEnd() {
        screens.OpenScreen(0);
        screens.ShowRoundEnd(false, "Maximilian Ortiz", "Bartholomew Long");
    }
    void OpenAlert() { screens.ShowAlertDialog("Please Connect to Wifi Hotspot"); }
    void OpenLoading() { screens.ShowLoadingImg(); }
};

const layoutcheck::NamedScreen<ShooterLayoutTest> kScreens[] = {
    {"lobby", &ShooterLayoutTest::OpenLobby}, {"last gunner", &ShooterLayoutTest::OpenLastGunner},
    {"fight", &ShooterLayoutTest::OpenFight}, {"round end", &ShooterLayoutTest::OpenRoundEnd},
    {"alert", &ShooterLayoutTest::OpenAlert}, {"loading", &ShooterLayoutTest::OpenLoading},
};

TEST_P(ShooterLayoutTest, EveryScreenFits) {
    ExpectEveryScreenFits(&ShooterLayoutTest::CloseOverlays, kScreens);
}

// Each on-screen button is a fingertip across, reached at its centre, and clear of the
// others, so that two thumbs hold two of them.
TEST_P(ShooterLayoutTest, TheOnScreenButtonsTakeAFingerEach) {
    OpenFight();
    ShowSize();
    for (const std::string& problem :
         layoutcheck::FingerProblems(world, {"left", "right", "up", "down", "jump", "attack"}))
        ADD_FAILURE() << problem;
}

// The figure's feet and head are inside the frame the lobby keeps for it, at every size.
TEST_P(ShooterLayoutTest, TheLobbysGunnerStandsInItsFrame) {
    OpenLobby();
    ShowSize();
    const engine::Rect frame =
        world.Find("previewFrame")->GetComponent<engine::RectTransform>()->screenRect();
    const auto& preview = *world.Find("lobbyStage")->GetComponent<Shooter2D::GunnerPreview>();
    const engine::GameObject& figure = *preview.figures[0];
    const engine::Transform* head =
        figure.GetComponent<engine::Figure2D>()->part(engine::Part2D::Head);
    ASSERT_NE(head, nullptr);
    for (const engine::Vec3 point : {figure.transform().position(), head->position()}) {
        const engine::Vec3 onScreen = preview.camera->WorldToScreenPoint(point);
        EXPECT_TRUE(frame.Contains({onScreen.x, onScreen.y}))
            << onScreen.x << "," << onScreen.y << " outside " << frame.x << "," << frame.y << " "
            << frame.width << "x" << frame.height;
    }
    EXPECT_GT(head->position().y - figure.transform().position().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShooterLayoutTest, ::testing::ValuesIn(layoutcheck::kCheckedSizes),
                         layoutcheck::SizeName);

}  // namespace
