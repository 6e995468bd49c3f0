#include "launcher/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "GameObject.h"
#include "HUDManager.h"
#include "HudScreens.h"
#include "IPEndPoint.h"
#include "PlayerProfile.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsValues.h"
#include "ui/Screens.h"

namespace lanarcade {
namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
namespace ui = engine::ui;

// The look of the launcher's other panels (help, credits).
const ui::Theme& kTheme = HudScreens::kPanelTheme;
const Color kProblemColor = Color::Rgb(250, 204, 90);
const Color kChosenColor = Color::Rgb(44, 132, 92);
const Color kChosenHighlight = Color::Rgb(58, 160, 112);

constexpr const char* kNotAnAddress = "Not an address like 192.168.1.20: not saved";

constexpr float kLabelFont = 22.0f;
constexpr float kSmallFont = 19.0f;

// Where a widget sits on the card: wide (landscape, 1040x660 card) and upright (520x940).
struct Spot {
    Vec2 anchor;
    Vec2 size;
    Vec2 offset;
};
constexpr Vec2 kCardSize{1040.0f, 660.0f};
constexpr Vec2 kUprightCardSize{520.0f, 940.0f};
constexpr Vec2 kTopLeft{0.0f, 0.0f};

void Put(GameObject& widget, const Spot& wide, const Spot& upright) {
    ui::Layout(widget)
        .Place(wide.anchor, wide.size, wide.offset)
        .PlaceUpright(upright.anchor, upright.size, upright.offset);
}

// Interface buttons: two columns wide, one upright.
constexpr float kWideInterfaceStep = 60.0f;
constexpr float kUprightInterfaceStep = 54.0f;
Spot WideInterfaceSpot(std::size_t index) {
    const auto column = static_cast<float>(index % 2);
    const auto row = static_cast<float>(index / 2);
    return {kTopLeft, {340, 52}, {300 + column * 360, 292 + row * kWideInterfaceStep}};
}
Spot UprightInterfaceSpot(std::size_t index) {
    return {kTopLeft, {480, 48}, {20, 344 + static_cast<float>(index) * kUprightInterfaceStep}};
}

engine::Text& TextOf(GameObject& object) {
    return *object.GetComponent<engine::Text>();
}

GameObject& MakeLabel(GameObject& card, std::string name, std::string text, const Spot& wide,
                      const Spot& upright) {
    GameObject& label = ui::MakeText(card, std::move(name), std::move(text), kLabelFont,
                                     TextAnchor::MiddleLeft, kTheme.text);
    Put(label, wide, upright);
    return label;
}

// A button that clicks, then does its job on the panel.
template <class Operation>
GameObject& MakePanelButton(GameObject& card, std::string name, std::string label,
                            engine::Ref<SettingsPanel> panel, Operation operation) {
    return ui::MakeButton(
        card, std::move(name), std::move(label),
        [panel, operation] {
            if (SettingsPanel* p = panel.get()) operation(*p);
            if (HUDManager* hud = HUDManager::instance.get()) hud->PlayButtonSound();
        },
        kLabelFont);
}

// A long name with its address takes two lines, so the buttons keep their size.
std::string ButtonLabel(const InterfaceChoice& choice, bool chosen) {
    constexpr std::size_t kOneLine = 26;
    const std::string mark = chosen ? "\u2713 " : "";
    if (choice.label.size() <= kOneLine || choice.address.empty()) return mark + choice.label;
    return mark + choice.selector + "\n" + choice.address;
}

std::string OnOffLabel(const char* what, bool on) {
    return std::string(what) + (on ? ": On" : ": Off");
}

}  // namespace

std::vector<InterfaceChoice> InterfaceChoices(std::span<const InterfaceAddress> interfaces,
                                              std::string_view saved) {
    std::vector<InterfaceChoice> choices{{"", "", "Automatic"}};
    bool savedListed = saved.empty();
    for (const InterfaceAddress& entry : interfaces) {
        if (!entry.up || IsLoopback(entry)) continue;
        const bool isSaved = Selects(entry, saved);
        const std::string address = IPv4Text(entry.address);
        InterfaceChoice choice{entry.name, address, entry.name + "  " + address};
        const auto known = std::find_if(choices.begin(), choices.end(),
                                        [&](const auto& c) { return c.selector == entry.name; });
        if (known != choices.end()) {
            // One button per interface; it shows the address the setting names, if it names one.
            if (address == saved) *known = std::move(choice);
        } else {
            // The saved one keeps a place even when the list is full.
            const std::size_t room = kMaxInterfaceChoices - (savedListed || isSaved ? 0 : 1);
            if (choices.size() < room) choices.push_back(std::move(choice));
        }
        savedListed |= isSaved;
    }
    if (!savedListed) {
        // Loopback, an interface that is down or gone: the player still sees what is chosen.
        choices.push_back({std::string(saved), "", std::string(saved) + " (not available)"});
    }
    return choices;
}

