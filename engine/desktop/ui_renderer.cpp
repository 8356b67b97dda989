#include "engine/desktop/ui_renderer.h"

#include "engine/desktop/gl_shader.h"
#include "platform/game_object.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr const char* kVertexShader = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec2 local;
layout(location = 4) in vec3 shape;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
// Both passes must put an element's corners on the same pixels and depth.
invariant gl_Position;
void main() {
    gl_Position = vec4(position.xy / screen * 2.0 - 1.0, position.z, 1.0);
    vUv = uv;
    vColor = color;
    vLocal = local;
    vShape = shape;
}
)";

// Colours and texels are premultiplied; rounded corners come from the
// distance to a rounded rectangle, so they stay smooth at any size.
constexpr const char* kFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D atlas;
out vec4 fragment;
void main() {
    float coverage = 1.0;
    if (vShape.z > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        coverage = clamp(0.5 - d, 0.0, 1.0);
    }
    fragment = texture(atlas, vUv) * vColor * coverage;
}
)";

// A pressed button darkens; the one under the pointer lightens a little; one
// that takes no presses fades back.
constexpr float kPressedShade = 0.78f;
constexpr float kHoverLift = 0.12f;
constexpr float kInactiveAlpha = 0.45f;

// The rounded-rectangle shader smooths its edges over about a pixel of the
// element's own size; inside this inset every pixel it shades is opaque.
constexpr float kSmoothedEdge = 1.0f;

// Whether the framebuffer has a depth buffer to sort opaque parts with.
bool HasDepthBuffer() {
    GLint bits = 0;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    return glGetError() == GL_NO_ERROR && bits > 0;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error) {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    renderer->program_ = GlShader::CompileProgram(kVertexShader, kFragmentShader, error);
    if (!renderer->program_) return nullptr;
    renderer->screenUniform_ = glGetUniformLocation(renderer->program_, "screen");
    // The opaque pass paints plain colours only: the atlas's white texel would
    // leave them unchanged, so it is not sampled.
    renderer->opaqueProgram_ =
        GlShader::CompileProgram(kVertexShader, GlShader::kVertexColorFragment, error);
    if (!renderer->opaqueProgram_) return nullptr;
    renderer->opaqueScreenUniform_ = glGetUniformLocation(renderer->opaqueProgram_, "screen");
    renderer->sortsOpaque_ = HasDepthBuffer();
    renderer->atlas_ = std::make_unique<TextureAtlas>();
    renderer->glyphs_ = std::make_unique<GlyphCache>(*renderer->atlas_);
    if (!renderer->glyphs_->Initialize(error)) return nullptr;
    renderer->sprites_ = std::make_unique<SpriteTextures>(*renderer->atlas_);
    renderer->text_ = std::make_unique<TextMesher>(*renderer->glyphs_);

    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));
    };
    for (VertexSlot& slot : renderer->slots_) {
        slot.vertexArray = GlVertexArray::Generate();
        slot.buffer = GlBuffer::Generate();
        glBindVertexArray(slot.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
        attribute(0, 3, offsetof(UiVertex, x));
        attribute(1, 2, offsetof(UiVertex, u));
        attribute(2, 4, offsetof(UiVertex, r));
        attribute(3, 2, offsetof(UiVertex, localX));
        attribute(4, 3, offsetof(UiVertex, halfWidth));
    }
    glBindVertexArray(0);
    return renderer;
}

UiRenderer::~UiRenderer() = default;

Color UiRenderer::LookOf(const Graphic& graphic, Color color, const Button* hovered) const {
    const Button* button = graphic.GetComponent<Button>();
    if (!button || graphic.kind() == Graphic::Kind::Text) return color;
    if (!button->IsInteractable()) {
        color.a *= kInactiveAlpha;
    } else if (button->pressed()) {
        color = {color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade,
                 color.a};
    } else if (button == hovered) {
        color = {color.r + (1.0f - color.r) * kHoverLift, color.g + (1.0f - color.g) * kHoverLift,
                 color.b + (1.0f - color.b) * kHoverLift, color.a};
    }
    return color;
}

