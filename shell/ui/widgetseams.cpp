/*
 * Shows the program's messages, questions and file dialogs with Qt widgets carrying Indonesian
 * words. installWidgetDefaults() hands one static message object and one static file dialog object
 * to the seams and installs the translator. A question builds its box, captions the buttons
 * through buttonText(), runs over the active window and answers with the index of the pressed
 * button. A file dialog is set up by its own method and then passes through run(), which labels it
 * before showing it. Saving over an existing file asks through seams::messages(), so whatever
 * message object is set there answers that question too.
 */
#include "shell/ui/widgetseams.h"

#include "shell/core/displaytext.h"
#include "shell/core/seams.h"
#include "shell/ui/progressdialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>

namespace {

// The caption a box shows for the button `caption`: the standard buttons' English words
// ("&Yes", "No", "Cancel" ...) in Indonesian, any other caption as it is.
QString buttonText(const QString &caption)
{
    // The keys are lower case without "&", the form a caption is reduced to before the lookup; a
    // key written otherwise would never match.
    static const QHash<QString, QString> indonesian{
        {QStringLiteral("yes"), QStringLiteral("&Ya")},
        {QStringLiteral("no"), QStringLiteral("&Tidak")},
        {QStringLiteral("ok"), QStringLiteral("OK")},
        {QStringLiteral("cancel"), QStringLiteral("Batal")},
        {QStringLiteral("abort"), QStringLiteral("&Batalkan")},
        {QStringLiteral("retry"), QStringLiteral("&Ulangi")},
        {QStringLiteral("ignore"), QStringLiteral("&Abaikan")},
        {QStringLiteral("all"), QStringLiteral("&Semua")},
        {QStringLiteral("no to all"), QStringLiteral("Tidak untuk &Semua")},
        {QStringLiteral("yes to all"), QStringLiteral("Ya untuk S&emua")},
        {QStringLiteral("help"), QStringLiteral("&Bantuan")},
        {QStringLiteral("close"), QStringLiteral("&Tutup")},
    };
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    // "&Yes" is looked up as "yes" and gives "&Ya"; a caption that is no key comes back exactly as
    // it was passed, its "&" included.
    return indonesian.value(plain.trimmed().toLower(), caption);
}

// Runs `box` over the window that was active and then gives that window the keyboard back:
// closing a modal box does not always activate the window below it (never without a window
// manager, nor on the offscreen platform), and keys typed next would reach no window.
void runOverActiveWindow(QMessageBox &box, QWidget *owner)
{
    // The box runs an event loop in which the owner may be destroyed; the guarded pointer is then
    // null instead of dangling.
    const QPointer<QWidget> window = owner;
    box.exec();
    // A modal widget still open blocks input to the windows below it, so it gets the activation
    // instead of the owner. When the owner is itself that modal dialog, the second branch
    // activates it.
    if (window && window->isVisible() && !QApplication::activeModalWidget())
        window->activateWindow();
    else if (QWidget *modal = QApplication::activeModalWidget())
        modal->activateWindow();
}

// Holds no state: each call builds its own box on the stack, so a message may appear while another
// is still open.
class BoxMessages final : public Messages {
public:
    static QMessageBox::Icon icon(MsgIcon i)
    {
        switch (i) {
        case MsgIcon::Information: return QMessageBox::Information;
        case MsgIcon::Warning: return QMessageBox::Warning;
        case MsgIcon::Error: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        // Leaves the switch instead of returning, so that this value and one outside the
        // enumeration both end at NoIcon. Without a default label a compiler can warn about an
        // enumerator added later.
        case MsgIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }

    static void colour(QMessageBox &box, const QColor &background)
    {
        // An invalid colour means the caller asked for none; the box keeps its own palette.
        if (!background.isValid())
            return;
        QPalette pal = box.palette();
        pal.setColor(QPalette::Window, background);
        // The text is set along with the background, so that it does not depend on the text colour
        // of the desktop's theme.
        pal.setColor(QPalette::WindowText, Qt::black);
        box.setPalette(pal);
        box.setAutoFillBackground(true);
    }

    void show(const QString &text, const QString &caption, MsgIcon i, const QColor &background) override
    {
        // Read before the box exists, because the box becomes the active window once it is shown.
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(icon(i), caption, displaytext::withLineBreaks(text), QMessageBox::Ok, owner);
        colour(box, background);
        // Sets the caption from the table, so it does not depend on the words Qt or the platform
        // would give the standard button.
        box.button(QMessageBox::Ok)->setText(buttonText(QStringLiteral("OK")));
        runOverActiveWindow(box, owner);
    }

    // Returns the position in `buttons` of the caption the user chose, or -1 when the clicked
    // button is not one of them, as with an empty list.
    int ask(const QString &text, const QString &caption, MsgIcon i, const QStringList &buttons,
            const QColor &background) override
    {
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(icon(i), caption, displaytext::withLineBreaks(text), QMessageBox::NoButton, owner);
        colour(box, background);
        QList<QAbstractButton *> added;
        for (int n = 0; n < buttons.size(); ++n) {
            // The last of several buttons is the rejecting one, which Qt presses for Escape and
            // for closing the box: with "Ya", "Tidak" both answer 1. A single button keeps the
            // accepting role, and Escape presses it as the only one there is.
            const auto role = n == buttons.size() - 1 && buttons.size() > 1 ? QMessageBox::RejectRole
                                                                           : QMessageBox::AcceptRole;
            QPushButton *b = box.addButton(buttonText(buttons.at(n)), role);
            // Enter answers 0 unless the user moves to another button.
            if (n == 0)
                box.setDefaultButton(b);
            added << b;
        }
        runOverActiveWindow(box, owner);
        // The platform may lay the buttons out in another order, so the answer is taken from the
        // list filled in the caller's order.
        return int(added.indexOf(box.clickedButton()));
    }
};

// Qt's own words in its file dialog that no label of the dialog sets: the file list's column
// heads, its menus and questions, "Computer" at the top of the folders. Qt ships no Indonesian
// translation of its own.
class FileDialogWords final : public QTranslator {
public:
    // No translation file is loaded, so the base class would call itself empty, and
    // installTranslator() reports failure for an empty translator.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char * = nullptr, int = -1) const override
    {
        static const QHash<QString, QString> words{
            {QStringLiteral("QFileSystemModel|Name"), QStringLiteral("Nama")},
            {QStringLiteral("QFileSystemModel|Size"), QStringLiteral("Ukuran")},
            {QStringLiteral("QFileSystemModel|Type"), QStringLiteral("Jenis")},
            {QStringLiteral("QFileSystemModel|Date Modified"), QStringLiteral("Tanggal Diubah")},
            {QStringLiteral("QFileSystemModel|Computer"), QStringLiteral("Komputer")},
            {QStringLiteral("QAbstractFileIconProvider|Folder"), QStringLiteral("Folder file")},
            {QStringLiteral("QAbstractFileIconProvider|Drive"), QStringLiteral("Diska")},
            {QStringLiteral("QAbstractFileIconProvider|File"), QStringLiteral("File")},
            {QStringLiteral("QAbstractFileIconProvider|%1 File"), QStringLiteral("File %1")},
            {QStringLiteral("QFileDialog|&Rename"), QStringLiteral("&Ganti nama")},
            {QStringLiteral("QFileDialog|&Delete"), QStringLiteral("&Hapus")},
            {QStringLiteral("QFileDialog|Delete"), QStringLiteral("Hapus")},
            {QStringLiteral("QFileDialog|Show &hidden files"), QStringLiteral("Tampilkan file &tersembunyi")},
            {QStringLiteral("QFileDialog|&New Folder"), QStringLiteral("Folder &baru")},
            {QStringLiteral("QFileDialog|New Folder"), QStringLiteral("Folder baru")},
            {QStringLiteral("QFileDialog|All Files (*)"), QStringLiteral("Semua File (*)")},
            {QStringLiteral("QFileDialog|Recent Places"), QStringLiteral("Tempat terakhir")},
            {QStringLiteral("QFileDialog|Are you sure you want to delete '%1'?"), QStringLiteral("Yakin ingin menghapus '%1'?")},
            {QStringLiteral("QFileDialog|'%1' is write protected.\nDo you want to delete it anyway?"),
             QStringLiteral("'%1' tidak boleh ditulis.\nTetap hapus?")},
            {QStringLiteral("QFileDialog|Could not delete directory."), QStringLiteral("Folder tidak dapat dihapus.")},
            {QStringLiteral("QFileDialog|%1\nDirectory not found.\nPlease verify the correct directory name was given."),
             QStringLiteral("%1\nFolder tidak ditemukan.\nPeriksa nama folder yang diberikan.")},
            {QStringLiteral("QFileDialog|%1\nFile not found.\nPlease verify the correct file name was given."),
             QStringLiteral("%1\nFile tidak ditemukan.\nPeriksa nama file yang diberikan.")},
            {QStringLiteral("QSidebar|Remove"), QStringLiteral("Hapus")},
        };
        // The key is context, "|" and source text, matched exactly with its "&" and line breaks:
        // "QFileDialog" and "&Delete" give "&Hapus". For an unknown text the result is a null
        // string, which tells Qt to ask the next translator and finally to use the source text.
        return words.value(QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText));
    }
};

// The file list's sizes and dates in the shop's form ("1,5 kB", "25/12/2026 08.20"): the model
// writes them in the machine's locale, C on a new install.
class FileListTexts final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        // Columns 1 and 3 of QFileSystemModel are the size and the modification date. Other
        // columns, other roles and a source that is no file system model pass through unchanged.
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        // The file model's own methods take its own indexes, not those of this proxy.
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return files->lastModified(source).toString(QStringLiteral("dd/MM/yyyy HH.mm"));
        // The size of a folder entry is not a figure to show, so the model's own text stays.
        if (files->isDir(source))
            return QIdentityProxyModel::data(index, role);
        // The traditional format divides by 1024: 1536 bytes become "1,5 kB", with the Indonesian
        // decimal comma.
        return QLocale(QLocale::Indonesian, QLocale::Indonesia)
            .formattedDataSize(files->size(source), 1, QLocale::DataSizeTraditionalFormat);
    }
};

