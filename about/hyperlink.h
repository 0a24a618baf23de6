#pragma once

#include "platform/pixels/color_ref.h"

#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace pakuma {

// A static text that acts as a link: a hand cursor over its text, the text
// underlined and red while the pointer rests on it, its target in a
// tooltip, and a click that opens the target with the desktop. It takes
// the focus with Tab and opens with Space or Enter too.
class CHyperLink : public QLabel {
    Q_OBJECT
public:
    explicit CHyperLink(const QString& text, QWidget* parent = nullptr);

    // Before attachment only the target is stored.
    void SetTarget(const QString& target);
    // Makes the static a link: text and target stand in for each other when
    // one is empty, the fonts are made, the control fits its text, and the
    // cursor and tooltip are set.
    void Attach();

    const QString& Target() const { return m_target; }
    bool IsHovering() const { return m_hovering; }
    bool IsVisited() const { return m_visited; }
    // The link's colour for its state now, 0x00BBGGRR.
    ColorRef TextColour() const;
    // What the text is painted in: TextColour() where it reads clearly on
    // the background, else the palette's link colours (dark themes).
    QColor PaintedColour() const;

    // Where the pointer is, in global coordinates; tests may stand in.
    static void SetPointerSource(std::function<QPoint()> source);

    void FitToText();
    static void ShowOpenError(QWidget* parent, int code);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnHoverTimer();
    void OnClicked();

    ColorRef m_colorUnvisited = 0x00EE0000;
    ColorRef m_colorVisited = 0x008B1A55;
    ColorRef m_colorHover = 0x000000FF;
    bool m_hovering = false;
    bool m_visited = false;
    QString m_target;
    QFont m_fontUnderlined;
    QFont m_fontPlain;
    QCursor m_handCursor;
    QTimer m_hoverTimer; // polls every 100 ms while hovering
    bool m_attached = false;
    bool m_pressed = false; // a left press on the link that its release may complete
};

} // namespace pakuma
