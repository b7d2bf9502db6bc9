#pragma once

#include "data/BoundPanel.h"
#include "data/utlData.h"

#include <QString>

class QCheckBox;
class QLabel;
class QTreeWidget;
class pnlParam1099;
class PopupMenu;
class PushButton;
class TextField;

// The payee panel: one row of Vendor. Its boxes and captions follow the 1099 return type chosen on the 1099
// parameter panel (SetPanel); two unbound popups show the TIN type and the combined federal/state state by name while
// the hidden fields TINType and CombineFedStateCd carry the stored codes.
class pnlVendor : public BoundPanel
{
    Q_OBJECT
public:
    explicit pnlVendor(QWidget* parent = nullptr);
    ~pnlVendor() override;

    // The one query of the main window's payee list (it fills the list, and a click reads it again to check its
    // row), and the load of one payee (rowid bound to "?").
    static const QString ListQuery;
    static const QString LoadQuery;

    // Edit mode for the next Save: "i" insert, "u" update, "d" delete.
    QString fEditType = QStringLiteral("u");

    // Arranges captions and boxes for "1099-DIV", "1099-INT", "1099-MISC" or "1099-NEC"; any other text gives the
    // neutral captions "Box 1" to "Box J" with nothing hidden. Unless a payee is being loaded, it first empties the
    // per-form values.
    void SetPanel(const QString& returnType);
    // After a load: selects the TIN-type and Fed/State rows from the stored codes; an unknown code selects none.
    void SetLoadPops();
    // The main window's payee selection: loads the row into the emptied panel, selects the popups, mode "u" and Add
    // enabled, all with App().vendorLoading set (reset however the load ends). A load that fails or finds no row
    // leaves the panel as it was, its mode and Id included.
    utlData::LoadOutcome LoadPayee(qint64 rowid);
    // Opening: the popups start with no selection; the hidden carriers sit as a 1-pixel strip right of Name1.
    void Event_Opening();

    // Handlers of the buttons and the two code popups (public so the main window and tests can run them).
    void btnAdd_Pressed();
    void btnDelete_Pressed();
    void btnSave_Pressed();
    void i_TINType_SelectionChanged();
    void i_FedStCd_SelectionChanged();

    // The 1099 parameter panel whose return type Add follows and the list Save refills; without them, those of the
    // main window.
    void setPeers(pnlParam1099* params, QTreeWidget* vendorList);

    // Controls, named as they are bound.
    TextField* BoxB() const;
    TextField* Name2() const;
    TextField* Box7() const;
    TextField* AccountNo() const;
    TextField* Box5() const;
    TextField* Box4() const;
    TextField* Zip() const;
    TextField* Box3() const;
    TextField* Box6() const;
    TextField* Box9() const;
    TextField* BoxA() const;
    TextField* BoxG() const;
    TextField* BoxF() const;
    TextField* BoxE() const;
    TextField* BoxC() const;
    TextField* ForeignCountry() const;
    TextField* CUSIP() const;
    TextField* BoxH() const;
    TextField* BoxJ() const;
    TextField* StateIncomeTax() const;
    TextField* LocalIncomeTax() const;
    TextField* Addr() const;
    TextField* TIN() const;
    TextField* Name1() const;
    TextField* State() const;
    TextField* Box1() const;
    TextField* City() const;
    TextField* Box2() const;
    TextField* Box8() const;
    TextField* BoxD() const;
    QCheckBox* s_TIN2() const;
    QCheckBox* s_DirectSales() const;
    QLabel* Label1() const;
    QLabel* Label2() const;
    QLabel* Label7() const;
    QLabel* Label8() const;
    // lblB1 .. lblB9, lblBA .. lblBH, lblBJ: the caption of the box with the same letter or digit.
    QLabel* lblBox(const QString& box) const;
    QLabel* lblForCou() const;
    QLabel* lblCUSIP() const;
    QLabel* lblStateTax() const;
    QLabel* lblLocalTax() const;
    QLabel* lblFedState() const;
    PopupMenu* CorReturnInd() const;
    PopupMenu* i_TINType() const;
    QLabel* Label6() const;
    QLabel* Label5() const;
    QCheckBox* s_FATCA() const;
    PopupMenu* i_FedStCd() const;
    QLabel* Label33() const;
    PushButton* btnSave() const;
    TextField* TINType() const;
    TextField* CombineFedStateCd() const;
    QCheckBox* s_ForeignInd() const;
    PushButton* btnAdd() const;
    PushButton* btnDelete() const;
    TextField* Id() const;
    // Box1 .. BoxJ by letter or digit.
    TextField* box(const QString& box) const;

private:
    void hookHandlers();
    // The return type chosen on the 1099 parameter panel; empty without one.
    QString chosenReturnType() const;
    QTreeWidget* peerVendorList() const;

    pnlParam1099* m_params = nullptr;
    QTreeWidget* m_vendorList = nullptr;
};
