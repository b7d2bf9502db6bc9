#pragma once

#include "data/BoundPanel.h"
#include "panels/PanelDesign.h"

class QLabel;
class PopupMenu;
class TextField;

// The W-2 parameter panel: the one row of Params, bound by control name. Its five popups start without rows; the
// main window adds their fixed choices before it loads the row. Bold captions mark the values a W-2 build requires.
class pnlParamW2 : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlParamW2(QWidget* parent = nullptr);

    static PanelDesign design();

    TextField* SubContactName() const;
    TextField* SubContactPhone() const;
    TextField* SubContactEmail() const;
    TextField* EmpContactName() const;
    TextField* EmpContactPhone() const;
    TextField* EmpContactEmail() const;
    QLabel* Label1(qint64 index) const;
    PopupMenu* TerminatingBusiness() const;
    PopupMenu* EmploymentCode() const;
    PopupMenu* TaxJurisdictionCode() const;
    PopupMenu* KindEmployer() const;
    TextField* Id() const;
    TextField* OtherEIN() const;
    PopupMenu* PreparerCode() const;
    TextField* TaxYear() const;
    QLabel* Label2() const;
};
