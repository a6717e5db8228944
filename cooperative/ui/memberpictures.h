#pragma once
// The member's photo ("Foto", img1) and signature ("Tanda Tangan", img2) that the savings and
// loan forms show beside the member they work on, read from the member's picture row.

#include <QImage>
#include <QWidget>

class QLabel;

class TMemberPictures : public QWidget {
    Q_OBJECT
public:
    explicit TMemberPictures(QWidget *parent);

    QLabel *img1;   // "Foto"
    QLabel *img2;   // "Tanda Tangan"

    // Shows the pictures of member `id`; none for 0, for a member without pictures, and when
    // they cannot be read.
    void showMember(qint64 id);
    const QImage &photo() const { return m_photo; }
    const QImage &signature() const { return m_signature; }

private:
    void show(QLabel *view, const QImage &image);

    QImage m_photo;
    QImage m_signature;
};
