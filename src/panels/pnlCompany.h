#pragma once

#include "data/BoundPanel.h"
#include "panels/PanelDesign.h"

#include <span>

class QLabel;
class TextField;

// The employer panel: the one row of Company, bound by control name. It has no logic beyond its construction.
class pnlCompany : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlCompany(QWidget* parent = nullptr);

    static PanelDesign design();

    TextField* CompanyName() const;
    TextField* Add1() const;
    TextField* Add2() const;
    TextField* City() const;
    TextField* State() const;
    TextField* Zip() const;
    TextField* Phone() const;
    TextField* FederalId() const;
    TextField* StateTaxId() const;
    TextField* SSN() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label3() const;
    QLabel* Label4() const;
    QLabel* Label5() const;
    QLabel* Label6() const;
    QLabel* Label7() const;
    TextField* Id() const;
    QLabel* Label8() const;
};
