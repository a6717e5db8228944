/*
 * Builds the two framed picture views and fills them from a member's picture row. showMember()
 * reads both images through the core, keeps them unscaled for photo() and signature(), and passes
 * each to show(), which draws a scaled copy or empties the view.
 */
#include "cooperative/ui/memberpictures.h"

#include "cooperative/core/members.h"

#include "schema/sqlexec.h"
#include "shell/core/dminventory.h"
#include "shell/ui/windowcontext.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {

// Half the member picture's frame, so that the pictures fit beside the forms' inputs.
constexpr QSize ViewSize{75, 100};

} // namespace

TMemberPictures::TMemberPictures(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlFoto"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    const auto view = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedSize(ViewSize);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        return l;
    };
    img1 = view("img1");
    img2 = view("img2");
    grid->addWidget(new QLabel(QStringLiteral("Foto"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Tanda Tangan"), this), 0, 1);
    grid->addWidget(img1, 1, 0);
    grid->addWidget(img2, 1, 1);
    // The empty third column takes the spare width, so the pictures stay at the left.
    grid->setColumnStretch(2, 1);
}

void TMemberPictures::showMember(qint64 id)
{
    // Starts without images, so that id 0 or a failed read clears the previous member's pictures
    // instead of leaving them beside another member.
    coop::members::PhotoAndSignature shown;
    const AppContext ctx = ui::contextOf(this);
    if (id > 0 && ctx.dm) {
        try {
            shown = coop::members::photoAndSignature(ctx.dm->db(), id);
        } catch (const schema::DbError &) {
            // Pictures that cannot be read are shown as none; the form goes on.
        }
    }
    m_photo = shown.photo;
    m_signature = shown.signature;
    show(img1, m_photo);
    show(img2, m_signature);
}

void TMemberPictures::show(QLabel *view, const QImage &image)
{
    if (image.isNull()) {
        view->clear();
        return;
    }
    // Proportions are kept inside the 75 by 100 view: an image of 300 by 200 is drawn 75 by 50.
    view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
