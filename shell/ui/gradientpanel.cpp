/*
 * Paints a widget as a gradient made of a fixed number of flat colour bands. The setters store a
 * value and ask for a repaint when it really changes; paintEvent does the rest from the stored
 * state and the current size. It first settles which of the two colours comes first, then draws
 * the bands in index order, and last fills what the bands left over.
 */
#include "shell/ui/gradientpanel.h"

#include <QPainter>
#include <cmath>

namespace {

// Linear step between two colour parts, both ends included: from 0 to 255 in 4 bands the values
// are 0, 85, 170 and 255. A single band takes the start value, which also avoids dividing by zero.
int channel(int start, int end, int count, int index)
{
    if (count <= 1)
        return start;
    return int(std::nearbyint(start + double(index) * (end - start) / (count - 1)));
}

// Rectangle from (x1, y1) up to, not including, (x2, y2).
QRect span(int x1, int y1, int x2, int y2) { return QRect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)); }

} // namespace

TGradientPanel::TGradientPanel(QWidget *parent) : QWidget(parent) { resize(100, 100); }

void TGradientPanel::setColorFrom(const QColor &c)
{
    if (c.isValid() && c != m_from) {
        m_from = c;
        update();
    }
}

void TGradientPanel::setColorTo(const QColor &c)
{
    if (c.isValid() && c != m_to) {
        m_to = c;
        update();
    }
}

void TGradientPanel::setColorCount(int count)
{
    count = std::clamp(count, 1, 255);
    if (count != m_count) {
        m_count = count;
        update();
    }
}

void TGradientPanel::setDirection(enum Direction d)
{
    if (d != m_direction) {
        m_direction = d;
        update();
    }
}

QColor TGradientPanel::bandColor(const QColor &start, const QColor &end, int count, int index)
{
    return QColor(channel(start.red(), end.red(), count, index), channel(start.green(), end.green(), count, index),
                  channel(start.blue(), end.blue(), count, index));
}

bool TGradientPanel::startsWithColorTo(enum Direction d)
{
    // The corner directions belong here because their first band covers the whole panel and the
    // later ones shrink towards the named corner. Starting with ColorTo therefore leaves ColorFrom
    // in that corner.
    switch (d) {
    case BottomToTop:
    case RightToLeft:
    case CenterToEdges:
    case HCenterToEdges:
    case VCenterToEdges:
    case TopLeft:
    case BottomLeft:
    case TopRight:
    case BottomRight:
    case EllipticOut:
        return true;
    default:
        return false;
    }
}

void TGradientPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::NoPen);
    const bool reversed = startsWithColorTo(m_direction);
    const QColor start = reversed ? m_to : m_from;
    const QColor end = reversed ? m_from : m_to;
    const int n = m_count;
    const int w = width();
    const int h = height();
    // Steps of the strips (n + 1 parts) and of the shapes that close in from both sides (2n + 2).
    const double sx1 = double(w) / (n + 1), sy1 = double(h) / (n + 1);
    // With a height of 100 and 4 bands, sy1 is 20 and sy2 is 10: strips end at 80, and shapes
    // closing in from both sides stop 40 from each edge.
    const double sx2 = double(w) / (2 * n + 2), sy2 = double(h) / (2 * n + 2);
    // Both edges of a band are cut to whole pixels by the same rule, so a band ends exactly where
    // the next begins, without gaps or overlaps.
    const auto T = [](double v) { return int(v); };

    // The ellipses never reach the corners of the panel, so these are filled beforehand.
    if (m_direction == EllipticIn || m_direction == EllipticOut)
        p.fillRect(rect(), start);
    for (int i = 0; i < n; ++i) {
        const QColor c = bandColor(start, end, n, i);
        p.setBrush(c);
        switch (m_direction) {
        case TopToBottom:
        case BottomToTop:
            p.fillRect(span(0, T(i * sy1), w, T((i + 1) * sy1)), c);
            break;
        case LeftToRight:
        case RightToLeft:
            p.fillRect(span(T(i * sx1), 0, T((i + 1) * sx1), h), c);
            break;
        case EdgesToCenter:
        case CenterToEdges:
            // Each rectangle lies inside the previous one and is painted over it, so the bands
            // must be drawn from the outermost inwards.
            p.fillRect(span(T(i * sx2), T(i * sy2), w - T(i * sx2), h - T(i * sy2)), c);
            break;
        case HCenterToEdges:
        case EdgesToHCenter:
            p.fillRect(span(0, T(i * sy2), w, T((i + 1) * sy2)), c);
            p.fillRect(span(0, h - T((i + 1) * sy2), w, h - T(i * sy2)), c);
            break;
        case VCenterToEdges:
        case EdgesToVCenter:
            p.fillRect(span(T(i * sx2), 0, T((i + 1) * sx2), h), c);
            p.fillRect(span(w - T((i + 1) * sx2), 0, w - T(i * sx2), h), c);
            break;
        case TopLeft:
            p.fillRect(span(0, 0, w - T(i * sx1), h - T(i * sy1)), c);
            break;
        case BottomLeft:
            p.fillRect(span(0, T(i * sy1), w - T(i * sx1), h), c);
            break;
        case TopRight:
            p.fillRect(span(T(i * sx1), 0, w, h - T(i * sy1)), c);
            break;
        case BottomRight:
            p.fillRect(span(T(i * sx1), T(i * sy1), w, h), c);
            break;
        case EllipticIn:
        case EllipticOut:
            p.drawEllipse(span(T(i * sx2), T(i * sy2), w - T(i * sx2), h - T(i * sy2)));
            break;
        }
    }
    // What the bands leave uncovered takes the end colour.
    switch (m_direction) {
    case TopToBottom:
    case BottomToTop:
        p.fillRect(span(0, T(n * sy1), w, h), end);
        break;
    case LeftToRight:
    case RightToLeft:
        p.fillRect(span(T(n * sx1), 0, w, h), end);
        break;
    case HCenterToEdges:
    case EdgesToHCenter:
        // The middle strip between the two halves: 40 to 60 for a height of 100 and 4 bands.
        // Directions without a case here need no such fill, as their first band or the fill before
        // the loop covers the panel.
        p.fillRect(span(0, T(n * sy2), w, h - T(n * sy2)), end);
        break;
    case VCenterToEdges:
    case EdgesToVCenter:
        p.fillRect(span(T(n * sx2), 0, w - T(n * sx2), h), end);
        break;
    default:
        break;
    }
}
