#pragma once

#include "data/BoundPanel.h"
#include "panels/PanelDesign.h"

class QLabel;
class TextField;

// The preparer panel: the one row of Preparer, bound by control name. Bold captions mark the fields the filings
// need; the panel marks them only and enforces nothing.
class pnlPreparer : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlPreparer(QWidget* parent = nullptr);

    static PanelDesign design();

    TextField* Preparer() const;
    TextField* Add1() const;
    TextField* Add2() const;
    TextField* City() const;
    TextField* State() const;
    TextField* Zip() const;
    TextField* Email() const;
    TextField* Phone() const;
    TextField* EIN() const;
    TextField* PIN() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label4() const;
    QLabel* Label5() const;
    QLabel* Label6() const;
    QLabel* Label7() const;
    QLabel* Label8() const;
    TextField* Id() const;
    QLabel* Label9() const;
    QLabel* Label10() const;
};
