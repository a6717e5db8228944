#pragma once
// The running text of the cashier screen: a panel whose caption travels across it, one
// position per timer tick, Steps positions per pass, for NumRepeat passes or without end.

#include <QFrame>
#include <QPoint>
#include <QTimer>

class TRunningText : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(Direct Direct READ direct WRITE setDirect)
    Q_PROPERTY(StyleLabel StyleLabel READ styleLabel WRITE setStyleLabel)
    Q_PROPERTY(int NumRepeat READ numRepeat WRITE setNumRepeat)
    Q_PROPERTY(bool Continuous READ continuous WRITE setContinuous)
    Q_PROPERTY(int Steps READ steps WRITE setSteps)
    Q_PROPERTY(int Speed READ speed WRITE setSpeed)
    Q_PROPERTY(TextLayout Layout READ textLayout WRITE setTextLayout)
    Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
public:
    enum Direct { diLeftToRight, diRightToLeft, diTopToBottom, diBottomToTop };
    Q_ENUM(Direct)
    enum StyleLabel { slNormal, slLowered, slRaised };
    Q_ENUM(StyleLabel)
    enum TextLayout { tlTop, tlCenter, tlBottom };
    Q_ENUM(TextLayout)

    explicit TRunningText(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &text);
    bool active() const { return m_active; }
    void setActive(bool on);
    enum Direct direct() const { return m_direct; }
    void setDirect(enum Direct d);
    enum StyleLabel styleLabel() const { return m_style; }
    void setStyleLabel(enum StyleLabel s);
    int numRepeat() const { return m_numRepeat; }
    void setNumRepeat(int n) { m_numRepeat = std::clamp(n, 0, 65535); }
    bool continuous() const { return m_continuous; }
    void setContinuous(bool on) { m_continuous = on; }
    int steps() const { return m_steps; }
    void setSteps(int n) { m_steps = std::max(1, n); }
    // Milliseconds between two positions, kept within 1 to 1000.
    int speed() const { return m_speed; }
    void setSpeed(int ms);
    enum TextLayout textLayout() const { return m_layout; }
    void setTextLayout(enum TextLayout l);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment a);

    int position() const { return m_position; }
    int passes() const { return m_passes; }
    bool timerRunning() const { return m_timer.isActive(); }
    // Where the caption's top-left corner is drawn now.
    QPoint textOrigin() const;

public Q_SLOTS:
    // One step of the marquee; ignored while the timer is off.
    void tick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption's box: its width with the room of the raised or lowered copy, one line high.
    QSize textSize() const;

    QString m_caption;
    bool m_active = false;
    enum Direct m_direct = diLeftToRight;
    enum StyleLabel m_style = slNormal;
    int m_numRepeat = 0;
    bool m_continuous = false;
    int m_steps = 100;
    int m_speed = 100;
    enum TextLayout m_layout = tlTop;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    int m_position = 0;
    int m_passes = 0;
    QTimer m_timer;
};