void UiRenderer::AddImage(const Image& image, const RectTransform& area, Color color) {
    Rect rect = area.rect();
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float scale = RectTransform::uiScale();
    AtlasRegion region = atlas_->white();
    bool plain = true;  // a plain colour: every texel opaque white
    if (!image.sprite.empty()) {
        const Vector2 shown{rect.width, rect.height};
        if (auto found = sprites_->Region(image.sprite, shown, scale)) {
            region = *found;
            plain = false;
        }
    }
    const bool opaque = sortsOpaque_ && plain && color.a >= 1.0f;
    const float radius = image.cornerRadius * scale;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    switch (image.fillMethod) {
        case FillMethod::None:
            AddRectangle(rect, region, color, radius, opaque);
            break;
        case FillMethod::Horizontal: {
            if (amount <= 0.0f) return;
            // The shown part keeps the whole rectangle's rounding and texture.
            AtlasRegion part = region;
            part.u1 = region.u0 + (region.u1 - region.u0) * amount;
            Rect shown = rect;
            shown.width *= amount;
            AddRectangle(shown, part, color, std::min(radius, shown.width * 0.5f), opaque);
            break;
        }
        case FillMethod::Vertical: {
            if (amount <= 0.0f) return;
            AtlasRegion part = region;
            part.v1 = region.v0 + (region.v1 - region.v0) * amount;
            Rect shown = rect;
            shown.height *= amount;
            AddRectangle(shown, part, color, std::min(radius, shown.height * 0.5f), opaque);
            break;
        }
        case FillMethod::Radial360:
            quads_.AddRadialFill(rect, region, color, amount, radius);
            break;
    }
}

void UiRenderer::AddRectangle(Rect rect, const AtlasRegion& region, Color color, float radius,
                              bool opaque) {
    if (!opaque) {
        quads_.AddRect(rect, region, color, radius);
        return;
    }
    if (radius <= 0.0f) {
        opaque_.AddRect(rect, region, color);
        return;
    }
    // The cross inside the smoothed rim is opaque, drawn unrounded in the
    // opaque pass; the four corners and the rim's strips between them blend
    // over what lies below.
    const float corner = std::min({radius, rect.width * 0.5f, rect.height * 0.5f});
    const float edge = std::min({kSmoothedEdge, rect.width * 0.5f, rect.height * 0.5f});
    const float left = rect.x, right = rect.x + rect.width;
    const float bottom = rect.y, top = rect.y + rect.height;
    const float innerWidth = rect.width - 2.0f * corner;
    const float innerHeight = rect.height - 2.0f * corner;
    const Rect across{left + edge, bottom + corner, rect.width - 2.0f * edge, innerHeight};
    const Rect upright{left + corner, bottom + edge, innerWidth, rect.height - 2.0f * edge};
    for (const Rect& part : {across, upright}) {
        if (part.width > 0.0f && part.height > 0.0f) opaque_.AddRect(part, region, color);
    }
    const Rect rim[] = {
        {left, bottom, corner, corner},  // the corners
        {right - corner, bottom, corner, corner},
        {left, top - corner, corner, corner},
        {right - corner, top - corner, corner, corner},
        {left + corner, bottom, innerWidth, edge},  // the strips between them
        {left + corner, top - edge, innerWidth, edge},
        {left, bottom + corner, edge, innerHeight},
        {right - edge, bottom + corner, edge, innerHeight},
    };
    for (const Rect& part : rim) {
        if (part.width > 0.0f && part.height > 0.0f)
            quads_.AddRectPart(part, rect, region, color, radius);
    }
}

void UiRenderer::AddText(const Text& text, const RectTransform& area, Color color) {
    text_->Add(text, area.rect(), color, RectTransform::uiScale(), quads_);
}

void UiRenderer::Draw(int drawableWidth, int drawableHeight, const Button* hovered,
                      const Button* focused) {
    Build(hovered, focused);
    Flush(drawableWidth, drawableHeight);
}

void UiRenderer::AddFocusRing(const Button& button) {
    const auto* area = button.GetComponent<RectTransform>();
    if (!area) return;
    const float scale = RectTransform::uiScale();
    const Rect rect = area->rect();
    const std::size_t first = quads_.vertices().size();
    constexpr Color kDark{0.0f, 0.0f, 0.0f, 0.95f};
    constexpr Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
    const struct {
        float outset;  // from the button's edge, pixels at UI scale 1
        float width;
        Color color;
    } kBands[] = {{8.0f, 4.0f, kDark}, {5.0f, 3.0f, kLight}};
    for (const auto& band : kBands) {
        const float out = band.outset * scale;
        const float w = band.width * scale;
        const Rect outer{rect.x - out, rect.y - out, rect.width + 2.0f * out,
                         rect.height + 2.0f * out};
        const Rect edges[] = {
            {outer.x, outer.y, outer.width, w},                                    // bottom
            {outer.x, outer.y + outer.height - w, outer.width, w},                 // top
            {outer.x, outer.y + w, w, outer.height - 2.0f * w},                    // left
            {outer.x + outer.width - w, outer.y + w, w, outer.height - 2.0f * w},  // right
        };
        for (const Rect& edge : edges) quads_.AddRect(edge, atlas_->white(), band.color);
    }
    quads_.TransformFrom(first, area->layoutToScreen());
}

