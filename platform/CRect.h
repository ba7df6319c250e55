#pragma once
// The Windows rectangle: left, top, right and bottom edges, the right and bottom ones
// outside it, so that its width is right - left and its height bottom - top. In a
// low-metric device context y grows upwards and a rectangle's top is the larger value.
class CRect {
public:
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Left not beyond right, top not beyond bottom.
    constexpr void NormalizeRect() {
        if (left > right) {
            const int t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            const int t = top;
            top = bottom;
            bottom = t;
        }
    }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
