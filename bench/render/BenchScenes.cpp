/*
 * Fills a World with one of two fixed scenes whose drawing can then be timed. Each function
 * creates objects and sets their fields at once through the references it gets back, parents
 * before children, since a card must exist before its image, texts and button can be made in it.
 * Positions, colours and texts come from constants and loop counters, with no random or clock
 * input, so equal arguments build equal scenes and timings can be compared between runs.
 */
#include "BenchScenes.h"

#include <string>

#include "World.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/MeshRenderer.h"
#include "render/Picture.h"
#include "render/TextMesh.h"
#include "ui/UiBuilder.h"

namespace engine::bench {

void BuildMenuScene(World& world) {
    GameObject& canvas = ui::MakeCanvas(world, "Menu");
    GameObject& background = ui::MakePanel(canvas, "Background", Color::Rgb(18, 22, 34));
    ui::Layout(background).Stretch();
    GameObject& header = ui::MakeText(canvas, "Title", "LAN Arcade", 44.0f);
    ui::Layout(header).Place({0.5f, 0.0f}, {600.0f, 70.0f}, {0.0f, 20.0f});
    header.GetComponent<Text>()->bold = true;

    // One picture is drawn once and the same pointer is handed to all eight cards. The disc of
    // radius 40 around (48, 48) spans 8 to 88, so it stays inside the 96 pixels.
    auto icon = std::make_shared<Picture>(96, 96);
    icon->FillCircle({48, 48}, 40, Color::Rgb(240, 200, 60));
    icon->DrawRing({48, 48}, 30, 6, Color::Rgb(30, 30, 40));
    const char* names[] = {"Tic-tac-toe", "Pool", "Shooter", "Brawler",
                           "Arena",       "Ping", "Cubes",   "Settings"};
    for (int i = 0; i < 8; ++i) {
        // Four columns and two rows: i % 4 is the column and i / 4 the row. Card 5 lands in column
        // 1, row 1, at x = 345 and y = 370. Steps of 305 and 260 leave gaps of 20 around cards of
        // 285 by 240, and the last column ends at 1240.
        const float x = 40.0f + static_cast<float>(i % 4) * 305.0f;
        const float y = 110.0f + static_cast<float>(i / 4) * 260.0f;
        GameObject& card =
            ui::MakePanel(canvas, std::string("Card") + names[i], Color::Rgb(34, 40, 58), 14.0f);
        ui::Layout(card).Place({0.0f, 0.0f}, {285.0f, 240.0f}, {x, y});
        GameObject& image = ui::MakeImage(card, "Icon", Color{1, 1, 1, 1}, icon);
        ui::Layout(image).Place({0.5f, 0.0f}, {72.0f, 72.0f}, {0.0f, 14.0f});
        GameObject& name = ui::MakeText(card, "Name", names[i], 26.0f);
        ui::Layout(name).Place({0.5f, 0.0f}, {260.0f, 34.0f}, {0.0f, 92.0f});
        GameObject& about = ui::MakeText(card, "About", "Two to eight players on one network",
                                         16.0f, TextAnchor::UpperCenter, Color::Rgb(170, 180, 200));
        ui::Layout(about).Place({0.5f, 0.0f}, {250.0f, 44.0f}, {0.0f, 128.0f});
        GameObject& play = ui::MakeButton(card, "Play", "Play", nullptr, 22.0f);
        ui::Layout(play).Place({0.5f, 1.0f}, {200.0f, 44.0f}, {0.0f, -14.0f});
    }
    GameObject& volume = ui::MakeSlider(canvas, "Volume", 0.0f, 1.0f, 0.7f);
    ui::Layout(volume).Place({0.0f, 1.0f}, {260.0f, 14.0f}, {40.0f, -40.0f});
    GameObject& name = ui::MakeInputField(canvas, "PlayerName", "Your name");
    ui::Layout(name).Place({1.0f, 1.0f}, {300.0f, 44.0f}, {-40.0f, -24.0f});
    GameObject& status = ui::MakeText(canvas, "Status", "Looking for games on this network...",
                                      18.0f, TextAnchor::MiddleCenter, Color::Rgb(150, 220, 160));
    ui::Layout(status).Place({0.5f, 1.0f}, {500.0f, 30.0f}, {0.0f, -30.0f});
}

// The camera, light and floor are made whatever the counts are; a count of 0 just skips its loop.
void BuildMeshScene(World& world, int meshes, int labels) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0.0f, 14.0f, -26.0f};
    cameraObject.transform().localRotation = Euler(28.0f, 0.0f, 0.0f);
    cameraObject.AddComponent<Camera>();
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().localRotation = Euler(50.0f, -30.0f, 0.0f);
    sun.AddComponent<Light>();
    GameObject& floor = world.CreateObject("Floor");
    floor.transform().localScale = {60.0f, 1.0f, 60.0f};
    floor.AddComponent<MeshRenderer>(MeshShape::Plane, Material{Color::Rgb(60, 110, 70)});

    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule,
                                MeshShape::Cylinder};
    const Color colors[] = {Color::Rgb(220, 70, 60), Color::Rgb(70, 140, 230),
                            Color::Rgb(240, 200, 60), Color::Rgb(160, 90, 210)};
    const int side = 25;
    for (int i = 0; i < meshes; ++i) {
        GameObject& object = world.CreateObject("Mesh" + std::to_string(i));
        // Rows of 25, centred on x = 0 because side / 2 is 12 in whole numbers, so columns run
        // from -12 to 12. Mesh 30 is column 5 of row 1: x = -7 * 1.6 = -11.2 and z = 1.6 - 8 =
        // -6.4.
        object.transform().localPosition = {static_cast<float>(i % side - side / 2) * 1.6f, 0.6f,
                                            static_cast<float>(i / side) * 1.6f - 8.0f};
        object.transform().localScale = Vec3(0.8f);
        object.transform().localRotation = Euler(0.0f, static_cast<float>(i * 17 % 360), 0.0f);
        // The colour moves on only after all four shapes had it, so 16 meshes in a row show every
        // pairing. Mesh 6 takes shape 2 (Capsule) and colour 1.
        object.AddComponent<MeshRenderer>(shapes[i % 4], Material{colors[(i / 4) % 4]});
    }
    for (int i = 0; i < labels; ++i) {
        GameObject& label = world.CreateObject("Label" + std::to_string(i));
        // Ten labels to a row, higher than the meshes. Label 12 is column 2 of row 1: x = -3 * 3.2
        // = -9.6 and z = 5 - 6 = -1.
        label.transform().localPosition = {static_cast<float>(i % 10 - 5) * 3.2f, 2.2f,
                                           static_cast<float>(i / 10) * 5.0f - 6.0f};
        TextMesh& text = label.AddComponent<TextMesh>();
        text.text = "Player " + std::to_string(i + 1);
        text.characterSize = 0.5f;
    }
}

}  // namespace engine::bench
