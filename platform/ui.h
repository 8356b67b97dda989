#pragma once

#include "platform/affine2.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/input_names.h"
#include "platform/math.h"
#include "platform/ray.h"
#include "platform/ref.h"
#include "platform/registered.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Screen-space UI: a model of canvases, rectangles, labels, images, sliders and
// buttons that game code reads and writes. Drawing is the renderer's business;
// these types hold only what is drawn and how pointer presses reach buttons.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y
// pointing up, so "up" on the map is +y like in the world.

// The drawable size of the window (or the headless screen), in pixels. Rect
// values in this file use the same axes: x, y is the bottom-left corner.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the window (or a test); the layout follows at once.
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
};

// A font resource: its name and the file it is read from.
struct Font {
    std::string name;
    std::string file;
    bool operator==(const Font&) const = default;

    // The font named `name` from the system's fonts ("DejaVuSans", "DejaVuSans-Bold", ...),
    // or nothing if no such font file exists.
    static std::optional<Font> Load(std::string_view name);
};

// A perspective camera. The main camera is the first enabled one tagged "MainCamera".
class Camera : public Component, public Registered<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera tagged as the main one; read from the cameras' own list, so
    // asking every frame, from every marker, costs no walk of the scene.
    static Camera* main();
    // Screen pixels of a world point (x, y) and its distance in front of the camera (z);
    // z is negative for a point behind it.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The inverse: the world point under screen pixel (x, y) at depth z metres in front
    // of the camera (along its view axis, not along the ray through the pixel).
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the near clip plane through screen pixel (x, y), away from the
    // camera; a ray cast along it finds what the player sees under that pixel.
    Ray ScreenPointToRay(Vector2 screen) const;
};

// The root of a UI tree. Canvases with a higher sortingOrder are drawn, and hit, on top;
// within one order, later in the hierarchy (depth first) is on top. A graphic
// takes the order of its nearest canvas; one outside any canvas counts as order 0.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// A rectangle laid out inside its parent's rectangle (or the screen for a root):
// anchors are fractions of the parent, the pivot a fraction of this rectangle,
// positions and sizes in pixels (scaled by the UI scale).
//
// The object's Transform scales and rotates the element about its pivot, and
// everything below it with it: the layout places rectangles first, then each
// element's local scale and rotation (about z; a tilt about x or y squashes it
// as seen from the front) carries its subtree to the screen. Drawing and
// pointer presses follow the carried shape; rect() is the rectangle before it.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;     // pivot's offset from the anchors' reference point
    Vector2 sizeDelta{100, 100};  // size beyond the anchors' span

    // The laid-out rectangle in pixels, before any scale or rotation; on screen
    // as it stands while neither this element nor any above it is scaled or turned.
    Rect rect() const;
    // Carries a point of the layout (as rect() gives them) to the screen through
    // the scale and rotation of this element and every element above it.
    Affine2 layoutToScreen() const;
    // The rectangle's corners on screen: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> screenCorners() const;
    // Whether a screen point lies on the element as drawn; nothing lies on an
    // element scaled to zero.
    bool ContainsScreenPoint(Vector2 point) const;
    // The pivot's position on screen; setting it moves anchoredPosition. A parent
    // scaled to zero leaves no position to solve for: the call changes nothing.
    Vector2 screenPosition() const;
    void SetScreenPosition(Vector2 position);
    // Shorthands for a fixed-size rectangle anchored at one point of its parent:
    // both anchors at `anchor`, anchoredPosition `position`, sizeDelta `size`;
    // the pivot is left as it is.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Fills the parent with `inset` pixels on every side.
    void Stretch(float inset = 0.0f);

    // Multiplies every pixel size of the layout (1 at 720 p; the options raise it).
    static float uiScale() { return uiScale_; }
    static void SetUiScale(float scale) { uiScale_ = scale; }

private:
    static inline float uiScale_ = 1.0f;
};

// Something drawn in a rectangle. Its colour is multiplied by a fade colour that
// CrossFadeColor and CrossFadeAlpha move over time, and by every CanvasGroup's
// alpha above it.
class Graphic : public Component {
public:
    // What draws it, known without a cast: the renderer asks every graphic every frame.
    enum class Kind : std::uint8_t { Plain, Image, Text };

    Graphic();
    Graphic(const Graphic& other);
    ~Graphic() override;

    Kind kind() const { return kind_; }

    Color color;
    // Whether a press on it is caught (by a button it belongs to) or swallowed.
    bool raycastTarget = true;

    // Moves the fade colour to `target` over `duration` seconds of scaled game
    // time (unscaled with `ignoreTimeScale`); 0 sets it at once. A new fade
    // replaces a running one, starting from where that one stands. Without
    // `useAlpha` the fade's alpha stays; CrossFadeAlpha moves only the alpha.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = false,
                        bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);
    Color fadeColor() const { return fadeColor_; }
    // Colour as drawn: colour x fade x every CanvasGroup alpha above.
    Color drawnColor() const;
    // Advances the fade; the UI system calls it every frame.
    void AdvanceFade(float scaledSeconds, float unscaledSeconds);