LiveSettings& SettingsPanel::settings() {
    if (LiveSettings* installed = LiveSettings::Installed()) return *installed;
    if (!ownSettings_) ownSettings_ = std::make_unique<LiveSettings>("", Settings{});
    return *ownSettings_;
}

void SettingsPanel::Open() {
    ShowTexts();
    Show();
    gameObject().SetActive(true);
}

void SettingsPanel::Close() {
    if (engine::InputField* field = name_.get()) field->Blur();
    if (engine::InputField* field = serverAddress_.get()) field->Blur();
    gameObject().SetActive(false);
}

void SettingsPanel::ShowName() {
    if (engine::InputField* field = name_.get()) field->text = settings().saved().playerName;
}

// The typed fields are set only when the panel opens (or an edit ends): a toggle pressed
// after a refused address leaves that address in view, with its message.
void SettingsPanel::ShowTexts() {
    const Settings& s = settings().saved();
    if (engine::InputField* field = name_.get()) field->text = s.playerName;
    if (engine::InputField* field = serverAddress_.get()) field->text = s.serverAddress;
    if (engine::Text* problem = serverProblem_.get()) problem->text.clear();
}

void SettingsPanel::Show() {
    const Settings& s = settings().saved();
    showing_ = true;
    if (engine::Slider* slider = volume_.get())
        slider->SetValue(static_cast<float>(s.masterVolume));
    if (engine::Text* text = volumeText_.get()) text->text = std::to_string(s.masterVolume);
    if (engine::Text* text = soundEffectsLabel_.get())
        text->text = OnOffLabel("Sound effects", s.soundEffects);
    if (engine::Text* text = fullscreenLabel_.get())
        text->text = OnOffLabel("Fullscreen", s.fullscreen);
    for (InterfaceButton& entry : interfaces_) {
        const InterfaceChoice& choice = entry.choice;
        const bool chosen = choice.selector == s.networkInterface ||
                            (!choice.address.empty() && choice.address == s.networkInterface);
        if (engine::Text* text = entry.label.get()) text->text = ButtonLabel(choice, chosen);
        if (engine::Button* button = entry.button.get()) {
            button->normalColor = chosen ? kChosenColor : entry.plainColor;
            button->highlightedColor = chosen ? kChosenHighlight : entry.plainHighlight;
        }
    }
    if (engine::Text* note = note_.get()) {
        const NetworkSettings& forced = settings().overrides().network;
        std::string forcedParts;
        if (!forced.interfaceSelector.empty())
            forcedParts = "interface " + forced.interfaceSelector;
        if (!forced.serverAddress.empty())
            forcedParts += (forcedParts.empty() ? "server " : ", server ") + forced.serverAddress;
        note->text = forcedParts.empty()
                         ? ""
                         : "This run uses " + forcedParts + " (command line or environment).";
    }
    showing_ = false;
}

void SettingsPanel::ChangeName(const std::string& text) {
    if (showing_) return;
    std::string problem;
    const std::optional<std::string> name = settings_values::Name(text, problem);
    if (!name) return;  // typing never gives control characters; a paste might
    Settings next = settings().saved();
    next.playerName = *name;
    settings().Change(next);
}

void SettingsPanel::ChangeVolume(float value) {
    if (showing_) return;
    Settings next = settings().saved();
    next.masterVolume = std::clamp(static_cast<int>(std::lround(value)), 0, Settings::kMaxVolume);
    settings().Change(next);
    if (engine::Text* text = volumeText_.get()) text->text = std::to_string(next.masterVolume);
}

void SettingsPanel::ToggleSoundEffects() {
    Settings next = settings().saved();
    next.soundEffects = !next.soundEffects;
    settings().Change(next);
    Show();
}

void SettingsPanel::ToggleFullscreen() {
    Settings next = settings().saved();
    next.fullscreen = !next.fullscreen;
    settings().Change(next);
    Show();
}