void UiRenderer::Build(const Button* hovered, const Button* focused) {
    drawCalls_ = 0;
    // A full atlas is rebuilt between frames, from what the screen shows now.
    if (glyphs_->atlasFull() || sprites_->atlasFull()) {
        atlas_->Clear();
        glyphs_->ForgetGlyphs();
        sprites_->Forget();
    }
    quads_.Clear();
    opaque_.Clear();
    order_.Collect(graphics_);
    for (std::size_t layer = 0; layer < graphics_.size(); ++layer) {
        const Graphic* graphic = graphics_[layer];
        // Drawn in its rectangle: without one there is nothing to draw.
        const auto* area = graphic->GetComponent<RectTransform>();
        if (!area) continue;
        const Color color = LookOf(*graphic, graphic->drawnColor(), hovered);
        if (color.a <= 0.0f) continue;
        quads_.SetLayer(layer);
        opaque_.SetLayer(layer);
        const std::size_t first = quads_.vertices().size();
        const std::size_t firstOpaque = opaque_.vertices().size();
        switch (graphic->kind()) {
            case Graphic::Kind::Image:
                AddImage(static_cast<const Image&>(*graphic), *area, color);
                break;
            case Graphic::Kind::Text:
                AddText(static_cast<const Text&>(*graphic), *area, color);
                break;
            case Graphic::Kind::Plain:
                break;
        }
        // Built in the layout's axes, then carried by the element's scale and rotation.
        quads_.TransformFrom(first, area->layoutToScreen());
        opaque_.TransformFrom(firstOpaque, area->layoutToScreen());
    }
    if (focused) {
        quads_.SetLayer(graphics_.size());  // over everything
        AddFocusRing(*focused);
    }
    opaque_.ReverseTriangles();
}

void UiRenderer::Flush(int drawableWidth, int drawableHeight) {
    const std::vector<UiVertex>& opaque = opaque_.vertices();
    const std::vector<UiVertex>& blended = quads_.vertices();
    if (opaque.empty() && blended.empty()) return;
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, drawableWidth, drawableHeight);
    const auto width = static_cast<float>(drawableWidth);
    const auto height = static_cast<float>(drawableHeight);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_->texture());
    VertexSlot& slot = slots_[nextSlot_];
    nextSlot_ = (nextSlot_ + 1) % kVertexSlots;
    glBindVertexArray(slot.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, slot.buffer);
    const auto opaqueBytes = static_cast<GLsizeiptr>(opaque.size() * sizeof(UiVertex));
    const auto blendedBytes = static_cast<GLsizeiptr>(blended.size() * sizeof(UiVertex));
    const GLsizeiptr bytes = opaqueBytes + blendedBytes;
    if (bytes > slot.capacity) {
        // Room to spare, so a screen that grows by a label or two fits.
        slot.capacity = std::max(bytes + bytes / 2, slot.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, slot.capacity, nullptr, GL_DYNAMIC_DRAW);
    }
    if (opaqueBytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, opaqueBytes, opaque.data());
    if (blendedBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, opaqueBytes, blendedBytes, blended.data());
    }

    // The UI covers whatever the scene drew, so its depth starts afresh. The
    // opaque parts go first, nearest first, writing depth; what blends then
    // shades only where no nearer opaque part covers it. The picture is the
    // one painting everything in draw order would give, with less painting.
    glDepthMask(GL_TRUE);
    if (!opaque.empty()) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_BLEND);
        glUseProgram(opaqueProgram_);
        glUniform2f(opaqueScreenUniform_, width, height);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(opaque.size()));
        ++drawCalls_;
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    if (!blended.empty()) {
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        glUniform2f(screenUniform_, width, height);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(opaque.size()),
                     static_cast<GLsizei>(blended.size()));
        ++drawCalls_;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
