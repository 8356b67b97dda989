// A scanline rasteriser for sprite art. Each pixel row is cut into sub-rows;
// on each sub-row the crossings of the shape's edges give spans, whose exact
// horizontal overlap with every pixel is added up. Vertical edges thus get
// exact coverage and horizontal ones kSubRows steps, which is smooth at the
// sizes UI art is drawn. Rows are painted one at a time into a small buffer,
// so a bitmap costs no more memory than its own pixels.
#include "engine/ui/sprite_raster.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace {

constexpr int kSubRows = 16;
constexpr float kSubRowWeight = 1.0f / kSubRows;

// A polygon edge in bitmap pixels, y up. Kept in double so that absurd input
// coordinates stay finite through the crossing arithmetic.
struct Edge {
    double x0, y0, x1, y1;
};

// A shape scaled into the bitmap, with everything a row needs to paint it.
struct Prepared {
    std::vector<Edge> edges;  // outline and holes together
    double bottom = 0.0;      // the lowest and highest y of any edge, in pixels
    double top = 0.0;
    Color fill;
    Color stroke;
    double strokePixels = 0.0;  // 0: no stroke
};

// Appends the contour's edges; false when a point is not a finite number,
// which would poison every crossing of the row.
bool AddContour(const std::vector<Vector2>& contour, double width, double height,
                std::vector<Edge>& edges) {
    if (contour.size() < 3) return true;  // encloses nothing
    for (std::size_t i = 0; i < contour.size(); ++i) {
        const Vector2 from = contour[i];
        const Vector2 to = contour[(i + 1) % contour.size()];
        if (!std::isfinite(from.x) || !std::isfinite(from.y)) return false;
        edges.push_back({from.x * width, from.y * height, to.x * width, to.y * height});
    }
    return true;
}

bool Prepare(const SpriteShape& shape, int width, int height, float pixelScale, Prepared& out) {
    out.edges.clear();
    const double w = width;
    const double h = height;
    if (!AddContour(shape.outline, w, h, out.edges)) return false;
    for (const auto& hole : shape.holes) {
        if (!AddContour(hole, w, h, out.edges)) return false;
    }
    if (out.edges.empty()) return false;
    out.bottom = std::numeric_limits<double>::max();
    out.top = std::numeric_limits<double>::lowest();
    for (const Edge& edge : out.edges) {
        out.bottom = std::min({out.bottom, edge.y0, edge.y1});
        out.top = std::max({out.top, edge.y0, edge.y1});
    }
    out.fill = shape.fill;
    out.stroke = shape.stroke;
    const double stroke = static_cast<double>(shape.strokeWidth) * pixelScale;
    // A band wider than the bitmap is the whole shape; NaN and negatives are none.
    out.strokePixels = stroke > 0.0 ? std::min(stroke, static_cast<double>(std::max(w, h))) : 0.0;
    return true;
}

double SegmentDistance(double px, double py, const Edge& edge) {
    const double dx = edge.x1 - edge.x0;
    const double dy = edge.y1 - edge.y0;
    const double length = dx * dx + dy * dy;
    double t = length > 0.0 ? ((px - edge.x0) * dx + (py - edge.y0) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (edge.x0 + t * dx), py - (edge.y0 + t * dy));
}

// Paints shapes into one row at a time. Its buffers are sized once per bitmap.
class RowPainter {
public:
    explicit RowPainter(int width)
        : width_(width),
          cover_(static_cast<std::size_t>(width), 0.0f),
          carry_(static_cast<std::size_t>(width) + 1, 0.0f),
          distance_(static_cast<std::size_t>(width), 0.0f),
          color_(static_cast<std::size_t>(width) * 4, 0.0f) {}

    void Clear() { std::fill(color_.begin(), color_.end(), 0.0f); }

    void Paint(const Prepared& shape, int row) {
        if (shape.top <= row || shape.bottom >= row + 1) return;
        Cover(shape, row);
        if (last_ <= first_) return;
        if (shape.strokePixels > 0.0) MeasureDistances(shape, row);
        Blend(shape);
    }