void SettingsPanel::ChooseInterface(const std::string& selector) {
    Settings next = settings().saved();
    next.networkInterface = selector;
    settings().Change(next);
    Show();
}

void SettingsPanel::ChangeServerAddress(const std::string& text) {
    if (showing_) return;
    std::string problem;
    const std::optional<std::string> address = settings_values::ServerAddress(text, problem);
    if (engine::Text* line = serverProblem_.get()) line->text = address ? "" : kNotAnAddress;
    if (!address) return;
    Settings next = settings().saved();
    next.serverAddress = *address;
    settings().Change(next);
}

// Builds the panel's rows from the top. Rows below the interface list move up by the room
// that a short list leaves, and the card shrinks with them.
struct SettingsPanelBuilder {
    GameObject& card;
    SettingsPanel& panel;
    engine::Ref<SettingsPanel> ref;
    float wideLift = 0.0f;
    float uprightLift = 0.0f;

    Spot Below(Spot spot, float lift) const {
        spot.offset.y -= lift;
        return spot;
    }
    void PutBelowList(GameObject& widget, const Spot& wide, const Spot& upright) const {
        Put(widget, Below(wide, wideLift), Below(upright, uprightLift));
    }

    void NameAndSound() {
        MakeLabel(card, "lblPlayerName", "Player name", {kTopLeft, {250, 52}, {40, 92}},
                  {kTopLeft, {480, 30}, {20, 70}});
        GameObject& name = ui::MakeInputField(card, kPlayerNameField, "Your name", kLabelFont);
        Put(name, {kTopLeft, {420, 52}, {300, 92}}, {kTopLeft, {480, 52}, {20, 102}});
        engine::InputField& nameField = *name.GetComponent<engine::InputField>();
        nameField.characterLimit = static_cast<int>(engine::PlayerProfile::kNameLimit);
        nameField.onValueChanged.push_back([p = ref](const std::string& text) {
            if (SettingsPanel* target = p.get()) target->ChangeName(text);
        });
        // The field shows the name as kept (trimmed) once the edit ends.
        nameField.onEndEdit.push_back([p = ref](const std::string&) {
            if (SettingsPanel* target = p.get()) target->ShowName();
        });
        panel.name_ = nameField;

        MakeLabel(card, "lblVolume", "Master volume", {kTopLeft, {250, 40}, {40, 160}},
                  {kTopLeft, {380, 30}, {20, 164}});
        GameObject& slider = ui::MakeSlider(card, kVolumeSlider, 0, Settings::kMaxVolume, 0);
        Put(slider, {kTopLeft, {420, 28}, {300, 166}}, {kTopLeft, {480, 28}, {20, 200}});
        engine::Slider& volume = *slider.GetComponent<engine::Slider>();
        volume.wholeNumbers = true;
        volume.onValueChanged.push_back([p = ref](float value) {
            if (SettingsPanel* target = p.get()) target->ChangeVolume(value);
        });
        panel.volume_ = volume;
        GameObject& volumeText =
            ui::MakeText(card, kVolumeText, "", kLabelFont, TextAnchor::MiddleRight, kTheme.text);
        Put(volumeText, {kTopLeft, {80, 40}, {740, 160}}, {kTopLeft, {100, 30}, {400, 164}});
        panel.volumeText_ = TextOf(volumeText);

        GameObject& effects = MakePanelButton(card, kSoundEffectsButton, "", ref,
                                              [](SettingsPanel& p) { p.ToggleSoundEffects(); });
        Put(effects, {kTopLeft, {320, 56}, {300, 216}}, {kTopLeft, {234, 56}, {20, 242}});
        panel.soundEffectsLabel_ = TextOf(*effects.FindChild("Text"));
        GameObject& fullscreen = MakePanelButton(card, kFullscreenButton, "", ref,
                                                 [](SettingsPanel& p) { p.ToggleFullscreen(); });
        Put(fullscreen, {kTopLeft, {320, 56}, {640, 216}}, {kTopLeft, {234, 56}, {266, 242}});
        panel.fullscreenLabel_ = TextOf(*fullscreen.FindChild("Text"));
    }

