#pragma once
// A painted colour gradient: the headers of the list and entry windows and the swatches of
// the colour chooser. The panel is cut into ColorCount bands whose colours run evenly from
// the start colour to the end colour, laid out by Direction.

#include <QColor>
#include <QWidget>

class TGradientPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor ColorFrom READ colorFrom WRITE setColorFrom)
    Q_PROPERTY(QColor ColorTo READ colorTo WRITE setColorTo)
    Q_PROPERTY(int ColorCount READ colorCount WRITE setColorCount)
    Q_PROPERTY(Direction Direction READ direction WRITE setDirection)
public:
    enum Direction {
        TopToBottom, BottomToTop, LeftToRight, RightToLeft, EdgesToCenter, CenterToEdges, HCenterToEdges,
        EdgesToHCenter, VCenterToEdges, EdgesToVCenter, TopLeft, BottomLeft, TopRight, BottomRight, EllipticIn,
        EllipticOut
    };
    Q_ENUM(Direction)

    explicit TGradientPanel(QWidget *parent = nullptr);

    QColor colorFrom() const { return m_from; }
    void setColorFrom(const QColor &c);
    QColor colorTo() const { return m_to; }
    void setColorTo(const QColor &c);
    int colorCount() const { return m_count; }
    // Kept within 1 to 255.
    void setColorCount(int count);
    enum Direction direction() const { return m_direction; }
    void setDirection(enum Direction d);

    QSize sizeHint() const override { return {100, 100}; }

    // The colour of band `index` of `count` bands running from `start` to `end`.
    static QColor bandColor(const QColor &start, const QColor &end, int count, int index);
    // Whether a direction paints from ColorTo (at the edge it starts from) to ColorFrom.
    static bool startsWithColorTo(enum Direction d);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_from{Qt::blue};
    QColor m_to{Qt::black};
    int m_count = 64;
    enum Direction m_direction = TopToBottom;
};
