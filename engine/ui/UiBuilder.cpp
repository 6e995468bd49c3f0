/*
 * Creates UI objects and fits them with the components that layout, drawing and pointer handling
 * look for. Apart from canvases, each widget goes through MakeWidget, which parents it and gives
 * it a rectangle filling that parent; the caller then narrows it through Layout. Compound widgets
 * put their Image and their behaviour on one object and any text on a child.
 */
#include "ui/UiBuilder.h"

#include "World.h"

namespace engine::ui {

namespace {
GameObject& MakeWidget(GameObject& parent, std::string name) {
    GameObject& o = parent.world().CreateObject(std::move(name), &parent.transform());
    o.layer = 5;  // the UI layer
    o.AddComponent<RectTransform>().Stretch();
    return o;
}
}  // namespace

GameObject& MakeCanvas(World& world, std::string name, int sortingOrder) {
    // With no parent transform given, the canvas stands at the root.
    GameObject& o = world.CreateObject(std::move(name));
    o.layer = 5;
    // No placement is needed, since a canvas's rectangle is always the full screen.
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return o;
}

GameObject& MakeGroup(GameObject& parent, std::string name) {
    return MakeWidget(parent, std::move(name));
}

GameObject& MakePanel(GameObject& parent, std::string name, Color color, float cornerRadius) {
    GameObject& o = MakeWidget(parent, std::move(name));
    Image& image = o.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return o;
}

GameObject& MakeImage(GameObject& parent, std::string name, Color color,
                      std::shared_ptr<const Picture> picture) {
    GameObject& o = MakeWidget(parent, std::move(name));
    Image& image = o.AddComponent<Image>();
    image.color = color;
    image.picture = std::move(picture);
    return o;
}

GameObject& MakeText(GameObject& parent, std::string name, std::string text, float fontSize,
                     TextAnchor alignment, Color color) {
    GameObject& o = MakeWidget(parent, std::move(name));
    Text& t = o.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    return o;
}

GameObject& MakeButton(GameObject& parent, std::string name, std::string label,
                       std::function<void()> onClick, float fontSize) {
    GameObject& o = MakeWidget(parent, std::move(name));
    // The Image gives the button a surface that hit testing can find; a Button alone is not a
    // raycast target.
    o.AddComponent<Image>().cornerRadius = 10.0f;
    Button& button = o.AddComponent<Button>();
    // An empty callback is not registered, because calling an empty std::function throws.
    if (onClick) button.AddListener(std::move(onClick));
    // A press that lands on this child still reaches the button, as the handler search climbs
    // through the parents.
    MakeText(o, "Text", std::move(label), fontSize);
    return o;
}

GameObject& MakeSlider(GameObject& parent, std::string name, float minValue, float maxValue,
                       float value) {
    GameObject& o = MakeWidget(parent, std::move(name));
    Image& track = o.AddComponent<Image>();
    track.color = Color::Rgb(40, 44, 58);
    track.cornerRadius = 6.0f;
    Slider& slider = o.AddComponent<Slider>();
    // Both limits are in place before SetValue runs.
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    slider.SetValue(value);
    return o;
}

GameObject& MakeInputField(GameObject& parent, std::string name, std::string placeholder,
                           float fontSize) {
    GameObject& o = MakeWidget(parent, std::move(name));
    Image& box = o.AddComponent<Image>();
    box.color = Color::Rgb(245, 246, 250);
    box.cornerRadius = 6.0f;
    InputField& field = o.AddComponent<InputField>();
    field.placeholder = std::move(placeholder);
    GameObject& text =
        MakeText(o, "Text", "", fontSize, TextAnchor::MiddleLeft, Color::Rgb(20, 22, 30));
    // Insets the text by 10 reference pixels on each side, so it does not touch the box's edge.
    Layout(text).Stretch(10.0f);
    return o;
}

RectTransform& Layout(GameObject& widget) {
    RectTransform* rect = widget.GetComponent<RectTransform>();
    // An object without a rectangle gets one here, so asking for the layout can change the object;
    // the new rectangle's defaults fill the parent.
    if (!rect) rect = &widget.AddComponent<RectTransform>();
    return *rect;
}

}  // namespace engine::ui
