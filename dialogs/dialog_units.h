#pragma once

#include <QFont>
#include <QRect>

namespace pakuma {

// Dialog units of a dialog's font to pixels, as dialog units are defined: a
// horizontal unit is a quarter of the font's average width of the 52 Latin
// letters, a vertical one an eighth of its height; rounded to the nearest
// pixel. A larger font makes a larger dialog whose texts still fit.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    constexpr DialogUnits(int baseX, int baseY)
        : m_baseX(baseX)
        , m_baseY(baseY)
    {
    }

    constexpr int X(int du) const { return (du * m_baseX + 2) / 4; }
    constexpr int Y(int du) const { return (du * m_baseY + 4) / 8; }
    constexpr QRect Rect(int x, int y, int w, int h) const { return {X(x), Y(y), X(w), Y(h)}; }
    constexpr QSize Size(int w, int h) const { return {X(w), Y(h)}; }
    constexpr int BaseX() const { return m_baseX; }

private:
    int m_baseX;
    int m_baseY;
};

} // namespace pakuma