// Qt's own file dialog, in Indonesian: Qt ships no Indonesian translation, and a desktop's
// native dialog would not take the labels.
class IndonesianFileDialogs final : public FileDialogs {
public:
    QString saveFileName(const QString &caption, const QString &start, const QString &filter) override
    {
        // Runs until the user cancels, names a new file or agrees to replace an existing one.
        // After a refusal the next dialog starts from the refused path, so the user can change the
        // name instead of typing it again.
        for (QString path = start;;) {
            QFileDialog dialog(QApplication::activeWindow(), caption, path, filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            // The dialog's own question is in English: the one below asks it.
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            path = run(dialog, QStringLiteral("&Simpan"));
            // An empty path means the dialog was cancelled, and a name not yet on disk needs no
            // question.
            if (path.isEmpty() || !QFileInfo::exists(path))
                return path;
            const int answer = seams::messages().ask(
                QStringLiteral("File \"%1\" sudah ada.\rGanti file itu?").arg(QDir::toNativeSeparators(path)),
                QStringLiteral("Konfirmasi"), MsgIcon::Warning, {QStringLiteral("Ya"), QStringLiteral("Tidak")});
            // Index 0 is "Ya". Any other answer, including Escape, which counts as "Tidak", goes
            // round the loop again.
            if (answer == 0)
                return path;
        }
    }
    QString openFileName(const QString &caption, const QString &start, const QString &filter) override
    {
        QFileDialog dialog(QApplication::activeWindow(), caption, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // In this mode the dialog does not accept a name that does not exist, so no check follows.
        dialog.setFileMode(QFileDialog::ExistingFile);
        return run(dialog, QStringLiteral("&Buka"));
    }
    QString existingFolder(const QString &caption, const QString &start) override
    {
        QFileDialog dialog(QApplication::activeWindow(), caption, start);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Must be set before run(), because labelFileDialog() reads the mode to choose between
        // "Folder:" and "Nama file:".
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return run(dialog, QStringLiteral("&Pilih"));
    }

private:
    static QString run(QFileDialog &dialog, const QString &accept)
    {
        seams::labelFileDialog(dialog, accept);
        // Cancelling gives a null string, which callers can tell from a choice by isEmpty().
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string for an empty list, where at(0) would fail.
        return dialog.selectedFiles().value(0);
    }
};


} // namespace

namespace seams {

Messages &boxMessages()
{
    // Created on the first call and kept until the program ends, so its address can be handed to
    // the seams.
    static BoxMessages boxes;
    return boxes;
}

void labelFileDialog(QFileDialog &dialog, const QString &accept)
{
    // The labels, the button lookup and the proxy model below all need Qt's own dialog; a native
    // one has none of these child widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool folder = dialog.fileMode() == QFileDialog::Directory;
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Lihat di:"));
    dialog.setLabelText(QFileDialog::FileName, folder ? QStringLiteral("Folder:") : QStringLiteral("Nama file:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Jenis file:"));
    dialog.setLabelText(QFileDialog::Accept, accept);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("&Batal"));
    // The buttons beside "Lihat di" say what they do when the mouse rests on them.
    static const QList<std::pair<const char *, const char *>> tips{
        {"backButton", "Kembali"},           {"forwardButton", "Maju"},
        {"toParentButton", "Folder di atasnya"}, {"newFolderButton", "Buat folder baru"},
        {"listModeButton", "Tampilan daftar"}, {"detailModeButton", "Tampilan rinci"}};
    // These are the object names of the buttons inside Qt's dialog. A name that is not found is
    // skipped, leaving that button without a tip.
    for (const auto &[name, tip] : tips)
        if (auto *button = dialog.findChild<QWidget *>(QString::fromLatin1(name))) {
            button->setToolTip(QString::fromLatin1(tip));
            // The buttons show an icon and no text, so a screen reader needs the name as well.
            button->setAccessibleName(QString::fromLatin1(tip));
        }
    // A proxy the caller set, or one from an earlier call, is kept. The dialog is the parent of
    // the new one and deletes it.
    if (!dialog.proxyModel())
        dialog.setProxyModel(new FileListTexts(&dialog));
}

void installWidgetDefaults()
{
    // Static, because the seams are given its address and use it long after this function has
    // returned.
    static IndonesianFileDialogs dialogs;
    setDefaults(&boxMessages(), &dialogs);
    static FileDialogWords words;
    // The static initialiser runs once, so calling this function again does not add the translator
    // a second time. The application object must exist before the first call.
    static const bool installed = QCoreApplication::installTranslator(&words);
    Q_UNUSED(installed);
    ui::installProgressDialog();
}

} // namespace seams
