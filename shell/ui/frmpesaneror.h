#pragma once
// The notice window: a message of several lines (why a delete or an unposting is refused,
// that a report was sent, ...). The caller clears the lines, adds its own and shows it modally.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmPesanEror : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesanEror(QWidget *parent = nullptr);

    void clearLines();
    // One line of the message; an empty line stays an empty line.
    void addLine(const QString &line);
    QStringList lines() const { return m_lines; }

public Q_SLOTS:
    void btnOKClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *mmo1;
    QLabel *lblPesan;
    QPushButton *btnOK;
    QStringList m_lines;
};