protected:
    explicit Graphic(Kind kind);

private:
    Kind kind_ = Kind::Plain;
    Color fadeColor_;
    Color fadeFrom_;
    Color fadeTo_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool fadeUnscaled_ = false;
};

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) {}

    std::string text;
    Font font;
    int fontSize = 18;  // points at UI scale 1
    // Above 0: a text too big for its rectangle is drawn smaller, down to this
    // many points at UI scale 1, rather than run out of it. 0: never shrinks.
    int minFontSize = 0;
    // Drawn around the glyphs so the text reads on any ground; alpha 0: none.
    Color halo{0.0f, 0.0f, 0.0f, 0.0f};
    TextAlignment alignment = TextAlignment::Center;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Image() : Graphic(Kind::Image) {}

    // Name of a generated sprite; empty draws a plain rectangle of `color`.
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    // 0..1 of the fill. Horizontal fills from the left, vertical from the
    // bottom, radial clockwise from the top.
    float fillAmount = 1.0f;
    // Rounds the rectangle's corners, in pixels at UI scale 1 (0: square).
    float cornerRadius = 0.0f;
};

// A bar between minValue and maxValue; value is kept inside that range.
class Slider : public Component {
public:
    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return value_; }
    // Setting one end past the other moves the other end with it, so the range
    // never inverts; the value is clamped into the new range.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    // Clamps to the range and raises onValueChanged when the value moves.
    void SetValue(float value);
    // 0..1 along the range, as the bar fills.
    float normalizedValue() const;

private:
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

// Clickable area of its object's rectangle. A press lands on the topmost
// raycast graphic under the point; the graphic belongs to the nearest Button on
// its object or above it (up to its canvas). A release over the button that
// received the press clicks it. A button that is not interactable catches no
// press: the press falls through to whatever lies under it. A raycast graphic
// that belongs to no button swallows the press. Each pointer holds its own
// press; a button already held by one pointer swallows another's, so a tap
// with two fingers clicks once.
//
// Without a pointer, the arrows (or Tab, a d-pad, a stick) move a focus
// between the buttons a tap at their middle would reach now, in reading
// order, and "Submit" clicks the focused one. The focus starts on the
// screen's main action, and moves off a button that hides or turns off.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    // Where the focus starts when this button's screen comes up.
    bool mainAction = false;
    // Pressed and not yet released; for the renderer's pressed look.
    bool pressed() const { return pressed_; }
    // Whether the button takes presses now: interactable, active, and every
    // CanvasGroup above it interactable.
    bool IsInteractable() const;

private:
    friend class PointerRouter;
    bool pressed_ = false;
};

// An on-screen stick (the touch twin sticks: move on the left, aim on the
// right). A press on a raycast graphic of its object or below it grabs it; while
// that pointer stays down, its offset from the middle of the stick's rectangle,
// over half the rectangle's shorter side, is the deflection (length at most 1),
// written to the two named axes. Another pointer cannot take a held stick. On
// release, or when the stick is switched off, both axes go back to 0. The axes
// are set as on-screen controls are, so the game reads them from the next frame.
class VirtualStick : public Component {
public:
    std::string horizontalAxis = InputNames::Horizontal;  // a name from InputNames
    std::string verticalAxis = InputNames::Vertical;
    bool interactable = true;
    // The knob drawn at the deflection, if any: its pivot follows the pointer,
    // held inside the stick's rectangle, and returns to the middle on release.
    Ref<RectTransform> knob;

    // The deflection now, x right and y up, each in [-1, 1].
    Vector2 value() const { return value_; }
    bool held() const { return held_; }
    // Takes presses now: interactable, active, and every CanvasGroup above it interactable.
    bool IsInteractable() const;

    void OnDisable() override { Release(); }

private:
    friend class PointerRouter;
    void Grab(Vector2 screenPoint);
    void Drag(Vector2 screenPoint);
    void Release();
    void Write(Vector2 deflection);

    Vector2 value_;
    bool held_ = false;
};

// Fades and locks a whole subtree (its own object included) while enabled.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // false: no button below takes presses
    bool blocksRaycasts = true;  // false: graphics below let presses through
};

// Stacks the rectangles of its active children from the top down, each
// keeping its height and taking the group's width minus the padding. A child
// takes the room of its height times its y scale, so an entry shrunk to half
// (or growing in from zero) takes half the room and its neighbours close up;
// rotation takes no room.
class VerticalLayoutGroup : public Component {
public:
    VerticalLayoutGroup();
    VerticalLayoutGroup(const VerticalLayoutGroup& other);
    ~VerticalLayoutGroup() override;

    float spacing = 8.0f;  // pixels between children, at UI scale 1
    float padding = 8.0f;  // pixels on every side, at UI scale 1
    // Lays the children out now; the UI system also does it every frame.
    void Arrange();
};
