#pragma once
// "A-Z": the letters A to Z; a chosen letter shows the items whose name starts with it in
// the item list that hosts the strip.

#include <QPointer>
#include <QWidget>

class TRadioGroup;
class TfrmMasterBarang;

class TfrmAbjad : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAbjad(QWidget *parent = nullptr);

    QPointer<TfrmMasterBarang> Target;
    TRadioGroup *rg1;

public Q_SLOTS:
    void rg1Click();
};