    // Writes the row as straight-alpha bytes.
    void Store(std::uint8_t* out) const {
        const auto byte = [](float value) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
        };
        for (int x = 0; x < width_; ++x) {
            const float* premultiplied = &color_[static_cast<std::size_t>(x) * 4];
            std::uint8_t* pixel = out + static_cast<std::size_t>(x) * 4;
            pixel[3] = byte(premultiplied[3]);
            if (pixel[3] == 0) continue;  // the bitmap starts zeroed
            const float unpremultiply = 1.0f / premultiplied[3];
            for (int c = 0; c < 3; ++c) pixel[c] = byte(premultiplied[c] * unpremultiply);
        }
    }

private:
    // Fills cover_[first_, last_) with the shape's coverage of the row, 0..1.
    void Cover(const Prepared& shape, int row) {
        active_.clear();
        for (const Edge& edge : shape.edges) {
            const double low = std::min(edge.y0, edge.y1);
            const double high = std::max(edge.y0, edge.y1);
            if (high > row && low < row + 1 && high > low) active_.push_back(edge);
        }
        first_ = width_;
        last_ = 0;
        for (int sub = 0; sub < kSubRows; ++sub) {
            const double y = row + (sub + 0.5) / kSubRows;
            crossings_.clear();
            for (const Edge& edge : active_) {
                // Half-open in y, so a vertex shared by two edges counts once.
                if ((edge.y0 <= y && y < edge.y1) || (edge.y1 <= y && y < edge.y0)) {
                    const double t = (y - edge.y0) / (edge.y1 - edge.y0);
                    crossings_.push_back(edge.x0 + t * (edge.x1 - edge.x0));
                }
            }
            std::sort(crossings_.begin(), crossings_.end());
            // Even-odd: inside between the first and second crossing, the third and fourth...
            for (std::size_t i = 0; i + 1 < crossings_.size(); i += 2) {
                AddSpan(crossings_[i], crossings_[i + 1]);
            }
        }
        float running = 0.0f;
        for (int x = first_; x < last_; ++x) {
            running += carry_[static_cast<std::size_t>(x)];
            carry_[static_cast<std::size_t>(x)] = 0.0f;
            float& cover = cover_[static_cast<std::size_t>(x)];
            cover = std::min(1.0f, cover + running);
        }
        carry_[static_cast<std::size_t>(last_)] = 0.0f;
    }

    // Adds one sub-row's span [from, to): the end pixels get their overlap,
    // the pixels between get a full share through the running carry.
    void AddSpan(double from, double to) {
        const double right = width_;
        from = std::clamp(from, 0.0, right);
        to = std::clamp(to, 0.0, right);
        if (to <= from) return;
        // from < width_, so a is a pixel; b is width_ when the span runs off the right edge.
        const int a = static_cast<int>(from);
        const int b = static_cast<int>(to);
        first_ = std::min(first_, a);
        last_ = std::max(last_, std::min(b + 1, width_));
        if (a == b) {
            cover_[static_cast<std::size_t>(a)] += static_cast<float>(to - from) * kSubRowWeight;
            return;
        }
        cover_[static_cast<std::size_t>(a)] += static_cast<float>(a + 1 - from) * kSubRowWeight;
        carry_[static_cast<std::size_t>(a) + 1] += kSubRowWeight;
        carry_[static_cast<std::size_t>(b)] -= kSubRowWeight;
        if (b < width_) {
            cover_[static_cast<std::size_t>(b)] += static_cast<float>(to - b) * kSubRowWeight;
        }
    }

    // Distance from each covered pixel's centre to the nearest edge, looking
    // only at edges within reach of the band.
    void MeasureDistances(const Prepared& shape, int row) {
        const double reach = shape.strokePixels + 1.0;
        const double centreY = row + 0.5;
        std::fill(distance_.begin() + first_, distance_.begin() + last_,
                  std::numeric_limits<float>::max());
        for (const Edge& edge : shape.edges) {
            const double low = std::min(edge.y0, edge.y1);
            const double high = std::max(edge.y0, edge.y1);
            if (low > centreY + reach || high < centreY - reach) continue;
            // The edge's x extent inside the horizontal band of reach around the row.
            double left = std::min(edge.x0, edge.x1);
            double right = std::max(edge.x0, edge.x1);
            if (high > low) {
                const auto xAt = [&](double y) {
                    const double t = std::clamp((y - edge.y0) / (edge.y1 - edge.y0), 0.0, 1.0);
                    return edge.x0 + t * (edge.x1 - edge.x0);
                };
                const double x0 = xAt(centreY - reach);
                const double x1 = xAt(centreY + reach);
                left = std::min(x0, x1);
                right = std::max(x0, x1);
            }
            const auto pixel = [this](double x) {
                return static_cast<int>(
                    std::clamp(x, static_cast<double>(first_), static_cast<double>(last_)));
            };
            const int from = pixel(std::floor(left - reach));
            const int to = pixel(std::ceil(right + reach));
            for (int x = from; x < to; ++x) {
                float& nearest = distance_[static_cast<std::size_t>(x)];
                nearest =
                    std::min(nearest, static_cast<float>(SegmentDistance(x + 0.5, centreY, edge)));
            }
        }
    }

    // Source over the row, then clears the coverage it used.
    void Blend(const Prepared& shape) {
        const auto strokeWidth = static_cast<float>(shape.strokePixels);
        for (int x = first_; x < last_; ++x) {
            const float cover = std::exchange(cover_[static_cast<std::size_t>(x)], 0.0f);
            if (cover <= 0.0f) continue;
            // The band's inner edge is smoothed over one pixel like the outline.
            const float band =
                strokeWidth > 0.0f
                    ? std::clamp(strokeWidth - distance_[static_cast<std::size_t>(x)] + 0.5f, 0.0f,
                                 1.0f)
                    : 0.0f;
            const auto mix = [band](float from, float to) { return from + (to - from) * band; };
            const float r = mix(shape.fill.r, shape.stroke.r);
            const float g = mix(shape.fill.g, shape.stroke.g);
            const float b = mix(shape.fill.b, shape.stroke.b);
            const float alpha = std::clamp(mix(shape.fill.a, shape.stroke.a), 0.0f, 1.0f) * cover;
            float* pixel = &color_[static_cast<std::size_t>(x) * 4];
            const float keep = 1.0f - alpha;
            pixel[0] = r * alpha + pixel[0] * keep;
            pixel[1] = g * alpha + pixel[1] * keep;
            pixel[2] = b * alpha + pixel[2] * keep;
            pixel[3] = alpha + pixel[3] * keep;
        }
    }

    int width_;
    std::vector<float> cover_;     // this shape's coverage of the row's pixels
    std::vector<float> carry_;     // coverage steps, summed left to right into cover_
    std::vector<float> distance_;  // pixels from each pixel centre to the nearest edge
    std::vector<float> color_;     // the row so far, premultiplied RGBA
    std::vector<Edge> active_;     // the shape's edges that reach into the row
    std::vector<double> crossings_;
    int first_ = 0;  // the pixels [first_, last_) the shape touches in this row
    int last_ = 0;
};

}  // namespace

SpriteBitmap RasterizeSprite(const SpriteArt& art, int width, int height, float pixelScale) {
    SpriteBitmap bitmap;
    if (width <= 0 || height <= 0) return bitmap;
    if (width > kMaxSpriteSide || height > kMaxSpriteSide) {
        Log::Warning("A sprite of ", width, " x ", height, " pixels is over the limit of ",
                     kMaxSpriteSide, "; it is not drawn.");
        return bitmap;
    }
    std::vector<Prepared> shapes;
    shapes.reserve(art.shapes.size());
    for (const SpriteShape& shape : art.shapes) {
        Prepared prepared;
        if (Prepare(shape, width, height, std::isfinite(pixelScale) ? pixelScale : 0.0f,
                    prepared)) {
            shapes.push_back(std::move(prepared));
        }
    }
    bitmap.width = width;
    bitmap.height = height;
    bitmap.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    RowPainter painter(width);
    for (int row = 0; row < height; ++row) {
        painter.Clear();
        for (const Prepared& shape : shapes) painter.Paint(shape, row);
        painter.Store(bitmap.rgba.data() + static_cast<std::size_t>(row) * width * 4);
    }
    return bitmap;
}
