/*
 * Moves a caption across a frame and paints it. While active, a repeating timer calls tick(),
 * which advances the position, counts finished passes and switches the panel off after the last.
 * The caption's place is not stored: textOrigin() works it out again at each paint.
 */
#include "shell/ui/runningtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

TRunningText::TRunningText(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    m_timer.setInterval(m_speed);
    connect(&m_timer, &QTimer::timeout, this, &TRunningText::tick);
}

void TRunningText::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void TRunningText::setActive(bool on)
{
    // Switching on a running panel does not start its pass over.
    if (on == m_active)
        return;
    m_active = on;
    m_position = 0;
    m_passes = 0;
    if (on) {
        m_timer.start();
    } else {
        m_timer.stop();
        update();
    }
}

void TRunningText::setDirect(enum Direct d)
{
    m_direct = d;
    if (m_active)
        update();
}

void TRunningText::setStyleLabel(enum StyleLabel s)
{
    m_style = s;
    update();
}

void TRunningText::setSpeed(int ms)
{
    // An interval of 0 would fire whenever the event loop is idle, so 1 is the least.
    m_speed = std::clamp(ms, 1, 1000);
    m_timer.setInterval(m_speed);
}

void TRunningText::setTextLayout(enum TextLayout l)
{
    m_layout = l;
    update();
}

void TRunningText::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    update();
}

void TRunningText::tick()
{
    if (!m_timer.isActive())
        return;
    // Checked before the move: with NumRepeat 2 and Steps 100 the 201st tick stops the panel, with
    // NumRepeat 0 the first one does.
    if (m_passes < m_numRepeat || m_continuous) {
        ++m_position;
        // setSteps() may have dropped below the position in mid-pass, hence >= and not ==.
        if (m_position >= m_steps) {
            m_position = 0;
            if (!m_continuous)
                ++m_passes;
        }
        update();
    } else {
        setActive(false);
    }
}

QSize TRunningText::textSize() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(m_caption) + 2, fm.height()};
}

QPoint TRunningText::textOrigin() const
{
    const QSize box = textSize();
    const int tw = box.width();
    const int th = box.height();
    const int w = width();
    const int h = height();
    int x = 0;
    if (m_alignment & Qt::AlignRight)
        x = w - tw;
    else if (m_alignment & Qt::AlignHCenter)
        x = (w - tw) / 2;
    int y = 0;
    if (m_layout == tlBottom)
        y = h - th - 2;
    else if (m_layout == tlCenter)
        y = (h - th - 2) / 2;
    if (!m_active)
        return {x, y};
    // m_steps is at least 1, so f runs from 0 to just below 1. The path is panel plus caption:
    // with w 200 and tw 50, left to right starts at -50, out of sight, and halfway stands at 125 -
    // 50 = 75.
    const double f = double(m_position) / m_steps;
    switch (m_direct) {
    case diLeftToRight: x = int(std::nearbyint(f * (w + tw))) - tw; break;
    case diRightToLeft: x = int(std::nearbyint((1 - f) * (w + tw))) - tw; break;
    case diTopToBottom: y = int(std::nearbyint(f * (h + th + 2))) - th - 2; break;
    case diBottomToTop: y = int(std::nearbyint((1 - f) * (h + th + 2))) - th - 2; break;
    }
    return {x, y};
}

void TRunningText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(font());
    const QRect box(textOrigin(), textSize());
    const auto draw = [&](const QRect &r, const QColor &c) {
        p.setPen(c);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, m_caption);
    };
    // The shifted copy goes first, so that the caption covers it.
    if (m_style == slLowered)
        draw(box.translated(2, 2), palette().color(QPalette::Light));
    else if (m_style == slRaised)
        draw(box.translated(2, 2), palette().color(QPalette::Dark));
    draw(box, palette().color(QPalette::WindowText));
}
