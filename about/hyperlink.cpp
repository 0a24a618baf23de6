/*
 * Turns a QLabel into a clickable link. The first mouse move underlines it and starts a 100 ms
 * timer, and the timer polls the pointer position until it leaves the control. A click counts only
 * when a left release inside the control follows a left press on it; Space, Return or Enter open
 * it too. OnClicked opens the target through OpenLink and marks the link visited when the result
 * is above 32. Otherwise it beeps and shows a message chosen by the code. Painting fills the
 * palette's Button colour and switches to palette link colours when the link's own colour is too
 * faint against it.
 */
#include "about/hyperlink.h"

#include "about/link_opener.h"
#include "dialogs/message_seam.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace pakuma {
namespace {

// The least contrast the web's accessibility guidelines accept for text
// (large text's); the link's own red on a light grey has a little more.
constexpr double kReadableContrast = 3.0;

double Luminance(const QColor& c)
{
    // Converts one sRGB channel to linear light; for example, 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4, about 0.214.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white has luminance 1 and black has 0.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The ratio runs from 1 to 21. Black on white gives 1.05 / 0.05 = 21, and the 0.05 keeps the
    // divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::function<QPoint()>& PointerSource()
{
    static std::function<QPoint()> source;
    return source;
}

// While no source is set, the function is empty and the real cursor position is used.
QPoint PointerPosition() { return PointerSource() ? PointerSource()() : QCursor::pos(); }

// Codes not listed fall to the default; for example, 7 gives "Unknown Error (7) occurred."
QString OpenErrorText(int code)
{
    switch (code) {
    case 0: return QCoreApplication::translate("Hyperlink", "The operating system is out\nof memory or resources.");
    case 2: return QCoreApplication::translate("Hyperlink", "The specified file was not found.");
    case 3: return QCoreApplication::translate("Hyperlink", "The specified path was not found.");
    case 5: return QCoreApplication::translate("Hyperlink", "The operating system denied\naccess to the specified file.");
    case 8: return QCoreApplication::translate("Hyperlink", "There was not enough memory to complete the operation.");
    case 11: return QCoreApplication::translate("Hyperlink", "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return QCoreApplication::translate("Hyperlink", "A sharing violation occurred. ");
    case 27: return QCoreApplication::translate("Hyperlink", "The filename association is\nincomplete or invalid.");
    case 28: return QCoreApplication::translate("Hyperlink", "The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return QCoreApplication::translate("Hyperlink", "The DDE transaction failed.");
    case 30: return QCoreApplication::translate("Hyperlink", "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31: return QCoreApplication::translate("Hyperlink", "There is no application associated\nwith the given filename extension.");
    case 32: return QCoreApplication::translate("Hyperlink", "The specified dynamic-link library was not found.");
    default: return QCoreApplication::translate("Hyperlink", "Unknown Error (%1) occurred.").arg(code);
    }
}

} // namespace

CHyperLink::CHyperLink(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // A strong focus policy lets Tab and clicks give the link focus, which keyPressEvent needs to
    // see Space and Enter.
    setFocusPolicy(Qt::StrongFocus);
    m_hoverTimer.setInterval(100);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CHyperLink::OnHoverTimer);
}

void CHyperLink::SetPointerSource(std::function<QPoint()> source) { PointerSource() = std::move(source); }

void CHyperLink::SetTarget(const QString& target)
{
    m_target = target;
    // Once attached, a new target refits the control and replaces the tooltip at once.
    if (m_attached) {
        FitToText();
        setToolTip(m_target);
    }
}

void CHyperLink::Attach()
{
    // Each of text and target fills the other when it is empty; if both are empty, both stay
    // empty.
    if (m_target.isEmpty())
        m_target = text();
    if (text().isEmpty())
        setText(m_target);
    // Both fonts copy the font as it is now; hovering later switches between these copies with
    // setFont.
    m_fontPlain = font();
    m_fontUnderlined = font();
    m_fontUnderlined.setUnderline(true);
    // The flag must be set before FitToText, which returns at once on an unattached control.
    m_attached = true;
    FitToText();
    m_handCursor = QCursor(Qt::PointingHandCursor);
    setCursor(m_handCursor);
    // Mouse tracking delivers move events with no button held, and those moves are what start the
    // hover.
    setMouseTracking(true);
    setToolTip(m_target);
}

ColorRef CHyperLink::TextColour() const
{
    // Hover outranks visited, and visited outranks unvisited.
    return m_hovering ? m_colorHover : m_visited ? m_colorVisited : m_colorUnvisited;
}

QColor CHyperLink::PaintedColour() const
{
    const ColorRef c = TextColour();
    const QColor own(RedOf(c), GreenOf(c), BlueOf(c));
    const QColor background = palette().color(QPalette::Button);
    if (Contrast(own, background) >= kReadableContrast)
        return own;
    // The visited palette colour is used only when the link is visited and not hovered.
    const QColor link = palette().color(m_visited && !m_hovering ? QPalette::LinkVisited : QPalette::Link);
    // Hovering still shows, a step away from the background.
    if (!m_hovering)
        return link;
    // The hover colour is 30% lighter on a dark background (lightness below 0.5) and 30% darker on
    // a light one.
    return background.lightnessF() < 0.5 ? link.lighter(130) : link.darker(130);
}

void CHyperLink::FitToText()
{
    if (!m_attached)
        return;
    const QSize textSize = QFontMetrics(m_fontUnderlined).size(Qt::TextSingleLine, text());
    QRect rect = geometry();
    const QRect client = contentsRect();
    // The needed size adds the frame margin, the geometry minus the contents rectangle, to the
    // text size.
    const int neededW = textSize.width() + (rect.width() - client.width());
    const int neededH = textSize.height() + (rect.height() - client.height());
    const Qt::Alignment align = alignment();
    // Vertical centring trims both edges equally; for example, height 16 with 12 needed moves the
    // top down 2 and the bottom up 2. Otherwise the top stays and the height is set.
    if (align & Qt::AlignVCenter)
        rect.adjust(0, (rect.height() - neededH) / 2, 0, -((rect.height() - neededH) / 2));
    else
        rect.setHeight(neededH);
    // Right alignment keeps the right edge; for example, right edge 227 with 60 needed gives left
    // 168. Left alignment keeps the left edge.
    if (align & Qt::AlignHCenter)
        rect.adjust((rect.width() - neededW) / 2, 0, -((rect.width() - neededW) / 2), 0);
    else if (align & Qt::AlignRight)
        rect.setLeft(rect.right() - neededW + 1);
    else
        rect.setWidth(neededW);
    setGeometry(rect);
}

void CHyperLink::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move of a hover switches the font, repaints and starts the timer.
    if (!m_hovering) {
        m_hovering = true;
        setFont(m_fontUnderlined);
        update();
        m_hoverTimer.start();
    }
    QLabel::mouseMoveEvent(event);
}

void CHyperLink::OnHoverTimer()
{
    // Hover lasts while the pointer is inside the control's rectangle.
    if (rect().contains(mapFromGlobal(PointerPosition())))
        return;
    m_hovering = false;
    m_hoverTimer.stop();
    setFont(m_fontPlain);
    update();
}

void CHyperLink::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

// The second press of a double-click starts no click of its own, so the
// link opens once.
void CHyperLink::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A release needs a left press on this link first, so a press made elsewhere and dragged in
    // opens nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // Releasing outside the control cancels the click.
    if (rect().contains(event->position().toPoint()))
        OnClicked();
}

void CHyperLink::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept(); // not the dialog's default button
    // Auto-repeat is ignored, so holding the key down opens the link once.
    if (!event->isAutoRepeat())
        OnClicked();
}

void CHyperLink::OnClicked()
{
    // Only the flag: the font and the timer stay until the pointer leaves.
    m_hovering = false;
    const int result = OpenLink(m_target);
    // A failure also clears an earlier visited state.
    m_visited = result > 32;
    if (m_visited) {
        update();
        return;
    }
    // On failure the control is not repainted; the colour follows at the
    // next repaint.
    QApplication::beep();
    // The message is parented to the top-level window, not to the link.
    ShowOpenError(window(), result);
}

void CHyperLink::ShowOpenError(QWidget* parent, int code)
{
    Messages().ShowMessage(parent, QCoreApplication::translate("Hyperlink", "Unable to open hyperlink:\n\n") + OpenErrorText(code));
}

void CHyperLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // This is the same Button colour that PaintedColour weighs contrast against.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.setPen(PaintedColour());
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
    // The style's focus frame marks the link reached by Tab.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace pakuma