    void InterfaceList(std::vector<InterfaceChoice> interfaces) {
        MakeLabel(card, "lblInterface", "Network interface", {kTopLeft, {250, 52}, {40, 292}},
                  {kTopLeft, {480, 30}, {20, 312}});
        interfaces.resize(std::min(interfaces.size(), kMaxInterfaceChoices));
        for (std::size_t i = 0; i < interfaces.size(); ++i) {
            InterfaceChoice& choice = interfaces[i];
            const std::string buttonName = choice.selector.empty()
                                               ? kAutomaticInterfaceButton
                                               : kInterfaceButtonPrefix + choice.selector;
            GameObject& button = MakePanelButton(
                card, buttonName, choice.label, ref,
                [selector = choice.selector](SettingsPanel& p) { p.ChooseInterface(selector); });
            Put(button, WideInterfaceSpot(i), UprightInterfaceSpot(i));
            engine::Text& label = TextOf(*button.FindChild("Text"));
            label.fontSize = 20;
            engine::Button& widget = *button.GetComponent<engine::Button>();
            panel.interfaces_.push_back(
                {std::move(choice), widget, label, widget.normalColor, widget.highlightedColor});
        }
        const auto count = static_cast<float>(std::max<std::size_t>(interfaces.size(), 1));
        const float maxCount = static_cast<float>(kMaxInterfaceChoices);
        wideLift = (std::ceil(maxCount / 2) - std::ceil(count / 2)) * kWideInterfaceStep;
        uprightLift = (maxCount - count) * kUprightInterfaceStep;
    }

    void JoinByAddress() {
        MakeLabel(card, "lblServerAddress", "Join by address",
                  Below({kTopLeft, {250, 52}, {40, 484}}, wideLift),
                  Below({kTopLeft, {480, 30}, {20, 676}}, uprightLift));
        GameObject& server =
            ui::MakeInputField(card, kServerAddressField, "e.g. 192.168.1.20", kLabelFont);
        PutBelowList(server, {kTopLeft, {420, 52}, {300, 484}}, {kTopLeft, {480, 52}, {20, 708}});
        engine::InputField& serverField = *server.GetComponent<engine::InputField>();
        serverField.characterLimit = 15;  // the longest dotted IPv4 address
        serverField.onValueChanged.push_back([p = ref](const std::string& text) {
            if (SettingsPanel* target = p.get()) target->ChangeServerAddress(text);
        });
        panel.serverAddress_ = serverField;
        GameObject& problem = ui::MakeText(card, kServerAddressProblem, "", kSmallFont,
                                           TextAnchor::UpperLeft, kProblemColor);
        PutBelowList(problem, {kTopLeft, {700, 30}, {300, 544}}, {kTopLeft, {480, 28}, {20, 764}});
        panel.serverProblem_ = TextOf(problem);
    }

    void Footer() {
        GameObject& note = ui::MakeText(card, "txtSettingsNote", "", kSmallFont,
                                        TextAnchor::UpperLeft, kTheme.hint);
        PutBelowList(note, {kTopLeft, {720, 50}, {40, 586}}, {kTopLeft, {480, 70}, {20, 794}});
        panel.note_ = TextOf(note);
        GameObject& close = MakePanelButton(card, kCloseSettingsButton, "Close", ref,
                                            [](SettingsPanel& p) { p.Close(); });
        Put(close, {{1.0f, 1.0f}, {200, 56}, {-40, -20}}, {{0.5f, 1.0f}, {480, 56}, {0, -16}});
        Put(card, {{0.5f, 0.5f}, {kCardSize.x, kCardSize.y - wideLift}, {}},
            {{0.5f, 0.5f}, {kUprightCardSize.x, kUprightCardSize.y - uprightLift}, {}});
        panel.ShowTexts();
        panel.Show();
    }
};

SettingsPanel& BuildSettingsPanel(GameObject& hudRoot, std::vector<InterfaceChoice> interfaces) {
    const ui::ShadedBox shaded =
        ui::MakeShadedBox(hudRoot, kSettingsPanel, kTheme, "Card", kTheme.card, 18, kCardSize);
    SettingsPanel& panel = shaded.layer.AddComponent<SettingsPanel>();
    SettingsPanelBuilder build{shaded.box, panel, panel};
    ui::Layout(ui::MakeTitle(shaded.box, kTheme, "Settings", 36))
        .Place({0.5f, 0.0f}, {980, 56}, {0, 20})
        .PlaceUpright({0.5f, 0.0f}, {480, 50}, {0, 14});
    build.NameAndSound();
    build.InterfaceList(std::move(interfaces));
    build.JoinByAddress();
    build.Footer();
    shaded.layer.SetActive(false);
    return panel;
}

}  // namespace lanarcade
